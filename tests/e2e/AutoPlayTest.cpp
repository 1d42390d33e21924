// The simulated player run as the game binary: the same seed replays the same report.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WindowHarness.h"

namespace fs = std::filesystem;

namespace {

class AutoPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("brickstorm-autoplay-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a run that died before TearDown is
        // cleared first; an old save in it would change the result.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    /// The summary line of a seeded autoplay run into its own save and report folder.
    nlohmann::json Run(const std::string& name, const std::string& extra = "") const {
        const fs::path folder = _dir / name;
        fs::create_directories(folder);
        const std::string line =
            e2e::Shell(e2e::GameBinary() + " sim --autoplay --seed 5 --seconds 240 --save " +
                       (folder / "save.db").string() + " --report " + (folder / "report").string() + " " +
                       extra + " 2>/dev/null");
        return nlohmann::json::parse(line);
    }
    /// The summary of a seeded autoplay run in a save of its own, reporting to folder; with
    /// seconds 0, extra gives them.
    static nlohmann::json Sim(const fs::path& folder, int seconds, const std::string& extra = "") {
        const std::string line =
            e2e::Shell(e2e::GameBinary() + " sim --autoplay --seed 5" +
                       (seconds > 0 ? " --seconds " + std::to_string(seconds) : std::string()) +
                       " --report " + folder.string() + " " + extra + " 2>/dev/null");
        nlohmann::json summary = nlohmann::json::parse(line);
        summary.erase("wall_seconds");
        return summary;
    }
    /// The minute column of a pacing.csv, to the nearest minute (the sim's clock is a tick late).
    static std::vector<long> Minutes(const std::string& csv) {
        std::istringstream lines(csv);
        std::string line;
        std::getline(lines, line);
        std::vector<long> minutes;
        while (std::getline(lines, line)) {
            minutes.push_back(std::lround(std::stod(line.substr(0, line.find(',')))));
        }
        return minutes;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path _dir;
};

TEST_F(AutoPlayTest, ASeededRunTwiceGivesTheSameReport) {
    nlohmann::json first = Run("first");
    nlohmann::json second = Run("second");
    // Real elapsed time differs from run to run, so it is taken out before the summaries are
    // compared.
    first.erase("wall_seconds");
    second.erase("wall_seconds");
    EXPECT_EQ(first, second);
    const std::string csv = Read(_dir / "first" / "report" / "pacing.csv");
    EXPECT_EQ(csv, Read(_dir / "second" / "report" / "pacing.csv"));
    // One header line and four rows for the 240 simulated seconds.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 4) << csv;
    EXPECT_TRUE(fs::exists(_dir / "first" / "report" / "pacing.png"));

    // The player played: it bought balls, which opened the upgrade tab.
    EXPECT_GT(first["balls"].get<int>(), 0);
    EXPECT_TRUE(first["pacing"]["unlocks"].contains("upgrade")) << first.dump();
}

TEST_F(AutoPlayTest, AnIdlePlayerStillClimbsOnItsBallsAlone) {
    // Past level 20, where reborns start paying, with no tap after the first-play ones.
    // With a video every 45 s, the cadence this climb was measured at; at the game's own
    // (one every 5 minutes) the first comes after the run.
    Run("idle", "--taps-per-second 0 --video-ready-seconds 30 --videos-per-day 0");
    std::istringstream csv(Read(_dir / "idle" / "report" / "pacing.csv"));
    std::string line;
    std::getline(csv, line);
    int highest = 0;
    while (std::getline(csv, line)) {
        const size_t comma = line.find(',');
        highest = std::max(highest, std::stoi(line.substr(comma + 1)));
    }
    EXPECT_GT(highest, 20);
}

TEST_F(AutoPlayTest, PlayerOptionsNeedTheAutoplayerAndTapsStayInRange) {
    const fs::path log = _dir / "out.txt";
    const std::string save = (_dir / "save.db").string();
    for (const auto& args :
         {std::vector<std::string>{"sim", "--save", save, "--seconds", "1", "--report", _dir.string()},
          std::vector<std::string>{"sim", "--save", save, "--seconds", "1", "--taps-per-second", "2"},
          std::vector<std::string>{"sim", "--save", save, "--autoplay", "--seconds", "1", "--taps-per-second",
                                   "-1"},
          std::vector<std::string>{"sim", "--save", save, "--autoplay", "--seconds", "1", "--taps-per-second",
                                   "99"}}) {
        EXPECT_NE(e2e::RunGame(args, log), 0) << args.back();
        const std::string text = Read(log);
        EXPECT_TRUE(text.find("--autoplay") != std::string::npos ||
                    text.find("--taps-per-second") != std::string::npos)
            << text;
    }
    // A negative seed would drive the game's generator out of range.
    EXPECT_NE(e2e::RunGame({"sim", "--autoplay", "--seed", "-5", "--seconds", "1"}, log), 0);
    EXPECT_NE(Read(log).find("--seed"), std::string::npos) << Read(log);
}

TEST_F(AutoPlayTest, WithoutASaveThePlayerStartsANewGameAndLeavesNoSaveBehind) {
    const fs::path scratch = _dir / "tmp";
    fs::create_directories(scratch);
    const std::string line = e2e::Shell("TMPDIR=" + scratch.string() + " " + e2e::GameBinary() +
                                        " sim --autoplay --seed 5 --seconds 60 2>/dev/null");
    nlohmann::json summary = nlohmann::json::parse(line);
    EXPECT_GT(summary["saves"].get<int>(), 0);
    EXPECT_EQ(summary["save_failures"].get<int>(), 0);
    EXPECT_GT(summary["balls"].get<int>(), 0);
    EXPECT_TRUE(fs::is_empty(scratch));

    // A scripted or bare run still has to name the save it plays on.
    const fs::path log = _dir / "out.txt";
    EXPECT_NE(e2e::RunGame({"sim", "--seconds", "1"}, log), 0);
    EXPECT_NE(Read(log).find("--save is required"), std::string::npos) << Read(log);
}

TEST_F(AutoPlayTest, AStoppedRunGoesOnFromItsCheckpointWithEveryMinuteInItsReport) {
    // Stopped after the quest, talent and evolution pages opened, so the reopened game's pages
    // must be found and set up again for the player to go on using them.
    // A video every 45 s, as when this was written: the pages open before the stop.
    const std::string cadence = "--video-ready-seconds 30 --videos-per-day 0";
    const nlohmann::json whole = Sim(_dir / "whole", 600, cadence);
    Sim(_dir / "stopped", 300, cadence);
    fs::copy(_dir / "stopped", _dir / "again", fs::copy_options::recursive);
    const nlohmann::json resumed = Sim(_dir / "stopped", 600, cadence + " --resume");

    EXPECT_EQ(resumed["resumed_at"], 300.0);
    EXPECT_EQ(resumed["ticks"], whole["ticks"]);
    // Up to the stop it is the same run; after it one row a minute goes on, none doubled.
    const std::string wholeCsv = Read(_dir / "whole" / "pacing.csv");
    const std::string resumedCsv = Read(_dir / "stopped" / "pacing.csv");
    EXPECT_EQ(Minutes(resumedCsv), (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << resumedCsv;
    // The header and the rows of minutes 1-4 (the 5th is taken a tick after the stop).
    size_t fourRows = 0;
    for (int line = 0; line < 5; ++line) {
        fourRows = wholeCsv.find('\n', fourRows) + 1;
    }
    EXPECT_EQ(resumedCsv.substr(0, fourRows), wholeCsv.substr(0, fourRows));
    for (const auto& [name, at] : whole["pacing"]["unlocks"].items()) {
        EXPECT_EQ(resumed["pacing"]["unlocks"][name], at) << name;
    }
    auto countAfterStop = [](const nlohmann::json& list) {
        return std::count_if(list.begin(), list.end(),
                             [](const nlohmann::json& item) { return item["at"] > 300.0; });
    };
    EXPECT_GT(countAfterStop(whole["pacing"]["quests"]), 0);
    EXPECT_GT(countAfterStop(resumed["pacing"]["quests"]), 0) << resumed.dump();
    EXPECT_GT(countAfterStop(resumed["pacing"]["talents"]), 0) << resumed.dump();

    // The same checkpoint goes on the same way.
    EXPECT_EQ(Sim(_dir / "again", 600, cadence + " --resume"), resumed);
    EXPECT_EQ(Read(_dir / "again" / "pacing.csv"), resumedCsv);
}

TEST_F(AutoPlayTest, AResumeIsRefusedUnlessItGoesOnWithTheSameRunAndLeavesTheCheckpointAlone) {
    const fs::path report = _dir / "report";
    Sim(report, 120);
    const fs::path file = report / "checkpoint.json";
    const std::string good = Read(file);
    auto edited = [&](const char* pointer, const nlohmann::json& value) {
        nlohmann::json checkpoint = nlohmann::json::parse(good);
        checkpoint[nlohmann::json::json_pointer(pointer)] = value;
        return checkpoint.dump();
    };
    const struct {
        std::string checkpoint;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {good, {"--seed", "6", "--seconds", "240"}, "the run was started with --seed 5, not --seed 6"},
        {good,
         {"--seed", "5", "--seconds", "240", "--taps-per-second", "0"},
         "the run was started with --taps-per-second 1, not 0"},
        {good, {"--seed", "5", "--seconds", "120"}, "the run already reached 120 s; give --seconds past it"},
        {edited("/profile/BossIndex", 999), {"--seed", "5", "--seconds", "240"}, "profile: BossIndex: 999"},
        {edited("/player/next_decision", "soon"),
         {"--seed", "5", "--seconds", "240"},
         "player.next_decision: not a number"},
        {edited("/player/report/rows", 3),
         {"--seed", "5", "--seconds", "240"},
         "player.report.rows: not an array"},
        {edited("/player/next_sample", 0.0),
         {"--seed", "5", "--seconds", "240"},
         "player.next_sample: not a number in 119.96..180"},
        {edited("/player/report/seen/rebirths", 100),
         {"--seed", "5", "--seconds", "240"},
         "player.report.seen.rebirths: not an integer in 0..0"},
        {edited("/profile/Timestamp", 1),
         {"--seed", "5", "--seconds", "240"},
         "profile: Timestamp: 1 is not the checkpoint's clock"},
        {good,
         {"--seed", "5", "--seconds", "240", "--physics", "box2d"},
         "the run was started with other --physics"},
    };
    const fs::path log = _dir / "out.txt";
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.checkpoint;
        std::vector<std::string> args{"sim", "--autoplay", "--report", report.string(), "--resume"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_NE(e2e::RunGame(args, log), 0) << c.message;
        EXPECT_NE(Read(log).find(file.string() + ": " + c.message), std::string::npos) << Read(log);
        EXPECT_EQ(Read(file), c.checkpoint) << c.message;
    }

    // Nothing to go on from.
    EXPECT_NE(
        e2e::RunGame(
            {"sim", "--autoplay", "--seconds", "240", "--report", (_dir / "none").string(), "--resume"}, log),
        0);
    EXPECT_NE(Read(log).find("no checkpoint to resume from"), std::string::npos) << Read(log);
}

TEST_F(AutoPlayTest, AScheduledPlayerPlaysItsSittingsAndStartsTheGameAgainBetweenThem) {
    // Two 3-minute sittings 5 hours apart, in a 14-hour calendar that starts at midnight.
    const std::string schedule = "--player casual --sittings 08:00,13:00 --sitting-minutes 3 --seconds 50400";
    const nlohmann::json first = Sim(_dir / "first", 0, schedule);
    EXPECT_EQ(first["seconds"], 50400.0);
    EXPECT_EQ(first["played_seconds"], 360.0);
    EXPECT_EQ(first["sittings"], 2);
    const nlohmann::json& pacing = first["pacing"];
    EXPECT_EQ(pacing["player"]["archetype"], "casual");
    EXPECT_EQ(pacing["player"]["sittings"], (nlohmann::json{"08:00", "13:00"}));
    EXPECT_EQ(pacing["sittings"], (nlohmann::json{{28800.0, 28980.0}, {46800.0, 46980.0}})) << pacing.dump();
    // Everything new happened while the player was there, the second sitting's pages included.
    int second = 0;
    for (const char* list : {"talents", "quests", "reborns"}) {
        for (const auto& item : pacing[list]) {
            const double at = item["at"].get<double>();
            EXPECT_TRUE((at >= 28800.0 && at <= 28980.0) || (at >= 46800.0 && at <= 46980.0)) << at;
            second += at >= 46800.0 ? 1 : 0;
        }
    }
    for (const auto& [name, at] : pacing["unlocks"].items()) {
        EXPECT_LE(at.get<double>(), 46980.0) << name;
    }
    EXPECT_GT(second, 0) << pacing.dump();

    // Deterministic for its seed; and the 5 hours away paid through the next start's popup,
    // which a run without offline earnings never sees.
    EXPECT_EQ(Sim(_dir / "again", 0, schedule), first);
    const nlohmann::json away = Sim(_dir / "away", 0, schedule + " --no-offline-earnings");
    EXPECT_EQ(away["pacing"]["sittings"], pacing["sittings"]);
    EXPECT_NE(away, first);
    // The coins of the absence bought balls: the second sitting climbed further with them.
    EXPECT_LT(away["level"].get<int>(), first["level"].get<int>());
}

TEST_F(AutoPlayTest, ASchedulesFlagsAreRefusedWithOneLineNamingThem) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--player", "speedrunner"}, "--player"},
        {{"--player", "active", "--sittings", "25:00"},
         "--sittings, --sitting-minutes: '25:00' is not a time"},
        {{"--player", "active", "--sitting-minutes", "700"},
         "the sitting at 19:00 starts before the one before it"},
        {{"--sittings", "00:30,23:00", "--sitting-minutes", "120"}, "runs into the next day's first"},
        {{"--player", "casual", "--sittings", "08:00,08:10"}, "starts before the one before it ends"},
        {{"--sittings", "08:00"}, "the optimiser's sittings need --sitting-minutes"},
        {{"--reborn", "every"}, "--reborn every needs --reborn-every"},
        {{"--reborn", "double", "--reborn-every", "15"}, "--reborn double and --reborn-every disagree"},
        {{"--videos-per-day", "-1"}, "--videos-per-day"},
        {{"--player", "casual", "--report", (_dir / "r").string(), "--resume"}, "keeps no checkpoint"},
    };
    const fs::path log = _dir / "out.txt";
    for (const auto& c : cases) {
        std::vector<std::string> args{"sim", "--autoplay", "--seconds", "60"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_NE(e2e::RunGame(args, log), 0) << c.message;
        EXPECT_NE(Read(log).find(c.message), std::string::npos) << Read(log);
    }
}

}  // namespace
