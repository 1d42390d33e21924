#pragma once

#include <unordered_map>

#include "platform/AudioBackend.h"

/// Plays nothing but keeps time like a mixer would: a source is playing from Play() until its
/// clip's duration has passed in frame time (GameLoop::FrameTime()), or until Stop(). A looping
/// clip plays until stopped. A source without a clip (or with an empty one) plays silence for
/// 0 s, so it is idle at once, looping or not. The loop flag and clip count as they were at Play().
class HeadlessAudio final : public AudioBackend {
  public:
    void Play(const SoundSource& source) override;
    void Stop(const SoundSource& source) override;
    bool IsPlaying(const SoundSource& source) const override;
    void VolumeChanged(const SoundSource&) override {}

  private:
    struct Playback {
        double start = 0.0;   ///< frame time of Play, seconds
        double length = 0.0;  ///< clip duration, seconds
        bool loop = false;
    };

    std::unordered_map<const SoundSource*, Playback> _playing;
};
