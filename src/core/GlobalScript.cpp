/*
 * Keeps its object alive across scene loads and, from Awake to OnDestroy, ties the bus's
 * scene-jump message to the scene loader and the sound tracks to the audio manager.
 */
#include "core/GlobalScript.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <string>

#include "core/AudioManager.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "platform/AssetSystem.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

void GlobalScript::Awake() {
    GameObject::DontDestroyOnLoad(gameObject());
    // The payload view is only lent for the post, so the name is copied into a string.
    NotificationCenter::Instance().Subscribe(
        NotificationName::NotifySceneJump, this,
        [this](std::string_view scene) { JumpScene(std::string(scene)); });
    AudioManager::Instance().InitSoundTracks(SoundTracksRoot);
    AssetSystem::ClearCache();
    LocalTime now = Device::Now();
    spdlog::info("{:02}:{:02}", now.Hour, now.Minute);
}

void GlobalScript::OnDestroy() {
    // The handler captured this, so it must leave the bus before the object is gone.
    NotificationCenter::Instance().Unsubscribe(this);
    // The tracks live under this object and go with it.
    AudioManager::Instance().InitSoundTracks(nullptr);
}

void GlobalScript::JumpScene(const std::string& sceneName) {
    SceneManager::Load(sceneName);
}

void GlobalScript::LoadScene(const std::string&) {}
