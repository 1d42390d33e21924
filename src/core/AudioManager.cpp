/*
 * Shares a fixed set of tracks among the game's sounds. InitSoundTracks gathers them; LoadSound
 * then takes an idle track, or failing that the least important busy one, and starts it if the
 * priority test passes. Until tracks are gathered, LoadSound returns false.
 */
#include "core/AudioManager.h"

#include "core/AssetManager.h"
#include "core/GameData.h"
#include "platform/GameObject.h"
#include "platform/SoundSource.h"

namespace {

constexpr int32_t DEFAULT_PRIORITY = 128;

}  // namespace

void AudioManager::InitSoundTracks(GameObject* root) {
    // Cleared before the null test, so a null root also drops the old pointers.
    _soundTracks.clear();
    if (root == nullptr) {
        return;
    }
    root->GetComponentsInChildren<SoundSource>(_soundTracks);
    for (SoundSource* track : _soundTracks) {
        track->PlayOnAwake(false);
        track->Volume(1.0f);
        track->Priority(0);
    }
}

SoundSource* AudioManager::GetIdleTrack() {
    for (SoundSource* track : _soundTracks) {
        if (!track->IsPlaying()) {
            // A finished sound leaves its priority behind, which would otherwise block lesser
            // sounds.
            track->Priority(0);
            return track;
        }
    }
    return nullptr;
}

SoundSource* AudioManager::GetLowestPriorityTrack() {
    SoundSource* lowest = nullptr;
    for (SoundSource* track : _soundTracks) {
        if (lowest == nullptr || track->Priority() < lowest->Priority()) {
            lowest = track;
        }
    }
    return lowest;
}

bool AudioManager::LoadSound(const std::string& soundName, bool loop, float volume, int32_t priority) {
    if (!GameData::TheOptions().SoundEnabled) {
        return false;
    }
    SoundSource* track = GetIdleTrack();
    if (track == nullptr) {
        track = GetLowestPriorityTrack();
    }
    // With every track busy at 128, a sound of 128 is refused and one of 129 replaces the first
    // track.
    if (track == nullptr || track->Priority() >= priority) {
        return false;
    }
    track->Clip(AssetManager::GetAsset<AudioClip>(soundName));
    track->Loop(loop);
    track->Volume(volume);
    track->Priority(priority);
    track->Play();
    return true;
}

bool AudioManager::LoadSound(const std::string& soundName) {
    return LoadSound(soundName, false, 1.0f, DEFAULT_PRIORITY);
}

void AudioManager::StopAllSound() {
    for (SoundSource* track : _soundTracks) {
        track->Stop();
    }
}
