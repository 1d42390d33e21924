#include "ui/GameState.h"

#include <memory>

#include "battle/MonoShard.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/SaveArchive.h"
#include "platform/AdsService.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/GameLoop.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"
#include "platform/UiEventSystem.h"
#include "rules/World.h"
#include "util/GameHelper.h"

void GameState::NewGame() {
    GameData::TheProfile = Profile();
    GameData::TheOptions = Options();
    GameHelper::Notation(GameData::TheOptions.ScientificNotation ? GameHelper::NumberNotation::Scientific
                                                                 : GameHelper::NumberNotation::Short);
    GameData::OfflineCoin = 0;
    GameData::FightRefund = 0;
    GameData::UpgradePrompt = 0;
    GameData::DamageCoin = 0;
    GameData::DefaultSkill();
    World::CreateWorld();
    GameHelper::ForgetStoredProfile();
    MonoShard::ResetSpawnCount();
}

void GameState::Reset() {
    // The scene goes first: its objects unsubscribe and let go of what they registered (the
    // popup stack and the ads helper their instance, canvases their place in the draw order).
    SceneManager::Clear();
    GameLoop::Reset();
    NotificationCenter::Instance().Enabled(true);
    TweenManager::Clear();
    Physics2D::Reset();
    Input::Reset();
    UiEventSystem::Uninstall();
    Camera::Main() = Camera();
    Device::SetClock(std::make_unique<SystemClock>());
    AdsService::Instance().Reset();
    AdsService::Settings() = AdsSettings();
    AudioManager::Instance().InitSoundTracks(nullptr);
    KeyValueStore::Instance().Close();
    GameHelper::ResetSaveRecord();
    NewGame();
}
