/*
 * Exercises writing a simulation checkpoint to a folder and loading it back. Write goes through a
 * temporary file named after the checkpoint plus ".new", and the tests hold it to two promises: a
 * failed write leaves the previous checkpoint loadable, and no partial temporary file stays
 * behind. Load reports trouble as std::runtime_error, with a message that starts with the file's
 * path and then names the offending member. The fixture gives each test an empty place on disk, a
 * filled sample and helpers to plant a text and collect the refusal.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "autoplay/SimCheckpoint.h"

namespace fs = std::filesystem;

namespace {

class SimCheckpointTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder. The
        // folder is removed and not created again, so the first Write of a test also has to make
        // it.
        _dir = fs::temp_directory_path() / ("brickstorm-checkpoint-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    static SimCheckpoint Sample() {
        SimCheckpoint checkpoint;
        checkpoint.Tick = 30'000;
        checkpoint.ClockTicks = 639'000'000'000'000'000;
        checkpoint.Random = 12'345;
        checkpoint.Seed = 7;
        checkpoint.TapsPerSecond = 0.5;
        checkpoint.Physics = PhysicsBackend::Box2D;
        checkpoint.ProfileText = R"({"Level":12})";
        checkpoint.OptionsText = R"({"Language":1})";
        checkpoint.Player = nlohmann::ordered_json::parse(R"({"next_decision":600.0})");
        return checkpoint;
    }

    /// The message of loading the folder, which must fail.
    std::string Refusal() const {
        try {
            SimCheckpoint::Load(_dir);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        // Returned when Load unexpectedly succeeds. It matches none of the expected messages, so
        // the comparison fails and shows what happened.
        return "no error";
    }

    void WriteText(const std::string& text) const {
        fs::create_directories(_dir);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // Load opens the file. Opening it also truncates what an earlier case wrote.
        std::ofstream(_dir / SimCheckpoint::FILE_NAME) << text;
    }

    fs::path _dir;
};

TEST_F(SimCheckpointTest, WhatIsWrittenLoadsBackAndReplacesTheOldOne) {
    SimCheckpoint first = Sample();
    first.Write(_dir);
    SimCheckpoint second = Sample();
    second.Tick = 60'000;
    // The first checkpoint carried seed 7. Finding no seed after loading shows both that an absent
    // seed survives the round trip and that nothing of the old file is left.
    second.Seed.reset();
    second.Write(_dir);
    EXPECT_FALSE(fs::exists(_dir / (std::string(SimCheckpoint::FILE_NAME) + ".new")));

    const SimCheckpoint loaded = SimCheckpoint::Load(_dir);
    EXPECT_EQ(loaded.Tick, 60'000);
    EXPECT_EQ(loaded.ClockTicks, second.ClockTicks);
    EXPECT_EQ(loaded.Random, 12'345);
    EXPECT_FALSE(loaded.Seed.has_value());
    EXPECT_EQ(loaded.TapsPerSecond, 0.5);
    EXPECT_EQ(loaded.Physics, PhysicsBackend::Box2D);
    // Compared as parsed JSON because the profile's spacing may change on its way through the
    // file; the content may not.
    EXPECT_EQ(nlohmann::ordered_json::parse(loaded.ProfileText),
              nlohmann::ordered_json::parse(second.ProfileText));
    EXPECT_EQ(loaded.Player, second.Player);
    EXPECT_EQ(loaded.Where, (_dir / SimCheckpoint::FILE_NAME).string());
}

TEST_F(SimCheckpointTest, AWriteThatCannotBeMadeSaysSoAndKeepsTheLastCheckpoint) {
    Sample().Write(_dir);
    // A folder where the temporary file goes: the new checkpoint cannot be written.
    const fs::path temporary = _dir / (std::string(SimCheckpoint::FILE_NAME) + ".new");
    fs::create_directories(temporary);
    SimCheckpoint later = Sample();
    later.Tick = 90'000;
    try {
        later.Write(_dir);
        FAIL() << "the write was not refused";
    } catch (const std::runtime_error& e) {
        // The message names the temporary path, the one that could not be opened, followed by the
        // system's own reason.
        EXPECT_EQ(std::string(e.what()), temporary.string() + ": cannot be written: Is a directory");
    }
    EXPECT_EQ(SimCheckpoint::Load(_dir).Tick, 30'000);
}

TEST_F(SimCheckpointTest, AWriteCutShortLeavesNoPartialFileBehind) {
    Sample().Write(_dir);
    SimCheckpoint later = Sample();
    later.Tick = 90'000;
    // With 256 KiB of padding the file is far larger than the 64 KiB limit set below, so the
    // temporary file can be opened and the failure comes while its content is being written.
    later.Player["padding"] = std::string(256 * 1024, 'p');
    // A limit on the size of files stands in for a disk that fills up during the write.
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write returns an error that Write can turn into an exception.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // The soft limit alone is lowered. The hard limit stays as it was, so the process may raise
    // the soft one again afterwards.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The message is kept and judged after the limit and the signal handler are back in place.
    // Both apply to the whole process and would otherwise affect the checks below and later tests.
    std::string message;
    try {
        later.Write(_dir);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_NE(message.find("cannot be written"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(_dir / (std::string(SimCheckpoint::FILE_NAME) + ".new")));
    EXPECT_EQ(SimCheckpoint::Load(_dir).Tick, 30'000);
}

TEST_F(SimCheckpointTest, AFileNestedTooDeepIsRefusedBeforeItIsParsed) {
    constexpr size_t DEPTH = 1'000'000;
    // The brackets balance and the text is valid JSON, so depth is the one reason to refuse it
    // here.
    WriteText(R"({"player":)" + std::string(DEPTH, '[') + std::string(DEPTH, ']') + R"(,"version":1})");
    EXPECT_EQ(Refusal(),
              (_dir / SimCheckpoint::FILE_NAME).string() + ": nests arrays or objects deeper than 64 levels");
}

TEST_F(SimCheckpointTest, AFileThatIsNotACheckpointOfThisGameIsRefusedNamingWhatIsWrong) {
    const std::string file = (_dir / SimCheckpoint::FILE_NAME).string();
    // SetUp removed the folder, so this is the case of a checkpoint that was never written.
    EXPECT_EQ(Refusal(), file + ": no checkpoint to resume from");

    WriteText("{\"version\": 1, \"tick\": ");
    EXPECT_EQ(Refusal(), file + ": not a JSON object");

    // Replaces the truncated text with a valid checkpoint. Its parsed form is the base for the
    // cases below, which change one member at a time so that the refusal can be traced to that
    // member.
    Sample().Write(_dir);
    std::ifstream in(file);
    const nlohmann::ordered_json good = nlohmann::ordered_json::parse(in);
    const struct {
        const char* member;
        nlohmann::ordered_json value;
        const char* message;
    } cases[] = {
        {"version", 2, "version: not 1, the version this game writes"},
        {"tick", -1, "tick: not an integer in 0..9223372036854775807"},
        {"random", "x", "random: not an integer in 0..2147483647"},
        {"seed", -1, "seed: not an integer in 0..2147483647"},
        {"taps_per_second", -1.0, "taps_per_second: not a number in 0.."},
        {"physics", "fast", "physics: 'fast' is not field or box2d"},
        {"profile", "Level 12", "profile: not an object"},
    };
    for (const auto& c : cases) {
        nlohmann::ordered_json bad = good;
        bad[c.member] = c.value;
        WriteText(bad.dump());
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a prefix test. It lets a message go on after the expected part, as the
        // open-ended range for taps_per_second does.
        EXPECT_EQ(Refusal().rfind(file + ": " + c.message, 0), 0u) << Refusal();
    }
    // A member that is absent has its own message, distinct from one with a wrong value.
    nlohmann::ordered_json missing = good;
    missing.erase("player");
    WriteText(missing.dump());
    EXPECT_EQ(Refusal(), file + ": player: missing");
}

}  // namespace
