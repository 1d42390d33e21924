/*
 * Checks what the two ways of starting over clear and what they leave. NewGame puts the profile,
 * options, session values and world back to their defaults but keeps the store, the notification
 * bus and the ad settings; Reset also renews those and returns the engine to its starting state.
 * The tests first change the state, then call one of the two, and compare the result with
 * default-built objects or fixed values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ArchiveKey.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "platform/AdsService.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"
#include "rules/World.h"
#include "ui/CoverPage.h"
#include "ui/GameState.h"
#include "ui/PopupRootCtrl.h"
#include "util/GameHelper.h"

namespace {

class GameStateTest : public ::testing::Test {
  protected:
    // Reset runs on both sides of a test, so that it neither inherits global state nor leaves its
    // own behind.
    void SetUp() override { GameState::Reset(); }
    void TearDown() override { GameState::Reset(); }
};

TEST_F(GameStateTest, ANewGameKeepsNothingOfTheOldOne) {
    GameData::TheProfile().Level = 57;
    GameData::TheProfile().Coin = 123'456'789;
    GameData::TheOptions().ScientificNotation = true;
    // The notation in use is set separately from the option above, so both are changed here and
    // both are checked after the new game.
    GameHelper::Notation(GameHelper::NumberNotation::Scientific);
    GameData::OfflineCoin() = 900;
    GameData::UpgradePrompt() = 5;
    GameData::DamageCoin() = 4'000;
    GameData::Crit() = 3;
    GameData::GoldBreak()[1001] = true;
    World::IronBrickCount() = 7;
    World::BossFighting() = true;
    World::RecycleBin() = Vector3(1.0f, 2.0f, 0.0f);
    // An old profile has to be saved first; without it the backup check at the end would have no
    // earlier game to catch.
    ASSERT_TRUE(GameHelper::SaveArchive(ArchiveKey::Profile));

    // The restore's own order: the store is wiped, then the game is new.
    KeyValueStore::Instance().DeleteAll();
    GameState::NewGame();

    // Comparing the JSON covers the saved fields without naming them one by one.
    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile()), GameHelper::ProfileToJson(Profile()));
    EXPECT_EQ(GameHelper::OptionsToJson(GameData::TheOptions()), GameHelper::OptionsToJson(Options()));
    EXPECT_EQ(GameHelper::Notation(), GameHelper::NumberNotation::Short);
    EXPECT_EQ(GameData::OfflineCoin(), 0);
    EXPECT_EQ(GameData::UpgradePrompt(), 0);
    EXPECT_EQ(GameData::DamageCoin(), 0);
    EXPECT_EQ(GameData::Crit(), 0);
    // at() adds no entry, so the new game itself has to hold 1001 with the value false.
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
    // The tick and the frame move the counters on, so the zeros checked after the reset mean
    // something.
    GameLoop::Frame(GameLoop::FIXED_DELTA);

    GameState::Reset();

    EXPECT_TRUE(SceneManager::Roots(false).empty());
    EXPECT_TRUE(SceneManager::Roots(true).empty());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    EXPECT_EQ(GameLoop::TickCount(), 0);
    EXPECT_EQ(GameLoop::FixedTime(), 0.0f);
    EXPECT_EQ(GameLoop::FrameTime(), 0.0);
    EXPECT_EQ(Camera::Main().Position(), Camera().Position());
    // The virtual clock was set to 2001, so a later year shows that it has been replaced.
    EXPECT_GT(Device::Now().Year, 2001);
    EXPECT_FALSE(KeyValueStore::Instance().HasKey(ArchiveKey::Profile));
    EXPECT_EQ(GameHelper::SaveCount(), 0);
    // The press comes after the reset to show that the old listener, which refers to a local of
    // this test, is gone. The release keeps the finger from staying down.
    Input::PressFinger({10.0f, 10.0f});
    GameLoop::Frame(GameLoop::FIXED_DELTA);
    Input::ReleaseFinger();
    EXPECT_EQ(heard, 0);
}

TEST_F(GameStateTest, ANewGameKeepsTheServicesOfTheSessionInPlay) {
    int32_t heard = 0;
    // Only the address of owner matters: it is the key under which the subscription is later
    // removed.
    const int32_t owner = 0;
    NotificationCenter::Instance().Subscribe(NotificationName::NotifyStartLevel, &owner,
                                             [&heard] { ++heard; });
    KeyValueStore::Instance().SetString("kept", "yes");
    AdsService::Settings().videosPerDay = 3;

    GameState::NewGame();

    NotificationCenter::Instance().Post(NotificationName::NotifyStartLevel);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(KeyValueStore::Instance().HasKey("kept"));
    EXPECT_EQ(AdsService::Settings().videosPerDay, 3);
    // The bus outlives a new game, so the lambda has to be taken off before the local it refers to
    // goes away.
    NotificationCenter::Instance().Unsubscribe(&owner);
}

TEST_F(GameStateTest, AResetBeginsASessionWithFreshServices) {
    int32_t heard = 0;
    const int32_t owner = 0;
    NotificationCenter::Instance().Subscribe(NotificationName::NotifyStartLevel, &owner,
                                             [&heard] { ++heard; });
    // The old bus is switched off too, so a delivery after the reset also shows that the new one
    // starts enabled.
    NotificationCenter::Instance().Enabled(false);
    AdsService::Settings().videosPerDay = 3;
    GameHelper::ReportSaveFailure(StoreError(StoreError::Kind::Full, "disk full"));
    GameHelper::HoldSaves();
    GameObject::Create("Popups")->AddComponent<PopupRootCtrl>();
    ASSERT_NE(PopupRootCtrl::Instance(), nullptr);

    GameState::Reset();

    // The old bus went with its session: its subscriber is not called, and the new one delivers.
    NotificationCenter::Instance().Post(NotificationName::NotifyStartLevel);
    EXPECT_EQ(heard, 0);
    int32_t heardNew = 0;
    NotificationCenter::Instance().Subscribe(NotificationName::NotifyStartLevel, &owner,
                                             [&heardNew] { ++heardNew; });
    NotificationCenter::Instance().Post(NotificationName::NotifyStartLevel);
    EXPECT_EQ(heardNew, 1);
    NotificationCenter::Instance().Unsubscribe(&owner);
    EXPECT_EQ(AdsService::Settings().videosPerDay, AdsSettings().videosPerDay);
    EXPECT_FALSE(GameHelper::Health().failing);
    EXPECT_EQ(GameHelper::Health().failures, 0);
    // Nor is a hold on saves left over: a save asked for is written at once.
    GameHelper::AskSave(ArchiveKey::Options);
    EXPECT_TRUE(KeyValueStore::Instance().HasKey(ArchiveKey::Options));
    // The instance pointer has to be cleared along with the popup root's object, or it would point
    // at something destroyed.
    EXPECT_EQ(PopupRootCtrl::Instance(), nullptr);
    EXPECT_TRUE(CoverPage::Failure().empty());
    // The world is set up for the first level, as at start.
    EXPECT_EQ(World::LayoutList(), World::BuiltInLayouts());
}

}  // namespace
