#pragma once

#include <memory>

class SoundSource;

/// What plays the sound sources: the headless timed model by default, a mixer on a real audio
/// device in window mode. A front end picks one with Use() at start-up, before any source plays.
/// Sources are told apart by address; every call runs on the main thread.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// Starts source's clip from its beginning with its volume and loop flag as they are now,
    /// replacing whatever the source was playing.
    virtual void Play(const SoundSource& source) = 0;
    /// Silences source; nothing happens if it is not playing.
    virtual void Stop(const SoundSource& source) = 0;
    /// True while the sound started by the last Play of source is still heard.
    virtual bool IsPlaying(const SoundSource& source) const = 0;
    /// source's volume changed while it may be playing.
    virtual void VolumeChanged(const SoundSource& source) = 0;

    /// The backend in use (the headless one until Use() is called).
    static AudioBackend& Current();
    /// Makes backend the one in use; sources playing on the previous one are dropped.
    static void Use(std::unique_ptr<AudioBackend> backend);
};
