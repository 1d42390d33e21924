// Checks an autoplay run's summary and pacing.csv against the pacing the game aims for, as far as
// the run is long enough to tell, with the goals of the player's archetype the report names.
// Usage: pacing_check SUMMARY.json PACING.csv [OPTIONS], or pacing_check REPORT_DIR [OPTIONS] for
// what a run (still going, or stopped) has written to its --report folder so far, up to its last
// row. Options: --idle (an idle optimiser), --versus DIR (a casual run against an active run's
// report folder), --without-offline DIR (a casual run against the same run without offline
// earnings).
// Prints one line per goal (ok, FAIL, or skip when the run is too short) and exits 1 on a FAIL;
// "measure" lines give figures the tables do not meet yet without failing the check.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/BossTableData.h"
#include "core/EvolutionTableData.h"
#include "core/Profile.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"

namespace {

// Goals are compared in seconds, the unit in which the summary's times are read.
constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;
constexpr double DAY = 86400.0;

// Raised by Report and turned into the exit code at both ends of main.
int failures = 0;

void Report(bool checkable, bool ok, const std::string& goal, const std::string& seen) {
    // This test comes first, so a skipped goal never counts as a failure. Callers pass true once
    // the run is long enough or the outcome is already known.
    if (!checkable) {
        std::cout << "skip: " << goal << " (run too short; " << seen << ")\n";
        return;
    }
    std::cout << (ok ? "ok:   " : "FAIL: ") << goal << " (" << seen << ")\n";
    failures += ok ? 0 : 1;
}

std::string Time(double seconds) {
    std::ostringstream text;
    // Callers use -1 for an event that did not happen. Otherwise the unit follows the size: 90
    // gives "1.5 min", 129600 gives "36 h" and 172800 gives "2 d".
    if (seconds < 0) {
        return "never";
    }
    if (seconds < HOUR) {
        text << seconds / MINUTE << " min";
    } else if (seconds < 2 * DAY) {
        text << seconds / HOUR << " h";
    } else {
        text << seconds / DAY << " d";
    }
    return text.str();
}

/// The longest stretch of [0, until] without an event.
double LongestGap(std::vector<double> times, double until) {
    // The end counts as an event, so a quiet stretch at the close is measured too. Times 100 and
    // 700 with an end of 1000 give gaps of 100, 600 and 300, so the result is 600; with no events
    // it is the whole span.
    times.push_back(until);
    std::sort(times.begin(), times.end());
    double last = 0.0;
    double gap = 0.0;
    for (double t : times) {
        // The times are sorted, so everything from here on lies past the window as well.
        if (t > until) {
            break;
        }
        gap = std::max(gap, t - last);
        last = t;
    }
    return gap;
}

/// One row of a pacing.csv: its time in seconds and its numbers as written.
struct CsvRow {
    double seconds = 0.0;
    std::vector<int64_t> values;  ///< level, coins, gold, gems, medals, six ball counts, rebirths, bosses,
                                  ///< talent levels, evolutions
};

constexpr size_t LEVEL = 0;
constexpr size_t REBIRTHS = 11;
constexpr size_t BOSSES = 12;
constexpr size_t TALENT_LEVELS = 13;
constexpr size_t EVOLUTIONS = 14;

std::vector<CsvRow> ReadRows(const std::string& csvPath) {
    std::ifstream csv(csvPath);
    std::string line;
    std::getline(csv, line);
    std::vector<CsvRow> rows;
    while (std::getline(csv, line)) {
        if (line.empty()) {
            continue;
        }
        std::istringstream fields(line);
        std::string field;
        CsvRow row;
        std::getline(fields, field, ',');
        row.seconds = std::stod(field) * MINUTE;
        for (size_t i = 0; i <= EVOLUTIONS && std::getline(fields, field, ','); ++i) {
            row.values.push_back(std::stoll(field));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

/// A run as its report tells it: when the player was there, and the time it played up to a moment.
struct Run {
    nlohmann::json pacing;
    double horizon = 0.0;
    std::string archetype = "optimiser";
    std::vector<std::pair<double, double>> sittings;
    std::vector<CsvRow> rows;

    /// Seconds of play in [0, at].
    double PlayedBy(double at) const {
        if (sittings.empty()) {
            return std::min(at, horizon);
        }
        double played = 0.0;
        for (const auto& [from, to] : sittings) {
            played += std::max(0.0, std::min(at, to) - from);
        }
        return played;
    }
    double Played() const { return PlayedBy(horizon); }
    /// The last row at or before at; the first row when none is.
    const CsvRow* RowAt(double at) const {
        const CsvRow* found = rows.empty() ? nullptr : &rows.front();
        for (const CsvRow& row : rows) {
            if (row.seconds > at) {
                break;
            }
            found = &row;
        }
        return found;
    }
    /// Bosses beaten, talent levels and evolutions owned at the moment.
    int64_t Owned(double at) const {
        const CsvRow* row = RowAt(at);
        return row == nullptr ? 0
                              : row->values[BOSSES] + row->values[TALENT_LEVELS] + row->values[EVOLUTIONS];
    }
};

Run LoadRun(const std::string& summaryPath, const std::string& csvPath, bool folder) {
    std::ifstream summaryFile(summaryPath);
    nlohmann::json summary = nlohmann::json::parse(summaryFile, nullptr, false);
    if (folder && summary.is_object() && summary.contains("boss_kills")) {
        // A report folder's pacing.json is the summary's pacing member; the rows tell how far it goes.
        const std::vector<CsvRow> rows = ReadRows(csvPath);
        summary = {{"seconds", rows.empty() ? 0.0 : rows.back().seconds}, {"pacing", summary}};
    }
    if (summary.is_discarded() || !summary.contains("pacing") || !summary.contains("seconds")) {
        throw std::runtime_error(summaryPath + ": not the summary of an autoplay run");
    }
    Run run;
    run.pacing = summary["pacing"];
    run.horizon = summary["seconds"].get<double>();
    if (run.pacing.contains("player")) {
        run.archetype = run.pacing["player"]["archetype"].get<std::string>();
    }
    if (run.pacing.contains("sittings")) {
        for (const auto& sitting : run.pacing["sittings"]) {
            run.sittings.emplace_back(sitting[0].get<double>(), sitting[1].get<double>());
        }
    }
    run.rows = ReadRows(csvPath);
    return run;
}

/// Report folder or summary and CSV: the summary's and the rows' paths.
std::pair<std::string, std::string> RunPaths(const std::string& folder) {
    return {(std::filesystem::path(folder) / "pacing.json").string(),
            (std::filesystem::path(folder) / "pacing.csv").string()};
}

/// Times of everything new a player sees, reborns left out: unlocks, bosses, talent levels,
/// evolutions, quest steps and best levels at round numbers.
std::vector<double> NewThings(const nlohmann::json& pacing, bool toOwnOnly) {
    std::vector<double> times;
    if (!toOwnOnly) {
        for (const auto& [name, at] : pacing["unlocks"].items()) {
            times.push_back(at.get<double>());
        }
        for (const auto& item : pacing.value("best_levels", nlohmann::json::array())) {
            times.push_back(item["at"].get<double>());
        }
    }
    for (const char* list : {"talents", "evolutions", "quests"}) {
        for (const auto& item : pacing[list]) {
            times.push_back(item["at"].get<double>());
        }
    }
    for (const auto& at : pacing["boss_kills"]) {
        times.push_back(at.get<double>());
    }
    std::sort(times.begin(), times.end());
    return times;
}

/// The longest stretch of play in the first `window` seconds of play without a new thing.
double LongestPlayGap(const Run& run, const std::vector<double>& times, double window) {
    std::vector<double> played;
    for (double t : times) {
        played.push_back(run.PlayedBy(t));
    }
    return LongestGap(played, std::min(window, run.Played()));
}

void LoadTables() {
    std::ifstream file(std::string(BRICKSTORM_TEST_ASSETS) + "/AllTables.bytes", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    TableDataManager::Parse(bytes);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool folder = !args.empty() && std::filesystem::is_directory(args[0]);
    const size_t files = folder ? 1 : 2;
    bool idle = false;
    std::string versus;
    std::string withoutOffline;
    bool usable = args.size() >= files;
    for (size_t i = files; usable && i < args.size(); ++i) {
        if (args[i] == "--idle") {
            idle = true;
        } else if (args[i] == "--versus" && i + 1 < args.size()) {
            versus = args[++i];
        } else if (args[i] == "--without-offline" && i + 1 < args.size()) {
            withoutOffline = args[++i];
        } else {
            usable = false;
        }
    }
    if (!usable) {
        std::cerr
            << "usage: pacing_check SUMMARY.json PACING.csv [OPTIONS] | pacing_check REPORT_DIR [OPTIONS]\n"
               "options: --idle, --versus ACTIVE_REPORT_DIR, --without-offline REPORT_DIR\n";
        return 2;
    }
    const std::string summaryPath = folder ? RunPaths(args[0]).first : args[0];
    const std::string csvPath = folder ? RunPaths(args[0]).second : args[1];
    Run run;
    Run other;
    Run offline;
    try {
        run = LoadRun(summaryPath, csvPath, folder);
        if (!versus.empty()) {
            other = LoadRun(RunPaths(versus).first, RunPaths(versus).second, true);
        }
        if (!withoutOffline.empty()) {
            offline = LoadRun(RunPaths(withoutOffline).first, RunPaths(withoutOffline).second, true);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    LoadTables();
    std::cout << "player: " << run.archetype << ", " << Time(run.horizon) << " of calendar, "
              << Time(run.Played()) << " played\n";

    // Medals come only from the first profile and from bosses, one each.
    const auto bossRows = TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss);
    int64_t treeCost = 0;
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        treeCost += row->Cost();
    }
    const int64_t medals = Profile().Medals + static_cast<int64_t>(bossRows.size());
    Report(true, treeCost <= medals, "the whole evolution tree within the medals the game gives",
           std::to_string(treeCost) + " needed, " + std::to_string(medals) + " given");

    const double horizon = run.horizon;
    const nlohmann::json& pacing = run.pacing;
    std::vector<double> bossKills = pacing["boss_kills"].get<std::vector<double>>();

    // Amounts stay in range over the whole run: none below 0, and none within a doubling of the
    // top of its type (the level is 32-bit, the rest 64-bit), where it could wrap or be pinned.
    struct Amount {
        const char* name;
        int64_t limit;
    };
    constexpr int64_t WIDE = std::numeric_limits<int64_t>::max();
    const std::array<Amount, 5> amounts = {{{"level", std::numeric_limits<int32_t>::max()},
                                            {"coins", WIDE},
                                            {"gold", WIDE},
                                            {"gems", WIDE},
                                            {"medals", WIDE}}};
    std::array<int64_t, 5> highest{};
    int64_t lowest = 0;
    for (const CsvRow& row : run.rows) {
        for (size_t i = 0; i < amounts.size(); ++i) {
            const int64_t value = row.values.at(i);
            lowest = std::min(lowest, value);
            highest[i] = std::max(highest[i], value);
        }
    }
    bool roomy = true;
    std::string seen = std::to_string(run.rows.size()) + " rows; highest";
    for (size_t i = 0; i < amounts.size(); ++i) {
        roomy = roomy && highest[i] <= amounts[i].limit / 2;
        seen += std::string(i == 0 ? " " : ", ") + amounts[i].name + " " + std::to_string(highest[i]);
    }
    Report(!run.rows.empty(), lowest >= 0 && roomy,
           "no level, coins, gold, gems or medals below 0 or within a doubling of its type's limit", seen);

    if (idle) {
        Report(horizon >= 10 * MINUTE, highest[0] >= 21, "an idle player climbs to a reborn",
               "highest level " + std::to_string(highest[0]));
        return failures > 0 ? 1 : 0;
    }

    // Fights long enough for the boss's abilities to matter: each boss's median length, and how
    // often each of its abilities took effect in its median fight.
    struct WonFights {
        std::vector<double> lengths;
        std::vector<nlohmann::json> fired;
    };
    std::map<int, WonFights> wonByBoss;
    std::vector<double> wonLengths;
    for (const auto& fight : pacing.value("fights", nlohmann::json::array())) {
        if (fight["won"].get<bool>()) {
            WonFights& won = wonByBoss[fight["boss"].get<int>() + 1];
            won.lengths.push_back(fight["seconds"].get<double>());
            won.fired.push_back(fight.value("fired", nlohmann::json::object()));
            wonLengths.push_back(fight["seconds"].get<double>());
        }
    }
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? -1.0 : values[values.size() / 2];
    };
    std::string perBoss;
    for (const auto& [boss, won] : wonByBoss) {
        std::vector<size_t> order(won.lengths.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::sort(order.begin(), order.end(),
                  [&won](size_t a, size_t b) { return won.lengths[a] < won.lengths[b]; });
        const size_t middle = order[order.size() / 2];
        std::string fired;
        for (const auto& [name, times] : won.fired[middle].items()) {
            fired += fmt::format("{}{} {}", fired.empty() ? "" : ", ", name, times.get<int>());
        }
        perBoss += fmt::format("\n  boss {}: {:g} s{}", boss, won.lengths[middle],
                               fired.empty() ? std::string(", no abilities") : " (" + fired + ")");
    }
    // Measured, not yet a goal the tables meet: gold is the gate, and the player summons when its
    // damage would win twice over.
    std::cout << "measure: won boss fights last (to within a look) "
              << (wonLengths.empty()
                      ? std::string("nothing, none won")
                      : fmt::format("median {:g} s against a goal of 20 s; per boss the median "
                                    "fight and how often each ability took effect in it:{}",
                                    median(wonLengths), perBoss))
              << "\n";

    const std::vector<double> news = NewThings(pacing, false);
    const double played = run.Played();
    if (run.archetype == "optimiser" || run.archetype == "active") {
        const double hour = LongestPlayGap(run, news, HOUR);
        Report(played >= HOUR || hour > 10 * MINUTE, hour <= 10 * MINUTE,
               "something new (reborns aside) every 10 minutes in the first hour of play",
               "longest gap " + Time(hour) + " of " + Time(std::min(played, HOUR)));
        const double six = LongestPlayGap(run, news, 6 * HOUR);
        Report(played >= 6 * HOUR || six > 30 * MINUTE, six <= 30 * MINUTE,
               "something new (reborns aside) every 30 minutes in the first 6 hours of play",
               "longest gap " + Time(six) + " of " + Time(std::min(played, 6 * HOUR)));
    }

    const size_t bosses = bossRows.size();
    const double lastBoss = bossKills.size() >= bosses ? bossKills[bosses - 1] : -1.0;
    const size_t evolutionCount =
        TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution).size();
    const double lastEvolution = pacing["evolutions"].size() >= evolutionCount && evolutionCount > 0
                                     ? pacing["evolutions"].back()["at"].get<double>()
                                     : -1.0;
    std::map<int, int> maxLevels;
    for (const TalentTableData* row : TableDataManager::GetRows<TalentTableData>(TableDataSheet::Talent)) {
        maxLevels[row->Entry()] = row->MaxLevel();
    }
    double allTalents = -1.0;
    std::map<int, int> reached;
    for (const auto& talent : pacing["talents"]) {
        reached[talent["talent"].get<int>()] = talent["level"].get<int>();
        if (allTalents < 0.0 && std::all_of(maxLevels.begin(), maxLevels.end(), [&](const auto& max) {
                return reached[max.first] >= max.second;
            })) {
            allTalents = talent["at"].get<double>();
        }
    }
    const std::string bossesSeen = std::to_string(bossKills.size()) + " of " + std::to_string(bosses) +
                                   " beaten, last at " + Time(bossKills.empty() ? -1.0 : bossKills.back());
    const std::string evolutionsSeen =
        std::to_string(pacing["evolutions"].size()) + " of " + std::to_string(evolutionCount) + ", last at " +
        Time(pacing["evolutions"].empty() ? -1.0 : pacing["evolutions"].back()["at"].get<double>());
    /// The last of a kind no sooner than day `day`: failed as soon as it came sooner.
    auto noSooner = [&](double at, double day, const std::string& goal, const std::string& what) {
        Report(at >= 0.0 || horizon >= day * DAY, at < 0.0 || at >= day * DAY, goal, what);
    };

    if (run.archetype == "optimiser") {
        const double upgrade = pacing["unlocks"].value("upgrade", -1.0);
        Report(horizon >= MINUTE || upgrade >= 0.0, upgrade >= 0.0 && upgrade <= MINUTE,
               "upgrade tab within 1 minute", Time(upgrade));
        double goodReborn = -1.0;
        for (const auto& reborn : pacing["reborns"]) {
            if (reborn["gems"].get<int>() > 1 && goodReborn < 0.0) {
                goodReborn = reborn["at"].get<double>();
            }
        }
        Report(horizon >= HOUR || goodReborn >= 0.0, goodReborn >= 0.0 && goodReborn <= HOUR,
               "a reborn worth more than one gem within the first hour", Time(goodReborn));
        noSooner(lastBoss, 7, "last boss no sooner than day 7", bossesSeen);
        noSooner(lastEvolution, 10, "last evolution no sooner than day 10", evolutionsSeen);
        noSooner(allTalents, 14, "every talent at its maximum no sooner than day 14", Time(allTalents));
    }

    if (run.archetype == "active") {
        double firstGood = -1.0;
        for (const auto& reborn : pacing["reborns"]) {
            if (reborn["gems"].get<int>() >= 10) {
                firstGood = run.PlayedBy(reborn["at"].get<double>());
                break;
            }
        }
        Report(played >= HOUR || firstGood >= 0.0, firstGood >= 20 * MINUTE && firstGood <= HOUR,
               "the first reborn worth 10 gems between 20 and 60 minutes of play",
               Time(firstGood) + " of play");
        noSooner(lastBoss, 21, "last boss no sooner than day 21", bossesSeen);
        noSooner(lastEvolution, 28, "last evolution no sooner than day 28", evolutionsSeen);
        noSooner(allTalents, 35, "every talent at its maximum no sooner than day 35", Time(allTalents));
        // Something new to own every week once the last boss may come, to day 90: after the
        // last boss, evolution and talent, and just as much while they are still to come (a
        // player waiting weeks for the next boss sees nothing new either).
        const double from = 21 * DAY;
        if (horizon > from) {
            std::vector<double> owned;
            for (double t : NewThings(pacing, true)) {
                if (t >= from) {
                    owned.push_back(t - from);
                }
            }
            const double gap = LongestGap(owned, std::min(horizon, 90 * DAY) - from);
            Report(horizon >= 90 * DAY || gap > 7 * DAY, gap <= 7 * DAY,
                   "from day 21 to day 90 something new to own every week",
                   "longest gap " + Time(gap) + " from " + Time(from));
        }
        // The best level of a day's runs: day 7 against day 1.
        auto bestOfDay = [&](int day) {
            int64_t best = 0;
            for (const CsvRow& row : run.rows) {
                if (row.seconds > (day - 1) * DAY && row.seconds <= day * DAY) {
                    best = std::max(best, row.values[LEVEL]);
                }
            }
            return best;
        };
        const int64_t firstDay = bestOfDay(1);
        const int64_t seventh = bestOfDay(7);
        Report(horizon >= 7 * DAY, seventh >= 5 * firstDay,
               "the best level of day 7 at least 5 times day 1's",
               std::to_string(seventh) + " against " + std::to_string(firstDay));
        // Levels cleared a minute around hour 6 of play, between reborns: each lasts 60 / that.
        std::vector<double> levelSeconds;
        for (size_t i = 1; i < run.rows.size(); ++i) {
            const CsvRow& a = run.rows[i - 1];
            const CsvRow& b = run.rows[i];
            const double at = run.PlayedBy(b.seconds);
            if (at < 5.5 * HOUR || at > 6.5 * HOUR || b.values[REBIRTHS] != a.values[REBIRTHS] ||
                run.PlayedBy(b.seconds) - run.PlayedBy(a.seconds) > 1.5 * MINUTE) {
                continue;
            }
            const int64_t cleared = b.values[LEVEL] - a.values[LEVEL];
            levelSeconds.push_back(cleared > 0 ? (run.PlayedBy(b.seconds) - run.PlayedBy(a.seconds)) / cleared
                                               : 60.0);
        }
        std::sort(levelSeconds.begin(), levelSeconds.end());
        const double median = levelSeconds.empty() ? -1.0 : levelSeconds[levelSeconds.size() / 2];
        Report(!levelSeconds.empty(), median >= 2.0, "a level at hour 6 of play lasts 2 s or more (median)",
               levelSeconds.empty() ? "no rows there" : std::to_string(median) + " s");
    }

    if (run.archetype == "casual") {
        // Sittings with nothing new: every one in the first 14 days has something, and no two
        // in a row in the first 60.
        size_t emptyEarly = 0;
        size_t inARow = 0;
        size_t worstRow = 0;
        size_t early = 0;
        for (const auto& [from, to] : run.sittings) {
            if (from >= std::min(horizon, 60 * DAY)) {
                break;
            }
            const bool any =
                std::any_of(news.begin(), news.end(), [&](double t) { return t >= from && t <= to; });
            early += from < 14 * DAY ? 1 : 0;
            emptyEarly += !any && from < 14 * DAY ? 1 : 0;
            inARow = any ? 0 : inARow + 1;
            worstRow = std::max(worstRow, inARow);
        }
        Report(!run.sittings.empty(), emptyEarly == 0, "something new in every sitting of the first 14 days",
               std::to_string(emptyEarly) + " without, of " + std::to_string(early));
        Report(!run.sittings.empty(), worstRow < 2,
               "never two sittings in a row without something new to day 60",
               "at most " + std::to_string(worstRow) + " in a row");
        const double day14 = std::min(horizon, 14 * DAY);
        if (!versus.empty()) {
            const CsvRow* mine = run.RowAt(day14);
            const CsvRow* theirs = other.RowAt(day14);
            const bool rows = mine != nullptr && theirs != nullptr;
            const int64_t myBosses = rows ? mine->values[BOSSES] : 0;
            const int64_t theirBosses = rows ? theirs->values[BOSSES] : 0;
            const int64_t myTalents = rows ? mine->values[TALENT_LEVELS] : 0;
            const int64_t theirTalents = rows ? theirs->values[TALENT_LEVELS] : 0;
            Report(rows && horizon >= 14 * DAY && other.horizon >= day14,
                   100 * myBosses >= 35 * theirBosses && 100 * myTalents >= 35 * theirTalents,
                   "at " + Time(day14) + " at least 35 % of the active player's bosses and talent levels",
                   fmt::format("bosses {} against {}, talent levels {} against {}", myBosses, theirBosses,
                               myTalents, theirTalents));
        }
        if (!withoutOffline.empty()) {
            const int64_t with = run.Owned(day14);
            const int64_t without = offline.Owned(day14);
            Report(horizon >= 14 * DAY && offline.horizon >= day14 && with > 0, 100 * without <= 80 * with,
                   "without offline earnings at least 20 % behind at " + Time(day14),
                   fmt::format("bosses, talent levels and evolutions {} without, {} with", without, with));
        }
    }
    return failures > 0 ? 1 : 0;
}
