#pragma once

#include <cstdint>

#include "core/Options.h"
#include "core/Profile.h"
#include "core/SkillValues.h"
#include "core/WorldState.h"
#include "util/GameHelper.h"

/// The values one game plays with: its records, skills, run-time values and world state. A new
/// game starts from a fresh one.
struct GameProgress {
    Profile TheProfile;
    Options TheOptions;
    /// Offline earnings computed at boot; paid by the battle screen when above 0.
    int64_t OfflineCoin = 0;
    /// Gold given back at boot for a fight the last session left running; the battle screen
    /// tells the player when above 0.
    int64_t FightRefund = 0;
    /// One bit per upgrade item the player can afford.
    int32_t UpgradePrompt = 0;
    /// Coins paid for damage since the game started; not stored. The HUD's income readout
    /// follows it.
    int64_t DamageCoin = 0;
    /// How ShortNumber writes amounts: the choice of the options.
    GameHelper::NumberNotation Notation = GameHelper::NumberNotation::Short;
    SkillValues Skills;
    WorldState World;
    /// Shards spawned on the field, which picks the ones drawn under reduced effects.
    int64_t ShardsSpawned = 0;
};
