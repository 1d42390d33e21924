#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Achieve.h"
#include "core/Launcher.h"

/// The player's whole saved progress. Fields are saved in declaration order.
class Profile {
  public:
    /// A new player: six launchers 1001..1006 and the counters 10..21 at 0.
    Profile();

    std::string UserName = "UNKNOWN";
    /// Local time of the last save in 100 ns ticks since 0001-01-01; 0 = never saved.
    int64_t Timestamp = 0;
    int32_t Level = 1;
    int64_t Coin = 10000;
    int64_t Gold = 0;
    int64_t Gems = 5;
    int64_t Medals = 2;
    int32_t ClickLevel = 1;
    int32_t LaserLevel = 1;
    /// Index of the next boss.
    int32_t BossIndex = 0;
    /// FeatureMask bits of the unlocked features.
    int32_t Features = 0;
    /// Entry of the boss whose fight was running at the last save, 0 when none; its gold goes
    /// back at the next start, since a fight does not outlive the game. Saved only while set.
    int32_t BossFight = 0;
    /// Ball kind to its launcher.
    std::map<int32_t, Launcher> Launchers;
    /// Talent entry to level.
    std::map<int32_t, int32_t> Talents;
    /// Evolution entry to value (0 or absent = not evolved).
    std::map<int32_t, int32_t> Evolutions;
    /// CounterKey to statistic.
    std::map<int32_t, int64_t> Counters;
    /// Achievement entry to progress.
    std::map<int32_t, Achieve> Achievements;

    /// Highest level the field can be built for: a gems brick's health is the level times 100.
    static constexpr int32_t MAX_LEVEL = 21'474'836;
    /// Highest value of a counter: the sum of every counter still holds in 64 bits, so a total of
    /// damage or bricks over the kinds never overflows.
    static constexpr int64_t MAX_COUNTER = INT64_MAX / 16;
    /// Highest time stamp: the last tick of the year 9999.
    static constexpr int64_t MAX_TIMESTAMP = 3'155'378'975'999'999'999;

    /// Run after loading, with the tables parsed: brings every member into the range play can
    /// produce (kinds, talents, evolutions and achievements the tables lack dropped, levels and
    /// counts within UpgradeReach::InUse(), currencies and counters not negative). Returns one
    /// line per repair, naming the member.
    std::vector<std::string> Check();
    /// Balls owned over every kind.
    int32_t BallCount() const;
    /// 0 when never bought.
    int32_t GetTalentLevel(int32_t entry) const;
    void SetTalentLevel(int32_t entry, int32_t level);
    /// 0 when not evolved.
    int32_t GetEvolutionValue(int32_t entry) const;
    void SetEvolutionValue(int32_t entry, int32_t value);
    /// The achievement's record, made and stored when missing.
    Achieve& GetAchieve(int32_t entry);
    /// key must be one of the counters (CounterKey 10..21 always are).
    void AddCounter(int32_t key, int32_t add);
    void SetCounter(int32_t key, int64_t value);
    bool IsFeatureUnlocked(int32_t mask) const { return (Features & mask) != 0; }
    void UnlockFeature(int32_t mask) { Features |= mask; }
};
