#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/PacingRecords.h"

class JsonReader;
class Profile;

/// What a simulated player's run looked like over time: one row of the profile per simulated
/// minute, and every moment something new happened (a feature unlocked, a reborn, a boss beaten,
/// a talent level, an evolution, a quest step collected, a best level at a round number).
class PacingReport {
  public:
    using Row = PacingRow;
    using EventKind = PacingEventKind;
    using Sitting = PacingSitting;
    using Event = PacingEvent;

    /// Whether level is a round number a new best at which counts as news: 10, 20, 50, 100, 200,
    /// 500 and on.
    static bool RoundLevel(int32_t level);

    /// A boss fight: when it was summoned, how long it lasted (as the player saw it, to within a
    /// look), whether the boss was beaten and how often each of the boss's abilities took effect
    /// (by name; 0 for one that never did).
    struct Fight {
        double Seconds = 0.0;
        double Length = 0.0;
        int32_t Boss = 0;
        bool Won = false;
        std::map<std::string, int32_t> Fired;
    };

    /// Notes every change since the last call as an event at seconds. The first call only takes
    /// the starting point.
    void Observe(double seconds, const Profile& profile);
    /// Adds one row for seconds.
    void Sample(double seconds, const Profile& profile);
    /// A scheduled player opens and closes the game; times and rows go on in calendar seconds.
    void BeginSitting(double seconds);
    void EndSitting(double seconds);
    /// A fight against the boss of index boss (0 for the first) ended.
    void AddFight(const Fight& fight) { _fights.push_back(fight); }
    /// Whose run this is (PlayerHabits::Describe), kept in the summary for the checks.
    void Player(nlohmann::ordered_json habits) { _player = std::move(habits); }

    const std::vector<Row>& Rows() const { return _rows; }
    const std::vector<Event>& Events() const { return _events; }
    const std::vector<Sitting>& Sittings() const { return _sittings; }

    /// Times of every event and the longest stretch of [0, endSeconds] without one.
    nlohmann::ordered_json Summary(double endSeconds) const;
    /// pacing.csv, pacing.png and pacing.json (the summary up to endSeconds) in folder, made when
    /// missing. Throws std::runtime_error naming the file that cannot be written.
    void Write(const std::filesystem::path& folder, double endSeconds) const;
    void WriteCsv(std::ostream& out) const;

    /// Everything the report holds, as a checkpoint keeps it.
    nlohmann::ordered_json State() const;
    /// Takes a State() back to go on at seconds with the profile, checking every member against
    /// them (std::runtime_error naming the one that is wrong); a refused state changes nothing.
    void Restore(const JsonReader& state, double seconds, const Profile& profile);

    /// Names of the features in a FeatureMask, joined with '|'.
    static std::string FeatureNames(int32_t features);
    static const char* KindName(EventKind kind);

  private:
    struct Seen {
        int32_t Features = 0;
        int64_t Rebirths = 0;
        int64_t Gems = 0;
        int32_t BossIndex = 0;
        /// The highest level the profile has stood on, over every run.
        int32_t BestLevel = 0;
        std::map<int32_t, int32_t> Talents;
        std::map<int32_t, int32_t> Evolutions;
        std::map<int32_t, bool> Collected;
    };

    void Add(double seconds, EventKind kind, std::string what, int32_t level = 0);

    bool _started = false;
    Seen _seen;
    std::vector<Row> _rows;
    std::vector<Event> _events;
    std::vector<Sitting> _sittings;
    std::vector<Fight> _fights;
    nlohmann::ordered_json _player;
};
