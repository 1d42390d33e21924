/*
 * Keeps the record of a simulated run and writes it out. Observe compares the profile with the
 * snapshot from its last call and turns each difference into a timed event, while Sample copies
 * the profile into a row; both append, so calls must come in time order, which Restore checks and
 * the gap search in Summary relies on. Write turns the record into a CSV of the rows, a JSON
 * summary of events and fights, and a picture. State and Restore carry the snapshot, rows, events
 * and fights through a checkpoint, with Restore checking everything before it replaces anything.
 */
#include "autoplay/PacingReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "autoplay/PacingPlot.h"
#include "battle/Ability.h"
#include "core/CounterKey.h"
#include "core/FeatureMask.h"
#include "core/Profile.h"
#include "util/JsonReader.h"

namespace {

struct FeatureName {
    int32_t mask;
    const char* name;
};

// The order here is the order of names in FeatureNames and of unlocks found in one observation.
// The names are also stored in checkpoints as the text of unlock events, so renaming one makes
// Restore refuse older checkpoints that hold it.
constexpr FeatureName FEATURES[] = {
    {FeatureMask::Ball1, "ball1"},         {FeatureMask::Ball2, "ball2"},     {FeatureMask::Ball3, "ball3"},
    {FeatureMask::Ball4, "ball4"},         {FeatureMask::Ball5, "ball5"},     {FeatureMask::Ball6, "ball6"},
    {FeatureMask::Chart, "chart"},         {FeatureMask::Upgrade, "upgrade"}, {FeatureMask::Talent, "talent"},
    {FeatureMask::Evolution, "evolution"}, {FeatureMask::Quest, "quest"},
};

// Walks the entries from Mirror to Wind, so it relies on the abilities being numbered without gaps
// between these two.
bool KnownAbility(const std::string& name) {
    for (int32_t entry = Ability::Mirror; entry <= Ability::Wind; ++entry) {
        if (name == Ability::Name(entry)) {
            return true;
        }
    }
    return false;
}

// The sim's clock adds single-precision ticks; hundredths of a second are all its times mean.
double Hundredths(double seconds) {
    // 59.996 becomes 60.0 and 12.346 becomes 12.35.
    return std::round(seconds * 100.0) / 100.0;
}

// The kinds Restore can recognise, by comparing KindName of each with the saved text. A new kind
// has to be added here too, or State would write events that Restore refuses.
constexpr PacingReport::EventKind EVENT_KINDS[] = {
    PacingReport::EventKind::Unlock, PacingReport::EventKind::Reborn,    PacingReport::EventKind::Boss,
    PacingReport::EventKind::Talent, PacingReport::EventKind::Evolution, PacingReport::EventKind::Quest,
    PacingReport::EventKind::Level,
};

// Times are kept to hundredths, so one can round up past the moment it was taken at.
constexpr double ROUNDING = 0.01;

// JSON member names are text, so entry numbers are written as decimal strings. The map is walked
// by number and ordered_json keeps that order, so 9 comes before 10 and equal maps give equal
// text.
nlohmann::ordered_json EntryMap(const std::map<int32_t, int32_t>& values) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [entry, value] : values) {
        map[std::to_string(entry)] = value;
    }
    return map;
}

// Reads an entry number back from a member name, the reverse of std::to_string for numbers from 0
// up.
int32_t EntryName(const JsonReader& map, const std::string& name) {
    int32_t entry = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), entry);
    // The whole name has to be digits: '12x' stops short of the end, an empty name and a number
    // too large for int32_t set an error, and '-3' parses but is below 0.
    if (error != std::errc() || end != name.data() + name.size() || entry < 0) {
        map.Fail("'" + name + "' is not an entry number");
    }
    return entry;
}

// Each value must be at least lowest. Names that differ only in leading zeros, such as '7' and
// '07', mean the same entry, and the later one wins.
std::map<int32_t, int32_t> ReadEntryMap(const JsonReader& map, int32_t lowest) {
    std::map<int32_t, int32_t> values;
    for (const std::string& name : map.Names()) {
        values[EntryName(map, name)] = map[name].Int32(lowest);
    }
    return values;
}

/// What an event of the kind names: a feature, the word "reborn" or an entry number.
void CheckEventName(const JsonReader& what, PacingReport::EventKind kind, const std::string& name) {
    // Summary passes the names of talent, evolution and quest events to std::stoi, so a name that
    // is not a number has to be refused here, while the checkpoint is read, and not when the run
    // is written out.
    switch (kind) {
        case PacingReport::EventKind::Unlock:
            if (std::none_of(std::begin(FEATURES), std::end(FEATURES),
                             [&name](const FeatureName& feature) { return name == feature.name; })) {
                what.Fail("'" + name + "' is not a feature");
            }
            return;
        case PacingReport::EventKind::Reborn:
            if (name != "reborn") {
                what.Fail("not 'reborn'");
            }
            return;
        case PacingReport::EventKind::Level:
            // Two checks in one: EntryName refuses what is not a number, then RoundLevel what
            // Observe would not have recorded.
            if (!PacingReport::RoundLevel(EntryName(what, name))) {
                what.Fail("'" + name + "' is not a round level");
            }
            return;
        default:
            EntryName(what, name);
    }
}

// A counter the profile does not hold yet counts as 0.
int64_t Counter(const Profile& profile, int32_t key) {
    auto it = profile.Counters.find(key);
    return it == profile.Counters.end() ? 0 : it->second;
}

}  // namespace

// True for 10, 20, 50, 100, 200, 500 and so on, the same levels that Observe records. For 500 the
// decade grows to 100 and 5 * 100 matches; for 300 nothing does. Levels below 10 are not round.
// The decade is 64-bit because decade * 10 can pass the int32_t range for large levels.
bool PacingReport::RoundLevel(int32_t level) {
    int64_t decade = 10;
    while (decade * 10 <= level) {
        decade *= 10;
    }
    return level == decade || level == 2 * decade || level == 5 * decade;
}

// Joined with '|' so the list fits in one CSV column. Bits without an entry in FEATURES are left
// out, and no known bit gives an empty string.
std::string PacingReport::FeatureNames(int32_t features) {
    std::string names;
    for (const FeatureName& feature : FEATURES) {
        if ((features & feature.mask) != 0) {
            names += (names.empty() ? "" : "|") + std::string(feature.name);
        }
    }
    return names;
}

// These words are stored in checkpoints and matched again by Restore, so changing one makes older
// checkpoints unreadable.
const char* PacingReport::KindName(EventKind kind) {
    switch (kind) {
        case EventKind::Unlock:
            return "unlock";
        case EventKind::Reborn:
            return "reborn";
        case EventKind::Boss:
            return "boss";
        case EventKind::Talent:
            return "talent";
        case EventKind::Evolution:
            return "evolution";
        case EventKind::Quest:
            return "quest";
        case EventKind::Level:
            return "level";
    }
    // Reached only by a value that is none of the enumerators.
    return "event";
}

// Rounds the time, so every event added here carries hundredths like the rows do.
void PacingReport::Add(double seconds, EventKind kind, std::string what, int32_t level) {
    _events.push_back({Hundredths(seconds), kind, std::move(what), level});
}

// Takes a new snapshot, records what changed against the last one, then keeps the new one. The
// first call only sets the starting point: what the profile already has then is not news. All
// events of one call share its time, so the report is as exact in time as the calls are frequent.
void PacingReport::Observe(double seconds, const Profile& profile) {
    Seen now;
    now.Features = profile.Features;
    now.Rebirths = Counter(profile, CounterKey::REBORN_COUNT);
    now.Gems = profile.Gems;
    now.BossIndex = profile.BossIndex;
    // The highest level seen in any observation, not the present one. When the level falls and
    // climbs again, round levels already passed are not recorded a second time.
    now.BestLevel = _started ? std::max(_seen.BestLevel, profile.Level) : profile.Level;
    now.Talents = profile.Talents;
    now.Evolutions = profile.Evolutions;
    for (const auto& [entry, achieve] : profile.Achievements) {
        now.Collected[entry] = achieve.Received;
    }
    if (_started) {
        // Only bits that turned on count; a bit that turns off is dropped from the snapshot
        // silently and would be news again if it came back.
        for (const FeatureName& feature : FEATURES) {
            if ((now.Features & feature.mask) != 0 && (_seen.Features & feature.mask) == 0) {
                Add(seconds, EventKind::Unlock, feature.name);
            }
        }
        // One event for each reborn, but each carries the whole change in gems since the last
        // call. If the count went from 2 to 4 and gems from 100 to 160, both events would say 60.
        // To get the gain of a single reborn, the caller has to observe right before and right
        // after it, so that nothing else moves the gems.
        for (int64_t reborn = _seen.Rebirths + 1; reborn <= now.Rebirths; ++reborn) {
            Add(seconds, EventKind::Reborn, "reborn", static_cast<int32_t>(now.Gems - _seen.Gems));
        }
        // Several bosses beaten between two calls each get their event: an index going from 2 to 4
        // records 3 and 4.
        for (int32_t boss = _seen.BossIndex + 1; boss <= now.BossIndex; ++boss) {
            Add(seconds, EventKind::Boss, std::to_string(boss), boss);
        }
        for (const auto& [entry, level] : now.Talents) {
            auto before = _seen.Talents.find(entry);
            // A talent not seen before counts as level 0, and every level gained is recorded:
            // going from 1 to 3 adds events for 2 and 3.
            for (int32_t l = (before == _seen.Talents.end() ? 0 : before->second) + 1; l <= level; ++l) {
                Add(seconds, EventKind::Talent, std::to_string(entry), l);
            }
        }
        for (const auto& [entry, value] : now.Evolutions) {
            auto before = _seen.Evolutions.find(entry);
            // Only the step from nothing to a value above 0 is news; later changes of a positive
            // value are not.
            if (value > 0 && (before == _seen.Evolutions.end() || before->second <= 0)) {
                Add(seconds, EventKind::Evolution, std::to_string(entry));
            }
        }
        for (const auto& [entry, received] : now.Collected) {
            auto before = _seen.Collected.find(entry);
            // An achievement missing from the last snapshot is treated like one not yet received.
            if (received && (before == _seen.Collected.end() || !before->second)) {
                Add(seconds, EventKind::Quest, std::to_string(entry));
            }
        }
        // Only the round numbers passed: a level a second in the mid game is not news each time.
        for (int64_t round = 10; round <= now.BestLevel; round *= 10) {
            for (int64_t step : {round, 2 * round, 5 * round}) {
                // A best level going from 45 to 120 passes 50 and 100, and both are recorded, in
                // rising order. Comparing with the old best keeps steps passed earlier out.
                if (step > _seen.BestLevel && step <= now.BestLevel) {
                    Add(seconds, EventKind::Level, std::to_string(step), static_cast<int32_t>(step));
                }
            }
        }
    }
    // Replaced only after every comparison above has used the old snapshot.
    _seen = std::move(now);
    _started = true;
}

// What Restore needs to go on with the same record. The snapshot is included so that the first
// Observe after a restore finds only what changed since, instead of starting afresh. The sittings
// and the player entry are not written, and Restore leaves them as they are.
nlohmann::ordered_json PacingReport::State() const {
    nlohmann::ordered_json collected = nlohmann::ordered_json::object();
    for (const auto& [entry, received] : _seen.Collected) {
        collected[std::to_string(entry)] = received;
    }
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const Row& row : _rows) {
        nlohmann::ordered_json balls = nlohmann::ordered_json::array();
        for (int32_t count : row.Balls) {
            balls.push_back(count);
        }
        rows.push_back({{"seconds", row.Seconds},
                        {"level", row.Level},
                        {"coin", row.Coin},
                        {"gold", row.Gold},
                        {"gems", row.Gems},
                        {"medals", row.Medals},
                        {"balls", balls},
                        {"rebirths", row.Rebirths},
                        {"bosses", row.Bosses},
                        {"talent_levels", row.TalentLevels},
                        {"evolutions", row.Evolutions},
                        {"features", row.Features}});
    }
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const Event& event : _events) {
        events.push_back({{"seconds", event.Seconds},
                          {"kind", KindName(event.Kind)},
                          {"what", event.What},
                          {"level", event.Level}});
    }
    nlohmann::ordered_json fights = nlohmann::ordered_json::array();
    for (const Fight& fight : _fights) {
        fights.push_back({{"seconds", fight.Seconds},
                          {"length", fight.Length},
                          {"boss", fight.Boss},
                          {"won", fight.Won},
                          {"fired", fight.Fired}});
    }
    return {{"started", _started},
            {"seen",
             {{"features", _seen.Features},
              {"rebirths", _seen.Rebirths},
              {"gems", _seen.Gems},
              {"boss_index", _seen.BossIndex},
              {"best_level", _seen.BestLevel},
              {"talents", EntryMap(_seen.Talents)},
              {"evolutions", EntryMap(_seen.Evolutions)},
              {"collected", collected}}},
            {"rows", rows},
            {"events", events},
            {"fights", fights}};
}

// Everything is read into local values first and moved into the members at the end, so a refused
// checkpoint leaves the report unchanged. The limits come from the loaded profile and from
// seconds, the report time at which the run goes on: nothing recorded may lie beyond either.
void PacingReport::Restore(const JsonReader& state, double seconds, const Profile& profile) {
    const bool started = state["started"].Boolean();
    const JsonReader seenState = state["seen"];
    Seen seen;
    seen.Features = seenState["features"].Int32();
    // The profile is at most one reborn past what was seen (a reborn is observed on both sides),
    // and each reborn since becomes an event.
    const int64_t rebirths = Counter(profile, CounterKey::REBORN_COUNT);
    // With 5 reborns in the profile this allows 4 or 5; with none, only 0, since the lower limit
    // is held at 0.
    seen.Rebirths = seenState["rebirths"].Int64(std::max<int64_t>(rebirths - 1, 0), rebirths);
    seen.Gems = seenState["gems"].Int64();
    // May lag behind the profile, in which case the next Observe records the bosses between, but
    // may not be ahead of it. The inner max keeps the range valid if the profile's index is below
    // 0.
    seen.BossIndex = seenState["boss_index"].Int32(0, std::max(profile.BossIndex, 0));
    seen.BestLevel = seenState["best_level"].Int32(0, Profile::MAX_LEVEL);
    seen.Talents = ReadEntryMap(seenState["talents"], 0);
    // Any value is allowed here, unlike for talents: Observe reads 0 and below as an evolution not
    // yet bought.
    seen.Evolutions = ReadEntryMap(seenState["evolutions"], std::numeric_limits<int32_t>::min());
    const JsonReader collected = seenState["collected"];
    for (const std::string& name : collected.Names()) {
        seen.Collected[EntryName(collected, name)] = collected[name].Boolean();
    }

    std::vector<Row> rows;
    const JsonReader rowStates = state["rows"];
    for (size_t i = 0; i < rowStates.Size(); ++i) {
        const JsonReader item = rowStates[i];
        Row row;
        // Rows must not go back in time, though equal times pass. A row taken at 12.346 is stored
        // as 12.35, so the upper limit is widened by one hundredth.
        row.Seconds = item["seconds"].Number(rows.empty() ? 0.0 : rows.back().Seconds, seconds + ROUNDING);
        row.Level = item["level"].Int32();
        row.Coin = item["coin"].Int64();
        row.Gold = item["gold"].Int64();
        row.Gems = item["gems"].Int64();
        row.Medals = item["medals"].Int64();
        const JsonReader balls = item["balls"];
        // The size is checked before the loop, which reads as many counts as the row's array
        // holds.
        if (balls.Size() != row.Balls.size()) {
            balls.Fail(fmt::format("not {} ball counts", row.Balls.size()));
        }
        for (size_t kind = 0; kind < row.Balls.size(); ++kind) {
            row.Balls[kind] = balls[kind].Int32();
        }
        row.Rebirths = item["rebirths"].Int64();
        row.Bosses = item["bosses"].Int32();
        row.TalentLevels = item["talent_levels"].Int32();
        row.Evolutions = item["evolutions"].Int32();
        row.Features = item["features"].Int32();
        rows.push_back(row);
    }

    std::vector<Event> events;
    const JsonReader eventStates = state["events"];
    for (size_t i = 0; i < eventStates.Size(); ++i) {
        const JsonReader item = eventStates[i];
        Event event;
        event.Seconds =
            item["seconds"].Number(events.empty() ? 0.0 : events.back().Seconds, seconds + ROUNDING);
        const std::string kind = item["kind"].Text();
        // Searches the known kinds for the one whose KindName equals the saved word.
        const auto* known = std::find_if(std::begin(EVENT_KINDS), std::end(EVENT_KINDS),
                                         [&kind](EventKind k) { return kind == KindName(k); });
        if (known == std::end(EVENT_KINDS)) {
            item["kind"].Fail("'" + kind + "' is not a kind of event");
        }
        event.Kind = *known;
        event.What = item["what"].Text();
        CheckEventName(item["what"], event.Kind, event.What);
        // May be negative: for a reborn this is a difference in gems, which falls below 0 if more
        // were spent than gained between two observations.
        event.Level = item["level"].Int32(std::numeric_limits<int32_t>::min());
        events.push_back(std::move(event));
    }

    std::vector<Fight> fights;
    const JsonReader fightStates = state["fights"];
    for (size_t i = 0; i < fightStates.Size(); ++i) {
        const JsonReader item = fightStates[i];
        Fight fight;
        // Fights are kept in order of time under the same limits as rows and events, each list
        // checked on its own.
        fight.Seconds =
            item["seconds"].Number(fights.empty() ? 0.0 : fights.back().Seconds, seconds + ROUNDING);
        fight.Length = item["length"].Number(0.0, seconds + ROUNDING);
        fight.Boss = item["boss"].Int32(0, std::max(profile.BossIndex, 0));
        fight.Won = item["won"].Boolean();
        // Checkpoints from before abilities were counted hold none.
        if (item.Value().contains("fired")) {
            const JsonReader fired = item["fired"];
            for (const std::string& name : fired.Names()) {
                if (!KnownAbility(name)) {
                    // Checked by name because the summary copies these names out as they are.
                    fired[name].Fail("'" + name + "' is not an ability");
                }
                fight.Fired[name] = fired[name].Int32();
            }
        }
        fights.push_back(std::move(fight));
    }

    // Past this point nothing is checked any more; the values are only moved into place.
    _started = started;
    _seen = std::move(seen);
    _rows = std::move(rows);
    _events = std::move(events);
    _fights = std::move(fights);
}

// Opens a sitting of no length; To stays equal to From until EndSitting sets it.
void PacingReport::BeginSitting(double seconds) {
    _sittings.push_back({Hundredths(seconds), Hundredths(seconds)});
}

// Sets the end of the latest sitting. Without one it does nothing, and a repeated call moves the
// end of the same sitting.
void PacingReport::EndSitting(double seconds) {
    if (!_sittings.empty()) {
        _sittings.back().To = Hundredths(seconds);
    }
}

// Adds a row with the profile's present values, whether or not anything changed. It neither reads
// nor updates the snapshot that Observe compares with.
void PacingReport::Sample(double seconds, const Profile& profile) {
    Row row;
    row.Seconds = Hundredths(seconds);
    row.Level = profile.Level;
    row.Coin = profile.Coin;
    row.Gold = profile.Gold;
    row.Gems = profile.Gems;
    row.Medals = profile.Medals;
    for (const auto& [entry, launcher] : profile.Launchers) {
        // Entries 1001 to 1006 go to places 0 to 5, so 1003 is counted at index 2. Launchers with
        // other numbers are skipped, and a kind the profile does not hold stays 0.
        if (entry >= 1001 && entry < 1001 + static_cast<int32_t>(row.Balls.size())) {
            row.Balls[entry - 1001] = launcher.Count;
        }
    }
    row.Rebirths = Counter(profile, CounterKey::REBORN_COUNT);
    row.Bosses = profile.BossIndex;
    for (const auto& [entry, level] : profile.Talents) {
        // Talents are summed by level, while evolutions below are counted: each one with a value
        // above 0 adds 1, however large the value.
        row.TalentLevels += level;
    }
    for (const auto& [entry, value] : profile.Evolutions) {
        row.Evolutions += value > 0 ? 1 : 0;
    }
    row.Features = profile.Features;
    _rows.push_back(row);
}

// Sorts the events into one list for each kind in a single pass, and in the same pass finds the
// longest stretch without any event.
nlohmann::ordered_json PacingReport::Summary(double endSeconds) const {
    nlohmann::ordered_json unlocks = nlohmann::ordered_json::object();
    nlohmann::ordered_json reborns = nlohmann::ordered_json::array();
    nlohmann::ordered_json bosses = nlohmann::ordered_json::array();
    nlohmann::ordered_json talents = nlohmann::ordered_json::array();
    nlohmann::ordered_json evolutions = nlohmann::ordered_json::array();
    nlohmann::ordered_json quests = nlohmann::ordered_json::array();
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    double gap = 0.0;
    double gapFrom = 0.0;
    double last = 0.0;
    // Measures from the event before to until and keeps the longest stretch. Events at 100, 400
    // and 450 with the end at 600 give 100, 300, 50 and 150, so the gap is 300, from 100 to 400.
    // Of equal stretches the first is kept, because only a longer one replaces it.
    auto stretch = [&](double until) {
        if (until - last > gap) {
            gap = until - last;
            gapFrom = last;
        }
        last = until;
    };
    for (const Event& event : _events) {
        // Events of every kind end a stretch, and the first stretch is counted from 0.
        stretch(event.Seconds);
        switch (event.Kind) {
            case EventKind::Unlock:
                // Keyed by feature name, so if a feature was recorded twice, the later time stays.
                unlocks[event.What] = event.Seconds;
                break;
            case EventKind::Reborn:
                reborns.push_back({{"at", event.Seconds}, {"gems", event.Level}});
                break;
            case EventKind::Boss:
                bosses.push_back(event.Seconds);
                break;
            case EventKind::Talent:
                // std::stoi can rely on a number here: Observe writes these names with
                // std::to_string, and Restore refuses others.
                talents.push_back(
                    {{"talent", std::stoi(event.What)}, {"level", event.Level}, {"at", event.Seconds}});
                break;
            case EventKind::Evolution:
                evolutions.push_back({{"evolution", std::stoi(event.What)}, {"at", event.Seconds}});
                break;
            case EventKind::Quest:
                quests.push_back({{"achievement", std::stoi(event.What)}, {"at", event.Seconds}});
                break;
            case EventKind::Level:
                levels.push_back({{"level", event.Level}, {"at", event.Seconds}});
                break;
        }
    }
    // The quiet time after the last event counts too. The end is rounded like the event times, so
    // the two can be subtracted without leaving stray fractions.
    stretch(Hundredths(endSeconds));
    nlohmann::ordered_json summary;
    summary["unlocks"] = unlocks;
    summary["reborns"] = reborns;
    summary["boss_kills"] = bosses;
    summary["talents"] = talents;
    summary["evolutions"] = evolutions;
    summary["quests"] = quests;
    summary["best_levels"] = levels;
    nlohmann::ordered_json fights = nlohmann::ordered_json::array();
    for (const Fight& fight : _fights) {
        fights.push_back({{"boss", fight.Boss},
                          {"at", fight.Seconds},
                          {"seconds", fight.Length},
                          {"won", fight.Won},
                          {"fired", fight.Fired}});
    }
    summary["fights"] = fights;
    summary["longest_gap"] = {{"seconds", gap}, {"from", gapFrom}, {"to", gapFrom + gap}};
    if (!_player.is_null()) {
        summary["player"] = _player;
    }
    // Left out entirely for a run without sittings, so a reader has to expect the member to be
    // missing.
    if (!_sittings.empty()) {
        nlohmann::ordered_json sittings = nlohmann::ordered_json::array();
        for (const Sitting& sitting : _sittings) {
            // Two plain numbers make a JSON array, so each sitting is written as [from, to].
            sittings.push_back({sitting.From, sitting.To});
        }
        summary["sittings"] = sittings;
    }
    return summary;
}

// The header is fixed text and has to match the fields below in number and order, including its
// six ball columns for the six counts of a row. Times are written in minutes, so 90 seconds become
// 1.5.
void PacingReport::WriteCsv(std::ostream& out) const {
    out << "minute,level,coins,gold,gems,medals,balls_1001,balls_1002,balls_1003,balls_1004,balls_1005,"
           "balls_1006,rebirths,bosses_beaten,talent_levels,evolutions,features\n";
    for (const Row& row : _rows) {
        out << fmt::format("{:g},{},{},{},{},{}", row.Seconds / 60.0, row.Level, row.Coin, row.Gold, row.Gems,
                           row.Medals);
        for (int32_t count : row.Balls) {
            out << ',' << count;
        }
        out << fmt::format(",{},{},{},{},{}\n", row.Rebirths, row.Bosses, row.TalentLevels, row.Evolutions,
                           FeatureNames(row.Features));
    }
}

// Writes the CSV, then the JSON, then the picture, making the folder first if needed. The first
// failure throws with the path in its message, and files written before it stay in the folder.
void PacingReport::Write(const std::filesystem::path& folder, double endSeconds) const {
    std::error_code error;
    // A folder that already exists is not an error here, so a second run writes over the files of
    // the first.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(folder.string() + ": cannot be made: " + error.message());
    }
    const std::filesystem::path csv = folder / "pacing.csv";
    std::ofstream out(csv);
    WriteCsv(out);
    // Without the flush, a full disk might show only when the stream closes, after the check. A
    // file that could not be opened is caught by the same check, since its stream is already in a
    // failed state.
    out.flush();
    if (!out) {
        throw std::runtime_error(csv.string() + ": cannot be written");
    }
    const std::filesystem::path json = folder / "pacing.json";
    std::ofstream summary(json);
    summary << Summary(endSeconds).dump(2) << '\n';
    summary.flush();
    if (!summary) {
        throw std::runtime_error(json.string() + ": cannot be written");
    }
    // Passing the sittings also decides the time axis: with none, the picture uses its log scale.
    PacingPlot::Draw(_rows, _events, _sittings, folder / "pacing.png");
}
