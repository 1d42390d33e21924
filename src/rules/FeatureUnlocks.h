#pragma once

#include <cstdint>

/// When the game's features open. A feature opens once, is saved at once and stays open through
/// a reborn; the pages show what opened.
namespace FeatureUnlocks {

/// The first ball kind opens once more bricks than this have been destroyed while it is locked.
constexpr int32_t FIRST_KIND_BRICKS = 2;

/// The FeatureMask bit that opens when a level with exactly this number starts, 0 for none.
int32_t LevelFeature(int32_t level);
/// The FeatureMask bit of ball kind entry (1001..1006), 0 for any other entry. Buying the first
/// ball of a kind opens the kind after it.
int32_t BallFeature(int32_t entry);
/// Whether destroying bricksDestroyed bricks while the first kind is locked opens it.
bool FirstKindOpens(int32_t bricksDestroyed);
/// Opens feature and saves the profile. False, changing nothing, when it was open already or is 0.
bool Unlock(int32_t feature);
/// Whether the rewarded video is offered: a video ready and the level at OPEN_ADS or above. Tested
/// every tick, never stored.
bool VideoOffered(bool videoReady);

}  // namespace FeatureUnlocks
