// The simulated player run as the game binary: the same seed replays the same report.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "WindowHarness.h"

namespace fs = std::filesystem;

namespace {

class AutoPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("brickstorm-autoplay-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    first.erase("wall_seconds");
    second.erase("wall_seconds");
    EXPECT_EQ(first, second);
    const std::string csv = Read(_dir / "first" / "report" / "pacing.csv");
    EXPECT_EQ(csv, Read(_dir / "second" / "report" / "pacing.csv"));
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 4) << csv;
    EXPECT_TRUE(fs::exists(_dir / "first" / "report" / "pacing.png"));

    // The player played: it bought balls, which opened the upgrade tab.
    EXPECT_GT(first["balls"].get<int>(), 0);
    EXPECT_TRUE(first["pacing"]["unlocks"].contains("upgrade")) << first.dump();
}

TEST_F(AutoPlayTest, AnIdlePlayerStillClimbsOnItsBallsAlone) {
    // Past level 20, where reborns start paying, with no tap after the first-play ones.
    Run("idle", "--taps-per-second 0");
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

}  // namespace
