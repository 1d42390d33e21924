#pragma once

#include <cstdint>
#include <map>

#include "core/Options.h"
#include "core/Profile.h"
#include "core/SkillValues.h"

/// The current player records, the skill values the evolution tree switches on, and a few
/// run-time values, read and written in the game session in play (see GameProgress).
struct GameData {
    static Profile& TheProfile();
    static Options& TheOptions();
    /// True until the assets and tables have been loaded once. Like them it outlives a session.
    static bool LoadAsset;
    /// Offline earnings computed at boot; paid by the battle screen when above 0.
    static int64_t& OfflineCoin();
    /// Gold given back at boot for a fight the last session left running; the battle screen
    /// tells the player when above 0.
    static int64_t& FightRefund();
    /// One bit per upgrade item the player can afford.
    static int32_t& UpgradePrompt();
    /// Coins paid for damage since the game started; not stored. The HUD's income readout
    /// follows it.
    static int64_t& DamageCoin();

    /// Every skill value at once.
    static SkillValues& Skills();
    /// Ball kinds 1001..1006 that may damage gold bricks while iron bricks remain.
    static std::map<int32_t, bool>& GoldBreak();
    static int32_t& GiantKiller();
    static int32_t& KeepGold();
    static int32_t& Solidarity();
    static int32_t& ControlLaser();
    static int32_t& EnhanceExplosion();
    static int32_t& AreaClick();
    static int32_t& Crit();
    static int32_t& Lazy();
    static int32_t& Destroyer();
    static int32_t& EnhanceShard();
    static int32_t& RecycleShard();
    static int32_t& EndlessShard();
    static int32_t& EnhanceLaser();
    static int32_t& Conduction();
    static int32_t& ContinuousClick();
    static int32_t& Dot();
    static int32_t& Spread();
    static int32_t& EnhanceCorrosion();

    /// Every skill back to its default and no ball kind breaking gold.
    static void DefaultSkill();
    /// Applies every evolution the profile owns (1001..1024), in table order, on top of the
    /// current values.
    static void EvoluteSkill();
};
