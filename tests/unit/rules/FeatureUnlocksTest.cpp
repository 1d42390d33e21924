/*
 * Checks the rules that open game features: which level or ball kind maps to which feature bit,
 * when the first kind opens, and how a newly opened bit is stored. LevelFeature and BallFeature
 * answer with a bit, or 0 for none; Unlock records a bit in the profile and saves.
 */
#include "rules/FeatureUnlocks.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/FeatureMask.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "ui/GameState.h"

namespace {

class FeatureUnlocksTest : public ::testing::Test {
  protected:
    void SetUp() override { GameState::Reset(); }
    void TearDown() override { GameState::Reset(); }
};

}  // namespace

TEST_F(FeatureUnlocksTest, OnlyTheExactLevelOpensItsFeature) {
    struct Case {
        int32_t level;
        int32_t feature;
    };
    // Neighbours of the opening levels are included because the match is exact: 7 opens the chart,
    // while 6 gives 0.
    for (const Case& c :
         {Case{1, 0}, Case{2, FeatureMask::Upgrade}, Case{3, 0}, Case{6, 0}, Case{7, FeatureMask::Chart},
          Case{20, 0}, Case{21, FeatureMask::Talent}, Case{41, 0}, Case{51, FeatureMask::Quest}, Case{100, 0},
          Case{101, FeatureMask::Evolution}, Case{102, 0}, Case{201, 0}}) {
        EXPECT_EQ(FeatureUnlocks::LevelFeature(c.level), c.feature) << "level " << c.level;
    }
}

TEST_F(FeatureUnlocksTest, EachBallKindOwnsOneBitAndNothingElseHasOne) {
    struct Case {
        int32_t entry;
        int32_t feature;
    };
    // 1000 and 1007 sit just outside the range of kinds; zero and negative entries must give no
    // bit either.
    for (const Case& c : {Case{1000, 0}, Case{1001, FeatureMask::Ball1}, Case{1002, FeatureMask::Ball2},
                          Case{1004, FeatureMask::Ball4}, Case{1006, FeatureMask::Ball6}, Case{1007, 0},
                          Case{0, 0}, Case{-5, 0}}) {
        EXPECT_EQ(FeatureUnlocks::BallFeature(c.entry), c.feature) << "kind " << c.entry;
    }
}

TEST_F(FeatureUnlocksTest, TheFirstKindOpensAtTheThirdBrick) {
    EXPECT_FALSE(FeatureUnlocks::FirstKindOpens(0));
    EXPECT_FALSE(FeatureUnlocks::FirstKindOpens(2));
    EXPECT_TRUE(FeatureUnlocks::FirstKindOpens(3));
}

TEST_F(FeatureUnlocksTest, AFeatureOpensOnceAndIsSavedAtOnce) {
    Profile& profile = GameData::TheProfile();
    // One bit is set beforehand to show that Unlock adds to the mask instead of replacing it.
    profile.UnlockFeature(FeatureMask::Ball1);
    int64_t saves = GameHelper::SaveCount();

    EXPECT_TRUE(FeatureUnlocks::Unlock(FeatureMask::Talent));
    EXPECT_EQ(profile.Features, FeatureMask::Ball1 | FeatureMask::Talent);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 1);

    saves = GameHelper::SaveCount();
    EXPECT_FALSE(FeatureUnlocks::Unlock(FeatureMask::Talent));
    // Zero is what LevelFeature gives for a level without a feature, so passing it on must change
    // nothing and cost no save.
    EXPECT_FALSE(FeatureUnlocks::Unlock(0));
    EXPECT_EQ(profile.Features, FeatureMask::Ball1 | FeatureMask::Talent);
    EXPECT_EQ(GameHelper::SaveCount(), saves);
}

TEST_F(FeatureUnlocksTest, TheVideoIsOfferedFromLevelThreeWhileOneIsReady) {
    struct Case {
        int32_t level;
        bool ready;
        bool offered;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, true, false}, Case{3, true, true},
                          Case{3, false, false}, Case{500, true, true}, Case{500, false, false}}) {
        // The level is read from the profile, while readiness is passed in; both conditions must
        // hold.
        GameData::TheProfile().Level = c.level;
        EXPECT_EQ(FeatureUnlocks::VideoOffered(c.ready), c.offered)
            << "level " << c.level << " ready " << c.ready;
    }
}
