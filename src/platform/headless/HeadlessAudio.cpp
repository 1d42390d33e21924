/*
 * Answers whether a source is playing by comparing frame times, without any timer or per-frame
 * work.
 */
#include "platform/headless/HeadlessAudio.h"

#include "platform/Asset.h"
#include "platform/GameLoop.h"
#include "platform/SoundSource.h"

void HeadlessAudio::Play(const SoundSource& source) {
    const AudioClip* clip = source.Clip();
    if (clip == nullptr || clip->Duration() <= 0.0f) {
        _playing.erase(&source);
        return;
    }
    _playing[&source] = Playback{GameLoop::FrameTime(), clip->Duration(), source.Loop()};
}

void HeadlessAudio::Stop(const SoundSource& source) {
    _playing.erase(&source);
}

bool HeadlessAudio::IsPlaying(const SoundSource& source) const {
    auto it = _playing.find(&source);
    if (it == _playing.end()) {
        return false;
    }
    const Playback& playback = it->second;
    // A finished entry stays in the map but reads as idle: a 0.5 s clip started at 2.0 stops
    // counting at exactly 2.5.
    return playback.loop || GameLoop::FrameTime() - playback.start < playback.length;
}
