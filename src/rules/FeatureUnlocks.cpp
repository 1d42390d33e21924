/*
 * Maps level numbers and ball kinds to feature bits and sets such bits in the profile. The two
 * lookups only work out a mask, with 0 for nothing to open. Unlock refuses 0, so a lookup's result
 * can be passed to it untested.
 */
#include "rules/FeatureUnlocks.h"

#include "core/ArchiveKey.h"
#include "core/FeatureMask.h"
#include "core/GameConstant.h"
#include "core/GameData.h"
#include "core/KindEntry.h"
#include "core/SaveArchive.h"

namespace {

struct LevelUnlock {
    int32_t level;
    int32_t feature;
};

constexpr LevelUnlock LEVEL_UNLOCKS[] = {
    {GameConstant::OPEN_UPGRADE, FeatureMask::Upgrade},     {GameConstant::OPEN_CHART, FeatureMask::Chart},
    {GameConstant::OPEN_TALENT, FeatureMask::Talent},       {GameConstant::OPEN_QUEST, FeatureMask::Quest},
    {GameConstant::OPEN_EVOLUTION, FeatureMask::Evolution},
};

}  // namespace

namespace FeatureUnlocks {

int32_t LevelFeature(int32_t level) {
    for (const LevelUnlock& unlock : LEVEL_UNLOCKS) {
        // Equality, not "at least": a level that is jumped over is not made up for here.
        if (unlock.level == level) {
            return unlock.feature;
        }
    }
    return 0;
}

int32_t BallFeature(int32_t entry) {
    // This range test also keeps the shift below from getting a negative count.
    if (entry < KindEntry::NORMAL_BALL_ENTRY || entry > KindEntry::PLAGUE_BALL_ENTRY) {
        return 0;
    }
    // The profile keeps its kinds in entry order: kind 1001 + i owns bit i.
    return FeatureMask::Ball1 << (entry - KindEntry::NORMAL_BALL_ENTRY);
}

bool FirstKindOpens(int32_t bricksDestroyed) {
    return bricksDestroyed > FIRST_KIND_BRICKS;
}

bool Unlock(int32_t feature) {
    Profile& profile = GameData::TheProfile();
    // The whole mask is compared, so a feature of several bits counts as open only with all of
    // them set.
    if (feature == 0 || (profile.Features & feature) == feature) {
        return false;
    }
    profile.UnlockFeature(feature);
    GameHelper::AskSave(ArchiveKey::Profile);
    return true;
}

bool VideoOffered(bool videoReady) {
    return videoReady && GameData::TheProfile().Level >= GameConstant::OPEN_ADS;
}

}  // namespace FeatureUnlocks
