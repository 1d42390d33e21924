#include "core/AutoSave.h"

#include <gtest/gtest.h>

#include "BuiltTables.h"
#include "core/ArchiveKey.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "platform/KeyValueStore.h"
#include "ui/GameState.h"

namespace {

class AutoSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ParseBuiltTables();
        GameState::Reset();
        // A clean load is where every run starts from: the stored text is the last one saved.
        KeyValueStore::Instance().SetString(ArchiveKey::Profile,
                                            GameHelper::ProfileToJson(GameData::TheProfile()));
        GameHelper::LoadArchive(ArchiveKey::Profile);
    }
    void TearDown() override { GameState::Reset(); }

    /// Runs the saver tick by tick from one moment to another.
    void Play(AutoSave& saver, double from, double to) {
        for (double t = from; t <= to; t += 0.02) {
            saver.Update(t);
        }
    }
};

}  // namespace

TEST_F(AutoSaveTest, AChangedProfileIsSavedOnceThirtySecondsOfPlayHaveGone) {
    AutoSave saver;
    GameData::TheProfile().Coin += 5;
    int64_t saves = GameHelper::SaveCount();
    Play(saver, 0.0, 29.9);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
    Play(saver, 29.92, 30.1);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 1);
    EXPECT_FALSE(GameHelper::ProfileChanged());
    EXPECT_LE(saver.LongestUnsaved(), AutoSave::INTERVAL_SECONDS + 0.05);
}

TEST_F(AutoSaveTest, AnUnchangedProfileIsNotSavedAndAnyOtherSaveStartsTheStretchAgain) {
    AutoSave saver;
    int64_t saves = GameHelper::SaveCount();
    Play(saver, 0.0, 95.0);
    EXPECT_EQ(GameHelper::SaveCount(), saves);

    // A rule's own save at 100 s: the next one is due 30 s after it, not after the first tick.
    Play(saver, 95.02, 100.0);
    GameData::TheProfile().Level = 2;
    GameHelper::SaveArchive(ArchiveKey::Profile);
    GameData::TheProfile().Level = 3;
    Play(saver, 100.02, 129.9);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 1);
    Play(saver, 129.92, 130.2);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 2);
}
