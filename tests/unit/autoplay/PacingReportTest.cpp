/*
 * Feeds a report a made-up run through changes to one profile and checks what it derives: events,
 * the longest gap, the CSV rows and the written files. Observe compares the profile with what the
 * report saw before and turns differences into events, while Sample adds a row to the table. The
 * second half saves a report's state and restores it, which needs a profile matching that state.
 * SmallRun and SmallRunEnd therefore have to be changed together.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "autoplay/PacingReport.h"
#include "core/CounterKey.h"
#include "core/FeatureMask.h"
#include "core/Profile.h"
#include "util/JsonReader.h"

namespace {

/// A run of a few minutes, told through the profile the report observes.
PacingReport SmallRun() {
    PacingReport report;
    Profile profile;
    // The first look is at an untouched profile and yields no event; later looks are measured
    // against it.
    report.Observe(0.0, profile);
    profile.UnlockFeature(FeatureMask::Ball1);
    report.Observe(3.0, profile);
    profile.UnlockFeature(FeatureMask::Upgrade | FeatureMask::Ball2);
    profile.Level = 25;
    report.Observe(40.0, profile);
    // Sampled before the gems are set to 4, so the first CSV row still shows the 5 a new profile
    // starts with.
    report.Sample(60.0, profile);
    profile.SetTalentLevel(1003, 2);
    profile.Gems = 4;
    // Observed just before the reborn at the same time, so the report knows the gems held then: 7
    // after less 4 before gives the 3 gained.
    report.Observe(200.0, profile);
    profile.Counters[CounterKey::REBORN_COUNT] = 1;
    profile.Gems = 7;
    profile.Level = 1;
    report.Observe(200.0, profile);
    profile.BossIndex = 1;
    profile.SetEvolutionValue(3001, 1);
    profile.GetAchieve(11).Received = true;
    report.Observe(900.0, profile);
    report.Sample(960.0, profile);
    return report;
}

TEST(PacingReportTest, EveryChangeBecomesOneEventAtItsTime) {
    const nlohmann::ordered_json summary = SmallRun().Summary(1000.0);
    EXPECT_EQ(summary["unlocks"],
              nlohmann::ordered_json::parse(R"({"ball1":3.0,"ball2":40.0,"upgrade":40.0})"));
    // The reborn's gems are those between the observations on either side of it.
    EXPECT_EQ(summary["reborns"], nlohmann::ordered_json::parse(R"([{"at":200.0,"gems":3}])"));
    EXPECT_EQ(summary["boss_kills"], nlohmann::ordered_json::parse("[900.0]"));
    // Two levels bought at once are two talent levels.
    EXPECT_EQ(summary["talents"],
              nlohmann::ordered_json::parse(
                  R"([{"talent":1003,"level":1,"at":200.0},{"talent":1003,"level":2,"at":200.0}])"));
    EXPECT_EQ(summary["evolutions"], nlohmann::ordered_json::parse(R"([{"evolution":3001,"at":900.0}])"));
    EXPECT_EQ(summary["quests"], nlohmann::ordered_json::parse(R"([{"achievement":11,"at":900.0}])"));
    // Level 25 passed the round numbers 10 and 20; the reborn to level 1 is no new best.
    EXPECT_EQ(summary["best_levels"],
              nlohmann::ordered_json::parse(R"([{"level":10,"at":40.0},{"level":20,"at":40.0}])"));
}

TEST(PacingReportTest, OnlyRoundLevelsAreNews) {
    // Round means 1, 2 or 5 times a power of ten, from 10 up. 2000000000 is the last one an
    // int32_t holds, so the search for the next must not overflow at 2147483647.
    for (int32_t level : {10, 20, 50, 100, 200, 500, 1000, 2000000000}) {
        EXPECT_TRUE(PacingReport::RoundLevel(level)) << level;
    }
    for (int32_t level : {1, 5, 15, 30, 99, 250, 1001, 2147483647}) {
        EXPECT_FALSE(PacingReport::RoundLevel(level)) << level;
    }
}

TEST(PacingReportTest, TheLongestGapCountsFromTheStartToTheEndOfTheRun) {
    const PacingReport report = SmallRun();
    // Events fall at 3, 40, 200 and 900, which makes the gaps 3, 37, 160, 700 and, up to the end
    // at 1000, 100. Samples don't count: with an end at 5000 the gap starts at 900, not at the
    // sample at 960.
    EXPECT_EQ(report.Summary(1000.0)["longest_gap"],
              nlohmann::ordered_json::parse(R"({"seconds":700.0,"from":200.0,"to":900.0})"));
    // A long quiet end is the longest gap.
    EXPECT_EQ(report.Summary(5000.0)["longest_gap"]["from"], 900.0);
    // Nothing happened at all: the whole run.
    PacingReport quiet;
    quiet.Observe(0.0, Profile());
    EXPECT_EQ(quiet.Summary(300.0)["longest_gap"]["seconds"], 300.0);
}

TEST(PacingReportTest, CsvHasOneRowPerSampleWithTheBallsByKindAndTheFeatureNames) {
    std::ostringstream csv;
    SmallRun().WriteCsv(csv);
    std::istringstream lines(csv.str());
    std::string header, first, second, extra;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    // A third row would be an error: two samples were taken, however many events there were.
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_EQ(header,
              "minute,level,coins,gold,gems,medals,balls_1001,balls_1002,balls_1003,balls_1004,balls_1005,"
              "balls_1006,rebirths,bosses_beaten,talent_levels,evolutions,features");
    EXPECT_EQ(first, "1,25,10000,0,5,2,0,0,0,0,0,0,0,0,0,0,ball1|ball2|upgrade");
    // 960 s is minute 16. The 1,1,2,1 before the features are one reborn, one boss, two talent
    // levels and one evolution.
    EXPECT_EQ(second, "16,1,10000,0,7,2,0,0,0,0,0,0,1,1,2,1,ball1|ball2|upgrade");
}

TEST(PacingReportTest, WritesTheCsvThePngAndTheSummaryAndNamesAFolderItCannotMake) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("brickstorm-pacing-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const PacingReport report = SmallRun();
    // Neither dir nor the folder in it exists at this point, so Write has to make both.
    report.Write(dir / "report", 1000.0);
    EXPECT_TRUE(std::filesystem::exists(dir / "report" / "pacing.csv"));
    std::ifstream json(dir / "report" / "pacing.json");
    EXPECT_EQ(nlohmann::ordered_json::parse(json), report.Summary(1000.0));
    std::ifstream png(dir / "report" / "pacing.png", std::ios::binary);
    char signature[8] = {};
    png.read(signature, sizeof signature);
    // A PNG starts with one non-text byte followed by these three letters, hence the offset of 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    // A file where the folder should be.
    std::ofstream(dir / "taken") << "x";
    // No folder can be made beneath a regular file, so this fails whatever rights the test runs
    // with.
    try {
        report.Write(dir / "taken" / "report", 1000.0);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("taken"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

/// The profile SmallRun ends with.
Profile SmallRunEnd() {
    // Only the final values matter here, not the steps or times that led to them. A value that
    // differs from SmallRun's end would show up as a new event after a restore, or make the
    // restore fail.
    Profile profile;
    profile.UnlockFeature(FeatureMask::Ball1 | FeatureMask::Upgrade | FeatureMask::Ball2);
    profile.SetTalentLevel(1003, 2);
    profile.Gems = 7;
    profile.Level = 1;
    profile.Counters[CounterKey::REBORN_COUNT] = 1;
    profile.BossIndex = 1;
    profile.SetEvolutionValue(3001, 1);
    profile.GetAchieve(11).Received = true;
    return profile;
}

TEST(PacingReportTest, ARestoredReportGoesOnAsIfItHadNeverStopped) {
    const PacingReport original = SmallRun();
    const nlohmann::ordered_json state = original.State();
    Profile profile = SmallRunEnd();
    PacingReport restored;
    // The 1000.0 is how long the run has lasted, which limits the times the state may hold. The
    // name is what error messages start with.
    restored.Restore(JsonReader(state, "checkpoint.json"), 1000.0, profile);
    EXPECT_EQ(restored.State(), state);
    EXPECT_EQ(restored.Summary(1000.0), original.Summary(1000.0));
    std::ostringstream before, after;
    original.WriteCsv(before);
    restored.WriteCsv(after);
    EXPECT_EQ(after.str(), before.str());

    // What it had seen is remembered: only the step collected since counts as new.
    profile.GetAchieve(12).Received = true;
    const size_t events = restored.Events().size();
    restored.Observe(1100.0, profile);
    // Exactly one more event: had the restore forgotten achievement 11, it would be reported again
    // beside 12.
    ASSERT_EQ(restored.Events().size(), events + 1);
    EXPECT_EQ(restored.Events().back().What, "12");
}

TEST(PacingReportTest, ARestoreRefusesAStateItCouldNotGoOnFromAndKeepsWhatItHad) {
    const nlohmann::ordered_json good = SmallRun().State();
    // Each case replaces the value at one JSON pointer. Events are in order of time: 0 to 2 are
    // unlocks, 3 and 4 levels, 5 and 6 talents, 7 the reborn, 8 to 10 the changes at 900. A time
    // may not lie before the one preceding it, hence 60 and 900 as lower bounds, nor more than
    // 0.01 past the run's 1000.
    const struct {
        const char* pointer;
        nlohmann::ordered_json value;
        const char* message;
    } cases[] = {
        {"/rows/1/seconds", 10.0, "rows[1].seconds: not a number in 60..1000.01"},
        {"/events/10/seconds", 1200.0, "events[10].seconds: not a number in 900..1000.01"},
        {"/rows/0/balls", nlohmann::ordered_json::array({1, 2}), "rows[0].balls: not 6 ball counts"},
        {"/rows/0/coin", -1, "rows[0].coin: not an integer in 0.."},
        {"/events/0/kind", "party", "events[0].kind: 'party' is not a kind of event"},
        {"/events/0/what", "party", "events[0].what: 'party' is not a feature"},
        {"/events/5/what", "lots", "events[5].what: 'lots' is not an entry number"},
        {"/events/7/what", "rebirth", "events[7].what: not 'reborn'"},
        {"/events/3/what", "15", "events[3].what: '15' is not a round level"},
        {"/seen/talents", nlohmann::ordered_json::parse(R"({"x": 1})"),
         "seen.talents: 'x' is not an entry number"},
        // Far fewer reborns seen than the profile holds would make one event for each.
        {"/seen/rebirths", 5, "seen.rebirths: not an integer in 0..1"},
        {"/seen/boss_index", 3, "seen.boss_index: not an integer in 0..1"},
        {"/started", 1, "started: not true or false"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the one changed value the only thing wrong.
        nlohmann::ordered_json bad = good;
        bad[nlohmann::ordered_json::json_pointer(c.pointer)] = c.value;
        PacingReport report = SmallRun();
        try {
            report.Restore(JsonReader(bad, "checkpoint.json"), 1000.0, SmallRunEnd());
            ADD_FAILURE() << "no error for " << c.pointer;
        } catch (const std::runtime_error& e) {
            // rfind from position 0 tests for a prefix, so a case may give just the start of the
            // message.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("checkpoint.json: ") + c.message, 0), 0u)
                << e.what();
        }
        // A refused restore must leave nothing half replaced: the report still has the full state
        // it had before.
        EXPECT_EQ(report.State(), good) << c.pointer;
    }
}

}  // namespace
