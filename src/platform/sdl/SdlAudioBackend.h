#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioBackend.h"

struct Mix_Chunk;

/// Plays the sound sources through SDL2_mixer: each source that plays gets a mixer channel of
/// its own (the eight sound tracks and the laser's source each hold one), so sources never cut
/// each other off; a channel whose source has gone quiet is handed to the next new source.
/// Clips are decoded once from their WAV file into the device's format.
class SdlAudioBackend final : public AudioBackend {
  public:
    /// Channels made at start: the sound tracks and the laser.
    static constexpr int32_t INITIAL_CHANNELS = 9;

    /// Opens the default audio device (SDL_AUDIODRIVER chooses the driver; "dummy" plays into
    /// nothing). Null, after one log line, when there is no device: the game then runs silent.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    void Play(const SoundSource& source) override;
    void Stop(const SoundSource& source) override;
    bool IsPlaying(const SoundSource& source) const override;
    void VolumeChanged(const SoundSource& source) override;

  private:
    SdlAudioBackend() = default;

    /// The source's channel, giving it one if it has none (-1 if the mixer refuses).
    int32_t ChannelFor(const SoundSource& source);
    /// The decoded clip at path (null, logged once, if it cannot be read).
    Mix_Chunk* Chunk(const std::string& path);
    int32_t Find(const SoundSource& source) const;

    std::unordered_map<const SoundSource*, int32_t> _channels;
    /// The source that holds each channel (null for a free one).
    std::vector<const SoundSource*> _owners;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
};
