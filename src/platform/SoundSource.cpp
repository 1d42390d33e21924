/*
 * Hands playback to the current AudioBackend, passing itself, while the settings stay here; the
 * enable and disable hooks start and stop the sound.
 */
#include "platform/SoundSource.h"

#include <algorithm>

#include "platform/AudioBackend.h"

SoundSource::~SoundSource() {
    AudioBackend::Current().Stop(*this);
}

void SoundSource::Clip(const AudioClip* clip) {
    // Setting the same clip again leaves a running sound alone; a new clip is stored after the
    // stop.
    if (clip != _clip) {
        Stop();
        _clip = clip;
    }
}

void SoundSource::Volume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend::Current().VolumeChanged(*this);
}

void SoundSource::Play() {
    if (IsActiveAndEnabled()) {
        AudioBackend::Current().Play(*this);
    }
}

void SoundSource::Stop() {
    AudioBackend::Current().Stop(*this);
}

bool SoundSource::IsPlaying() const {
    return AudioBackend::Current().IsPlaying(*this);
}

void SoundSource::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

void SoundSource::OnDisable() {
    Stop();
}
