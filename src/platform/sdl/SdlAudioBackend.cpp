/*
 * Maps sound sources onto mixer channels. Play finds or assigns a channel, loads the clip through
 * a cache by path and starts it; Stop, IsPlaying and VolumeChanged only look the channel up and do
 * nothing for a source without one. _channels (source to channel) and _owners (channel to source)
 * mirror each other and must change together. Sources serve there as keys only.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <cmath>

#include "platform/Asset.h"
#include "platform/SoundSource.h"

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
// About 23 ms at 44.1 kHz: short enough that a hit sounds with its spark.
constexpr int BUFFER_FRAMES = 1024;

int MixerVolume(float volume) {
    // Scales 0..1 to the mixer's integer range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("no audio device, the game runs silent: {}", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        spdlog::warn("no audio device, the game runs silent: {}", Mix_GetError());
        // Balances the successful SDL_InitSubSystem above, since no backend object will exist to
        // do it in its destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // The table is sized by the count the mixer reports, so its indices match real channels even
    // if fewer were granted.
    backend->_owners.assign(static_cast<size_t>(Mix_AllocateChannels(INITIAL_CHANNELS)), nullptr);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: playback stops before the chunks it reads are freed, and the chunks go
    // before the mixer that decoded them is closed.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : _chunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Play(const SoundSource& source) {
    int32_t channel = ChannelFor(source);
    if (channel < 0) {
        return;
    }
    // Halting comes before the clip checks, so replaying a source whose clip is now missing or
    // unreadable silences its old sound.
    Mix_HaltChannel(channel);
    const AudioClip* clip = source.Clip();
    if (clip == nullptr) {
        // No clip is silence: the track is idle at once.
        return;
    }
    Mix_Chunk* chunk = Chunk(clip->Path());
    if (chunk == nullptr) {
        return;
    }
    // Set on every play because the channel may still carry the volume of its previous owner.
    Mix_Volume(channel, MixerVolume(source.Volume()));
    // The last argument counts repeats: -1 loops without end, 0 plays once.
    Mix_PlayChannel(channel, chunk, source.Loop() ? -1 : 0);
}

void SdlAudioBackend::Stop(const SoundSource& source) {
    int32_t channel = Find(source);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

bool SdlAudioBackend::IsPlaying(const SoundSource& source) const {
    int32_t channel = Find(source);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::VolumeChanged(const SoundSource& source) {
    int32_t channel = Find(source);
    if (channel >= 0) {
        Mix_Volume(channel, MixerVolume(source.Volume()));
    }
}

int32_t SdlAudioBackend::ChannelFor(const SoundSource& source) {
    if (int32_t channel = Find(source); channel >= 0) {
        return channel;
    }
    int32_t channel = -1;
    for (size_t i = 0; i < _owners.size(); ++i) {
        // An owned channel that has gone quiet is as good as a free one; its old owner gets a new
        // channel at its next Play.
        if (_owners[i] == nullptr || Mix_Playing(static_cast<int>(i)) == 0) {
            channel = static_cast<int32_t>(i);
            break;
        }
    }
    if (channel < 0) {
        // With every channel busy the pool grows by one, say from 9 to 10, and the new channel's
        // index is the old size, 9.
        int32_t count = Mix_AllocateChannels(static_cast<int>(_owners.size()) + 1);
        if (count <= static_cast<int32_t>(_owners.size())) {
            return -1;
        }
        channel = static_cast<int32_t>(_owners.size());
        _owners.resize(static_cast<size_t>(count), nullptr);
    }
    if (const SoundSource* previous = _owners[static_cast<size_t>(channel)]) {
        // Without this the previous owner would still find the channel, and its Stop would cut off
        // the new source.
        _channels.erase(previous);
    }
    _owners[static_cast<size_t>(channel)] = &source;
    _channels[&source] = channel;
    return channel;
}

Mix_Chunk* SdlAudioBackend::Chunk(const std::string& path) {
    auto it = _chunks.find(path);
    if (it != _chunks.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        spdlog::error("sound clip {} cannot be played: {}", path, Mix_GetError());
    }
    // A clip that failed stays null, so it is reported once.
    _chunks.emplace(path, chunk);
    return chunk;
}

int32_t SdlAudioBackend::Find(const SoundSource& source) const {
    auto it = _channels.find(&source);
    return it == _channels.end() ? -1 : it->second;
}
