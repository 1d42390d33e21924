#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/KindEntry.h"
#include "core/RandomX.h"
#include "core/WorldState.h"
#include "platform/Math.h"

/// The game's fixed rules and the world state they share: constants, prices and values, level
/// generation and progression, the boss flow, rebirth and skill reset. All static. The ball and
/// talent entries come from the data they name.
struct World : KindEntry {
    static constexpr int32_t TOTAL_COL = 8;
    static constexpr int32_t TOTAL_ROW = 24;
    /// Cells of a layout: TOTAL_COL * TOTAL_ROW, row by row from the top.
    static constexpr int32_t LAYOUT_SIZE = TOTAL_COL * TOTAL_ROW;
    static_assert(LAYOUT_SIZE == WorldState::LAYOUT_SIZE);
    static constexpr int32_t IRON_BRICK_ENTRY = 0;
    static constexpr int32_t GOLD_BRICK_ENTRY = 1;
    static constexpr int32_t GEMS_BRICK_ENTRY = 2;
    static constexpr int32_t BOSS_BRICK_ENTRY = 3;
    static constexpr int32_t GOLD_BRICK_LEVEL = 101;
    static constexpr int32_t GOLD_BRICK_COUNT = 10;
    static constexpr int32_t GEMS_BRICK_LEVEL = 20;
    static constexpr int32_t GEMS_BRICK_MULTI = 100;
    /// World units.
    static constexpr float BALL_RADIUS = 0.32f;
    static constexpr int32_t CLICK_COST = 20;
    static constexpr float CLICK_COST_MUL = 1.1f;
    static constexpr int32_t LASER_POWER = 1;
    static constexpr int32_t LASER_COST = 100000;
    static constexpr float LASER_COST_MUL = 1.8f;
    static constexpr int32_t LASER_MAX_COUNT = 4;
    static constexpr int32_t EVOLUTION_COLUMN = 6;
    static constexpr int32_t EVOLUTION_ROW = 4;
    static constexpr int32_t GOLD_PER_MEDAL = 500;
    static constexpr int32_t EXPLODE_DAMAGE_PERCENT = 25;
    static constexpr float EXPLODE_RADIUS_MULTIPLE = 0.8f;
    static constexpr int32_t SNIPER_CRIT_MULTIPLE = 10;
    static constexpr int32_t SHARD_DAMAGE_PERCENT = 50;

    /// The layouts in the current cycle order; 1 = brick, 0 = empty.
    static std::vector<std::array<uint8_t, LAYOUT_SIZE>>& LayoutList();
    /// Where new balls appear, world units.
    static std::vector<Vector2>& SpawnList();
    /// Iron bricks of the current level still on the field.
    static int32_t& IronBrickCount();
    /// True from a boss's summoning until it leaves or is defeated.
    static bool& BossFighting();
    /// The point shards that keep hitting walls head for.
    static Vector3& RecycleBin();
    /// The one generator every random decision of the game draws from.
    static RandomX& Random();

    /// Resets the world state: the ten layouts in registration order, the four spawn points,
    /// no iron bricks, no boss fight, the bin at the origin and a clock-seeded generator.
    static void CreateWorld();
    /// The ten built-in layouts, in registration order.
    static const std::vector<std::array<uint8_t, LAYOUT_SIZE>>& BuiltInLayouts();

    /// Prices: floor(multiplier ^ exponent * base) in single precision. A price past the int64
    /// range reads as the largest int64 (never affordable).
    static int64_t BallCost(int32_t entry, int32_t count);
    static int64_t BallPowerCost(int32_t entry, int32_t power);
    static int64_t BallPrimeCost(int32_t entry, int32_t prime);
    static int64_t ClickPowerCost(int32_t level);
    static int64_t LaserPowerCost(int32_t level);

    static int32_t BallPowerValue(int32_t entry, int32_t power);
    static int32_t BallPrimeValue(int32_t entry, int32_t prime);
    static int32_t ClickPowerValue(int32_t level) { return level; }
    static int32_t LaserPowerValue(int32_t level) { return level; }
    /// Of the profile's launcher of that kind.
    static int32_t BallPrime(int32_t entry);
    /// Of the profile's launcher of that kind, times the power talent.
    static int32_t BallPower(int32_t entry);
    /// World units per second: the kind's speed (or prime value) times the speed talent.
    static float BallSpeed(int32_t entry);
    static int32_t ClickPower();
    static int32_t LaserPower();
    /// Most balls the player may own, from the ball-count talent.
    static int32_t BallMaxCount();

    /// The parameter of a talent at a level, from its table row (0 when the row is missing).
    static int32_t TalentParam(int32_t entry, int32_t level);
    /// The gem price of a talent level (0 when the row is missing).
    static int32_t TalentCost(int32_t entry, int32_t level);
    /// Coin multiplier of bricks: the greedy talent's parameter / 100.
    static int32_t BrickGreedy();

    /// Announces every brick of the level, then "NotifyStartLevel".
    static void CreateLevel(int32_t level);
    /// Level + 1, then "NotifyFinishLevel".
    static void FinishLevel();
    /// Starts the fight with the boss of entry; nothing when it has no row.
    static void CreateBoss(int32_t entry);
    /// Ends the fight without a win.
    static void LeaveBoss();
    /// Ends the fight with a win: a medal and the next boss.
    static void FinishBoss();
    /// At boot: a fight the saved profile was in did not end (the game closed during it), so its
    /// gold goes back and the fight is forgotten. Returns the gold given back, 0 when none.
    static int64_t RefundUnfinishedFight();
    static Vector2 GetRandomSpawn();

    /// The first multiple of 20 above the level.
    static int32_t NextTalentLevel();
    /// Gems a reborn pays at the current level.
    static int32_t RebornGainGems();
    /// Coins a reborn leaves at the current level, in 64 bits: past level 21,474,737 the
    /// amount no longer fits 32 bits.
    static int64_t RebornSaveCoin();
    /// Starts again from level 1 for gems and counts it in REBORN_COUNT, saves, then posts
    /// "NotifyReborn" (the field rebuilds level 1).
    static void Reborn();
    /// Gold price of a skill reset: the medals of every owned evolution times GOLD_PER_MEDAL.
    static int32_t RestoreNeedGold();
    /// Takes back every evolution, refunds its medals, resets the skills, saves, then posts
    /// "NotifyResetSkills".
    static void ResetSkills();
};
