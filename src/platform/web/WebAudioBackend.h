#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/AudioBackend.h"

/// Plays the sound sources through the page's WebAudio context, each source on a voice of its
/// own. Until the first touch unlocks the context a sound plays silently for its clip's length,
/// so the tracks stay busy exactly as long as they would with sound.
class WebAudioBackend final : public AudioBackend {
  public:
    void Play(const SoundSource& source) override;
    void Stop(const SoundSource& source) override;
    bool IsPlaying(const SoundSource& source) const override;
    void VolumeChanged(const SoundSource& source) override;

  private:
    /// The source's voice, giving it one if it has none.
    int32_t VoiceFor(const SoundSource& source);

    std::unordered_map<const SoundSource*, int32_t> _voices;
    int32_t _nextVoice = 1;
};
