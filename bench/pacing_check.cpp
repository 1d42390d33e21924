// Checks an autoplay run's summary and pacing.csv against the pacing the game aims for, as far as
// the run is long enough to tell. Usage: pacing_check SUMMARY.json PACING.csv [--idle], or
// pacing_check REPORT_DIR [--idle] for what a run (still going, or stopped) has written to its
// --report folder so far, up to its last row.
// Prints one line per goal (ok, FAIL, or skip when the run is too short) and exits 1 on a FAIL.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/BossTableData.h"
#include "core/EvolutionTableData.h"
#include "core/Profile.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"

namespace {

constexpr double MINUTE = 60.0;
constexpr double HOUR = 3600.0;
constexpr double DAY = 86400.0;

int failures = 0;

void Report(bool checkable, bool ok, const std::string& goal, const std::string& seen) {
    if (!checkable) {
        std::cout << "skip: " << goal << " (run too short; " << seen << ")\n";
        return;
    }
    std::cout << (ok ? "ok:   " : "FAIL: ") << goal << " (" << seen << ")\n";
    failures += ok ? 0 : 1;
}

std::string Time(double seconds) {
    std::ostringstream text;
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
    times.push_back(until);
    std::sort(times.begin(), times.end());
    double last = 0.0;
    double gap = 0.0;
    for (double t : times) {
        if (t > until) {
            break;
        }
        gap = std::max(gap, t - last);
        last = t;
    }
    return gap;
}

/// The time of the last row of a pacing.csv, 0 when it has none.
double LastRowSeconds(const std::string& csvPath) {
    std::ifstream csv(csvPath);
    std::string line;
    std::string last;
    std::getline(csv, line);
    while (std::getline(csv, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last.empty() ? 0.0 : std::stod(last.substr(0, last.find(','))) * MINUTE;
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
    if (args.size() < files || args.size() > files + 1 || (args.size() == files + 1 && args[files] != "--idle")) {
        std::cerr << "usage: pacing_check SUMMARY.json PACING.csv [--idle] | pacing_check REPORT_DIR [--idle]\n";
        return 2;
    }
    const bool idle = args.size() == files + 1;
    const std::string summaryPath = folder ? (std::filesystem::path(args[0]) / "pacing.json").string() : args[0];
    const std::string csvPath = folder ? (std::filesystem::path(args[0]) / "pacing.csv").string() : args[1];
    std::ifstream summaryFile(summaryPath);
    nlohmann::json summary = nlohmann::json::parse(summaryFile, nullptr, false);
    if (folder && summary.is_object() && summary.contains("boss_kills")) {
        // A report folder's pacing.json is the summary's pacing member; the rows tell how far it goes.
        summary = {{"seconds", LastRowSeconds(csvPath)}, {"pacing", summary}};
    }
    if (summary.is_discarded() || !summary.contains("pacing") || !summary.contains("seconds")) {
        std::cerr << summaryPath << ": not the summary of an autoplay run\n";
        return 2;
    }
    LoadTables();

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

    const double horizon = summary["seconds"].get<double>();
    const nlohmann::json& pacing = summary["pacing"];

    std::vector<double> events;
    for (const auto& [name, at] : pacing["unlocks"].items()) {
        events.push_back(at.get<double>());
    }
    for (const char* list : {"reborns", "talents", "evolutions", "quests"}) {
        for (const auto& item : pacing[list]) {
            events.push_back(item["at"].get<double>());
        }
    }
    std::vector<double> bossKills = pacing["boss_kills"].get<std::vector<double>>();
    events.insert(events.end(), bossKills.begin(), bossKills.end());

    // Amounts stay in range over the whole run: none below 0, and none within a doubling of the
    // top of its type (the level is 32-bit, the rest 64-bit), where it could wrap or be pinned.
    std::ifstream csv(csvPath);
    std::string line;
    std::getline(csv, line);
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
    int32_t rows = 0;
    for (; std::getline(csv, line); ++rows) {
        std::istringstream fields(line);
        std::string field;
        std::vector<std::string> values;
        while (std::getline(fields, field, ',')) {
            values.push_back(field);
        }
        for (size_t i = 0; i < amounts.size(); ++i) {
            const int64_t value = std::stoll(values.at(i + 1));
            lowest = std::min(lowest, value);
            highest[i] = std::max(highest[i], value);
        }
    }
    bool roomy = true;
    std::string seen = std::to_string(rows) + " rows; highest";
    for (size_t i = 0; i < amounts.size(); ++i) {
        roomy = roomy && highest[i] <= amounts[i].limit / 2;
        seen += std::string(i == 0 ? " " : ", ") + amounts[i].name + " " + std::to_string(highest[i]);
    }
    Report(rows > 0, lowest >= 0 && roomy,
           "no level, coins, gold, gems or medals below 0 or within a doubling of its type's limit", seen);

    if (idle) {
        Report(horizon >= 10 * MINUTE, highest[0] >= 21, "an idle player climbs to a reborn",
               "highest level " + std::to_string(highest[0]));
        return failures > 0 ? 1 : 0;
    }

    const double upgrade = pacing["unlocks"].value("upgrade", -1.0);
    Report(horizon >= MINUTE || upgrade >= 0.0, upgrade >= 0.0 && upgrade <= MINUTE,
           "upgrade tab within 1 minute", Time(upgrade));

    const double first = LongestGap(events, std::min(horizon, 6 * HOUR));
    Report(true, first <= 10 * MINUTE, "something new every 10 minutes in the first 6 hours",
           "longest gap " + Time(first) + " of " + Time(std::min(horizon, 6 * HOUR)));
    if (horizon > 6 * HOUR) {
        const double weeks = LongestGap(events, std::min(horizon, 14 * DAY));
        Report(true, weeks <= 2 * HOUR, "something new every 2 hours in the first 2 weeks",
               "longest gap " + Time(weeks) + " of " + Time(std::min(horizon, 14 * DAY)));
    }

    double goodReborn = -1.0;
    for (const auto& reborn : pacing["reborns"]) {
        if (reborn["gems"].get<int>() > 1 && goodReborn < 0.0) {
            goodReborn = reborn["at"].get<double>();
        }
    }
    Report(horizon >= HOUR || goodReborn >= 0.0, goodReborn >= 0.0 && goodReborn <= HOUR,
           "a reborn worth more than one gem within the first hour", Time(goodReborn));

    const size_t bosses = TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss).size();
    const double lastBoss = bossKills.size() >= bosses ? bossKills[bosses - 1] : -1.0;
    Report(lastBoss >= 0.0 || horizon >= 7 * DAY, lastBoss < 0.0 || lastBoss >= 7 * DAY,
           "last boss no sooner than day 7",
           std::to_string(bossKills.size()) + " of " + std::to_string(bosses) + " beaten, last at " +
               Time(bossKills.empty() ? -1.0 : bossKills.back()));

    const size_t evolutionCount =
        TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution).size();
    const double lastEvolution = pacing["evolutions"].size() >= evolutionCount && evolutionCount > 0
                                     ? pacing["evolutions"].back()["at"].get<double>()
                                     : -1.0;
    Report(lastEvolution >= 0.0 || horizon >= 10 * DAY, lastEvolution < 0.0 || lastEvolution >= 10 * DAY,
           "last evolution no sooner than day 10",
           std::to_string(pacing["evolutions"].size()) + " of " + std::to_string(evolutionCount) +
               ", last at " +
               Time(pacing["evolutions"].empty() ? -1.0 : pacing["evolutions"].back()["at"].get<double>()));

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
    Report(allTalents >= 0.0 || horizon >= 14 * DAY, allTalents < 0.0 || allTalents >= 14 * DAY,
           "every talent at its maximum no sooner than day 14", Time(allTalents));
    return failures > 0 ? 1 : 0;
}
