/*
 * Gives each SoundSource a voice number and turns calls about the source into bs_audio calls on
 * that number. Play assigns the voice; the other public methods look it up, and for a source that
 * has none they do nothing or report that it is not playing.
 */
#include "platform/web/WebAudioBackend.h"

#include "platform/Asset.h"
#include "platform/SoundSource.h"
#include "platform/web/WebBridge.h"

void WebAudioBackend::Play(const SoundSource& source) {
    const int32_t voice = VoiceFor(source);
    const AudioClip* clip = source.Clip();
    if (clip == nullptr) {
        // No clip is silence: the track is idle at once.
        bs_audio_stop(voice);
        return;
    }
    bs_audio_play(voice, clip->Path().c_str(), source.Volume(), source.Loop() ? 1 : 0);
}

void WebAudioBackend::Stop(const SoundSource& source) {
    if (auto it = _voices.find(&source); it != _voices.end()) {
        bs_audio_stop(it->second);
    }
}

bool WebAudioBackend::IsPlaying(const SoundSource& source) const {
    auto it = _voices.find(&source);
    return it != _voices.end() && bs_audio_playing(it->second) != 0;
}

void WebAudioBackend::VolumeChanged(const SoundSource& source) {
    if (auto it = _voices.find(&source); it != _voices.end()) {
        bs_audio_volume(it->second, source.Volume());
    }
}

int32_t WebAudioBackend::VoiceFor(const SoundSource& source) {
    // An existing entry is left alone by emplace, so a source keeps its first voice and the
    // counter advances just for new sources.
    auto [it, added] = _voices.emplace(&source, _nextVoice);
    if (added) {
        ++_nextVoice;
    }
    return it->second;
}
