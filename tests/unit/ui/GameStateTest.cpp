#include <gtest/gtest.h>

#include <memory>

#include "core/ArchiveKey.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"
#include "rules/World.h"
#include "ui/GameState.h"
#include "util/GameHelper.h"

namespace {

class GameStateTest : public ::testing::Test {
  protected:
    void SetUp() override { GameState::Reset(); }
    void TearDown() override { GameState::Reset(); }
};

TEST_F(GameStateTest, ANewGameKeepsNothingOfTheOldOne) {
    GameData::TheProfile().Level = 57;
    GameData::TheProfile().Coin = 123'456'789;
    GameData::TheOptions().ScientificNotation = true;
    GameHelper::Notation(GameHelper::NumberNotation::Scientific);
    GameData::OfflineCoin() = 900;
    GameData::UpgradePrompt() = 5;
    GameData::DamageCoin() = 4'000;
    GameData::Crit() = 3;
    GameData::GoldBreak()[1001] = true;
    World::IronBrickCount() = 7;
    World::BossFighting() = true;
    World::RecycleBin() = Vector3(1.0f, 2.0f, 0.0f);
    ASSERT_TRUE(GameHelper::SaveArchive(ArchiveKey::Profile));

    // The restore's own order: the store is wiped, then the game is new.
    KeyValueStore::Instance().DeleteAll();
    GameState::NewGame();

    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile()), GameHelper::ProfileToJson(Profile()));
    EXPECT_EQ(GameHelper::OptionsToJson(GameData::TheOptions()), GameHelper::OptionsToJson(Options()));
    EXPECT_EQ(GameHelper::Notation(), GameHelper::NumberNotation::Short);
    EXPECT_EQ(GameData::OfflineCoin(), 0);
    EXPECT_EQ(GameData::UpgradePrompt(), 0);
    EXPECT_EQ(GameData::DamageCoin(), 0);
    EXPECT_EQ(GameData::Crit(), 0);
    EXPECT_FALSE(GameData::GoldBreak().at(1001));
    EXPECT_EQ(World::IronBrickCount(), 0);
    EXPECT_FALSE(World::BossFighting());
    EXPECT_EQ(World::RecycleBin(), Vector3());
    // The first save of the new game keeps no backup: the wiped game cannot come back through it.
    ASSERT_TRUE(GameHelper::SaveArchive(ArchiveKey::Profile));
    EXPECT_FALSE(KeyValueStore::Instance().HasKey(GameHelper::PROFILE_BACKUP_KEY));
}

TEST_F(GameStateTest, AResetLeavesTheEngineAsAtStart) {
    GameObject* object = GameObject::Create("Thing");
    GameObject::DontDestroyOnLoad(GameObject::Create("Kept"));
    TweenManager::Move(object, {1.0f, 0.0f, 0.0f}, 1.0f);
    int32_t heard = 0;
    Input::SubscribeFingerDown([&heard](const Finger&) { ++heard; });
    Camera::Main().Position({3.0f, 4.0f, -10.0f});
    Device::SetClock(std::make_unique<VirtualClock>(LocalTime::FromCalendar(2001, 1, 1)));
    KeyValueStore::Instance().SetString(ArchiveKey::Profile, "{}");
    GameLoop::Tick();
    GameLoop::Frame(GameLoop::FIXED_DELTA);

    GameState::Reset();

    EXPECT_TRUE(SceneManager::Roots(false).empty());
    EXPECT_TRUE(SceneManager::Roots(true).empty());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    EXPECT_EQ(GameLoop::TickCount(), 0);
    EXPECT_EQ(GameLoop::FixedTime(), 0.0f);
    EXPECT_EQ(GameLoop::FrameTime(), 0.0);
    EXPECT_EQ(Camera::Main().Position(), Camera().Position());
    EXPECT_GT(Device::Now().Year, 2001);
    EXPECT_FALSE(KeyValueStore::Instance().HasKey(ArchiveKey::Profile));
    EXPECT_EQ(GameHelper::SaveCount(), 0);
    Input::PressFinger({10.0f, 10.0f});
    GameLoop::Frame(GameLoop::FIXED_DELTA);
    Input::ReleaseFinger();
    EXPECT_EQ(heard, 0);
}

}  // namespace
