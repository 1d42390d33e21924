#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class SoundSource;

/// The pool of sound tracks that plays the game's named sounds. A track's priority is the
/// game's own bookkeeping: a higher number is a more important sound, and a sound never cuts
/// off one of equal or higher priority.
class AudioManager {
  public:
    /// One per game session, which owns it; the game reaches it through Instance().
    AudioManager() = default;
    static AudioManager& Instance();

    /// Takes every sound source on root and its active descendants, in child order, as the
    /// tracks (none when root is null), each set to not play on its own, volume 1, priority 0.
    /// The tracks are observed: root must outlive them or be replaced by another call.
    void InitSoundTracks(GameObject* root);
    /// The first track that is not playing, its priority reset to 0; null if all play.
    SoundSource* GetIdleTrack();
    /// The track of smallest priority, the first of equals; null without tracks.
    SoundSource* GetLowestPriorityTrack();
    /// Plays the sound cached under soundName (a missing one plays silence) on an idle track or
    /// else on the least important one, if sound is on and that track's priority is below
    /// priority. True if a track was started.
    bool LoadSound(const std::string& soundName, bool loop, float volume, int32_t priority);
    /// The same, once, at volume 1 and priority 128.
    bool LoadSound(const std::string& soundName);
    void StopAllSound();

    const std::vector<SoundSource*>& SoundTracks() const { return _soundTracks; }

  private:
    std::vector<SoundSource*> _soundTracks;
};
