/*
 * Runs the start-up sequence against a real save file and the built assets, then checks the global
 * state it leaves: active scene, profile, loaded assets and offline pay. A test that needs an
 * earlier session saves a profile through the store first, blanks or keeps the copy in memory,
 * moves the virtual clock and then boots. This works because the fixture has already prepared the
 * game on a save in its own folder. Profile, assets and scenes are shared by the whole process, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/types.h>

#include <cerrno>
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

/// Stands in for every read system call of the store: the disk answers with an error.
ssize_t FailingRead(int, void*, size_t, off_t) {
    // EIO is a final error for SQLite; with EINTR it would simply try the read again.
    errno = EIO;
    return -1;
}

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
        // Taken before the move, which hands ownership to Device and leaves clock null. The raw
        // pointer is good only while Device keeps this clock.
        virtualClock = clock.get();
        Device::SetClock(std::move(clock));
        // A finished boot leaves this flag false for the whole process, so it is raised again or
        // the next test would skip the loads.
        GameData::LoadAsset = true;
        AssetManager::ClearAsset();
        SpriteSheet::Clear();
        PrepareGame({(folder / "save.db").string(), BRICKSTORM_TEST_ASSETS});
        // The hand-over is what these tests look at; the battle itself stays empty.
        SceneManager::Register(SceneName::Battle, [] {});
    }
    void TearDown() override {
        // Comes before the folder is removed, because save.db lives in it.
        ShutdownGame();
        GameState::Reset();
        std::filesystem::remove_all(folder);
    }

    // Counts live root objects carrying a GlobalScript, both in the scene and among the persistent
    // ones. Destroyed objects can still be listed, so they are passed over.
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
    EXPECT_EQ(GameData::TheProfile().Level, 1);
    EXPECT_EQ(GameData::TheProfile().Coin, 10000);
    EXPECT_EQ(GameData::TheProfile().Timestamp, 0);
    EXPECT_EQ(GameData::OfflineCoin(), 0);
    // The default profile exists in memory only: a first start writes no record.
    EXPECT_FALSE(KeyValueStore::Instance().HasKey(ArchiveKey::Profile));
    EXPECT_EQ(GlobalObjects(), 1);
}

TEST_F(BootSequenceTest, SavedProfileIsRestoredAndPaysTheHourItWasAway) {
    GameData::TheProfile().Level = 10;
    GameData::TheProfile().Coin = 777;
    GameHelper::SaveArchive(ArchiveKey::Profile);
    // Blanked after saving, so the values checked below can only come from the store.
    GameData::TheProfile() = Profile();
    virtualClock->Advance(3600 * LocalTime::TICKS_PER_SECOND);

    RunBootSequence();

    EXPECT_EQ(GameData::TheProfile().Level, 10);
    // The pay is held apart from the purse: Coin keeps the saved 777 while OfflineCoin has the
    // 36000.
    EXPECT_EQ(GameData::TheProfile().Coin, 777);
    // 3600 s × level 10 × greedy 1 × lazy 1.
    EXPECT_EQ(GameData::OfflineCoin(), 36000);
}

TEST_F(BootSequenceTest, AbsenceBelowASecondPaysNothing) {
    GameData::TheProfile().Level = 10;
    GameHelper::SaveArchive(ArchiveKey::Profile);
    // Nine tenths of a second. If the fraction lasted until the multiplication by level 10, 9
    // coins would be due; the expected 0 needs whole seconds to be taken first.
    virtualClock->Advance(9 * LocalTime::TICKS_PER_SECOND / 10);

    RunBootSequence();

    EXPECT_EQ(GameData::OfflineCoin(), 0);
}

TEST_F(BootSequenceTest, SecondVisitSkipsTheLoadsButRestoresAgainWithOneGlobalObject) {
    RunBootSequence();
    GameData::TheProfile().Level = 4;
    GameHelper::SaveArchive(ArchiveKey::Profile);
    GameData::TheProfile() = Profile();
    // Leaves a mark that a second round of loading would wipe out.
    AssetManager::UnloadAsset("Ding");

    RunBootSequence();

    EXPECT_EQ(GameData::TheProfile().Level, 4);
    // Nothing was loaded again: the sound unloaded above stays gone.
    EXPECT_EQ(AssetManager::GetAsset("Ding"), nullptr);
    EXPECT_EQ(GlobalObjects(), 1);
}

TEST_F(BootSequenceTest, AStoreThatCannotBeReadStopsTheStartUpAndKeepsTheSave) {
    GameData::TheProfile().Level = 10;
    GameHelper::SaveArchive(ArchiveKey::Profile);
    GameData::TheProfile() = Profile();

    // Another program writes, so the store must read the file again, and every read fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "save.db").string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO kv VALUES('Elsewhere', 'x')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    // Which of these calls SQLite reads with depends on how it was built, so all three are
    // replaced; a name it does not know is refused without effect.
    for (const char* call : {"pread", "pread64", "read"}) {
        vfs->xSetSystemCall(vfs, call, reinterpret_cast<sqlite3_syscall_ptr>(FailingRead));
    }
    EXPECT_THROW(RunBootSequence(), std::runtime_error);
    // A null pointer puts the default call back. The replacement holds for the whole process, so
    // it must be undone before the load below, and the check above is an EXPECT so that a failure
    // still gets here.
    for (const char* call : {"pread", "pread64", "read"}) {
        vfs->xSetSystemCall(vfs, call, nullptr);
    }
    EXPECT_NE(SceneManager::ActiveScene(), SceneName::Battle);

    // With reads working again, level 10 shows that the failed start did not write the blank
    // profile over the save.
    GameHelper::LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile().Level, 10);
}

}  // namespace
