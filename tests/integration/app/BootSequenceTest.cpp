#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/HeadlessBoot.h"
#include "core/ArchiveKey.h"
#include "core/AssetManager.h"
#include "core/GameData.h"
#include "core/GlobalScript.h"
#include "core/SaveArchive.h"
#include "core/SceneName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneManager.h"
#include "ui/GameState.h"

namespace {

const LocalTime BOOT_TIME = LocalTime::FromCalendar(2026, 3, 1, 10, 0, 0);

/// Boots the real built assets into a fresh save in a temporary folder, on a virtual clock.
class BootSequenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameState::Reset();
        folder = std::filesystem::temp_directory_path() /
                 ("brickstorm-boot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto clock = std::make_unique<VirtualClock>(BOOT_TIME);
        virtualClock = clock.get();
        Device::SetClock(std::move(clock));
        GameData::LoadAsset = true;
        AssetManager::ClearAsset();
        SpriteSheet::Clear();
        PrepareGame({(folder / "save.db").string(), BRICKSTORM_TEST_ASSETS});
        // The hand-over is what these tests look at; the battle itself stays empty.
        SceneManager::Register(SceneName::Battle, [] {});
    }
    void TearDown() override {
        ShutdownGame();
        GameState::Reset();
        std::filesystem::remove_all(folder);
    }

    static int GlobalObjects() {
        int count = 0;
        for (bool persistent : {false, true}) {
            for (const auto& root : SceneManager::Roots(persistent)) {
                if (!root->IsDestroyed() && root->GetComponent<GlobalScript>() != nullptr) {
                    ++count;
                }
            }
        }
        return count;
    }

    std::filesystem::path folder;
    VirtualClock* virtualClock = nullptr;
};

TEST_F(BootSequenceTest, FirstStartLoadsEverythingKeepsTheDefaultProfileAndHandsOverToTheBattle) {
    RunBootSequence();

    EXPECT_EQ(SceneManager::ActiveScene(), SceneName::Battle);
    EXPECT_FALSE(GameData::LoadAsset);
    EXPECT_NE(TableDataManager::GetRawDataTable("BallTableData"), nullptr);
    EXPECT_NE(SpriteSheet::GetSprite("AllSheet.png", "IronBrick"), nullptr);
    EXPECT_NE(AssetManager::GetAsset("Ding"), nullptr);
    EXPECT_EQ(GameData::TheProfile.Level, 1);
    EXPECT_EQ(GameData::TheProfile.Coin, 10000);
    EXPECT_EQ(GameData::TheProfile.Timestamp, 0);
    EXPECT_EQ(GameData::OfflineCoin, 0);
    EXPECT_FALSE(KeyValueStore::Instance().HasKey(ArchiveKey::Profile));
    EXPECT_EQ(GlobalObjects(), 1);
}

TEST_F(BootSequenceTest, SavedProfileIsRestoredAndPaysTheHourItWasAway) {
    GameData::TheProfile.Level = 10;
    GameData::TheProfile.Coin = 777;
    GameHelper::SaveArchive(ArchiveKey::Profile);
    GameData::TheProfile = Profile();
    virtualClock->Advance(3600 * LocalTime::TICKS_PER_SECOND);

    RunBootSequence();

    EXPECT_EQ(GameData::TheProfile.Level, 10);
    EXPECT_EQ(GameData::TheProfile.Coin, 777);
    // 3600 s × level 10 × greedy 1 × lazy 1.
    EXPECT_EQ(GameData::OfflineCoin, 36000);
}

TEST_F(BootSequenceTest, AbsenceBelowASecondPaysNothing) {
    GameData::TheProfile.Level = 10;
    GameHelper::SaveArchive(ArchiveKey::Profile);
    virtualClock->Advance(9 * LocalTime::TICKS_PER_SECOND / 10);

    RunBootSequence();

    EXPECT_EQ(GameData::OfflineCoin, 0);
}

TEST_F(BootSequenceTest, SecondVisitSkipsTheLoadsButRestoresAgainWithOneGlobalObject) {
    RunBootSequence();
    GameData::TheProfile.Level = 4;
    GameHelper::SaveArchive(ArchiveKey::Profile);
    GameData::TheProfile = Profile();
    AssetManager::UnloadAsset("Ding");

    RunBootSequence();

    EXPECT_EQ(GameData::TheProfile.Level, 4);
    // Nothing was loaded again: the sound unloaded above stays gone.
    EXPECT_EQ(AssetManager::GetAsset("Ding"), nullptr);
    EXPECT_EQ(GlobalObjects(), 1);
}

TEST_F(BootSequenceTest, AStoreThatCannotBeReadStopsTheStartUpAndKeepsTheSave) {
    GameData::TheProfile.Level = 10;
    GameHelper::SaveArchive(ArchiveKey::Profile);
    GameData::TheProfile = Profile();

    // Another program holds the database locked for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "save.db").string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(RunBootSequence(), std::runtime_error);
    EXPECT_NE(SceneManager::ActiveScene(), SceneName::Battle);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    GameHelper::LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile.Level, 10);
}

}  // namespace
