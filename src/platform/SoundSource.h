#pragma once

#include <cstdint>

#include "platform/Component.h"

class AudioClip;

/// A sound track on an object: a clip with its loop flag, volume and the game's own priority.
/// The sound is made by the AudioBackend in use; this component holds the settings.
class SoundSource : public Component {
  public:
    ~SoundSource() override;

    /// The clip played (observed; the asset cache owns it), or null for silence. Changing the
    /// clip stops what the source was playing.
    const AudioClip* Clip() const { return _clip; }
    void Clip(const AudioClip* clip);
    /// Whether Play() repeats the clip until Stop(); read when Play() starts.
    bool Loop() const { return _loop; }
    void Loop(bool loop) { _loop = loop; }
    /// 0 silent .. 1 full; values outside are clamped.
    float Volume() const { return _volume; }
    void Volume(float volume);
    /// Game bookkeeping only (a higher number is a more important sound); the backend ignores it.
    int32_t Priority() const { return _priority; }
    void Priority(int32_t priority) { _priority = priority; }
    /// Plays the clip whenever the component becomes enabled and active (on by default, as sound
    /// sources usually are; a template turns it off for sources it plays by hand).
    bool PlayOnAwake() const { return _playOnAwake; }
    void PlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

    /// Starts the clip from its beginning. Does nothing while the component is disabled or its
    /// object inactive.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    const AudioClip* _clip = nullptr;
    bool _loop = false;
    float _volume = 1.0f;
    int32_t _priority = 0;
    bool _playOnAwake = true;
};
