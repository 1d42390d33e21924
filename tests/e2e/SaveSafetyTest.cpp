// The built game's headless commands on real save files: the sim and its save, kills at random
// moments, a second copy on one save, and the save's export and import.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BuiltTables.h"
#include "SmallDisk.h"
#include "WindowHarness.h"
#include "battle/MonoWorld.h"
#include "core/CounterKey.h"
#include "core/SaveArchive.h"
#include "platform/Device.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string. The loops that wait for a log line rely on
// this, since the log may not exist yet.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The JSON line a command printed among its output.
nlohmann::json PrintedJson(const fs::path& output) {
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) {
        // Takes the first line that starts with a brace, so log lines before it are passed over.
        // The object has to fit on one line, and a line cut short makes parse throw. Without such
        // a line the result is null, which tests use to tell that no summary was printed.
        if (!line.empty() && line.front() == '{') {
            return nlohmann::json::parse(line);
        }
    }
    return nullptr;
}

/// Another program holding the save's write lock: the game can read it but not write it.
class WriteLockHolder {
  public:
    explicit WriteLockHolder(const fs::path& save) {
        sqlite3_open(save.c_str(), &_db);
        // Opening alone may leave an empty file. Creating the table first gives the game a real
        // database to read while the lock is held.
        sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
                     nullptr, nullptr);
        // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first write and
        // block nobody until then.
        _held = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Rolling back lets the lock go with nothing changed. If BEGIN had failed, the ROLLBACK merely
    // returns an error, which is ignored.
    ~WriteLockHolder() {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }
    // A copy would close the same connection a second time.
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;
    // Tests assert this first: without the lock the game's saves would go through and the test
    // would check nothing.
    bool Held() const { return _held; }

  private:
    sqlite3* _db = nullptr;
    bool _held = false;
};

// Each test gets a folder of its own, named after the test and the process, and the saves, scripts
// and outputs go in there. The game runs as a separate process, so a test sees it through its exit
// code, its output and the files it leaves.
class SaveSafetyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ParseBuiltTables();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               ("brickstorm_saves_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        // A run that was killed never reached TearDown and may have left a folder with the same
        // name.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path Save() const { return _dir / "save.db"; }
    fs::path Output() const { return _dir / "output.txt"; }

    /// A script that taps a random brick cell every 0.1 s for seconds of play.
    fs::path TapScript(double seconds) const {
        // The fixed seed makes each call write the same taps, so a longer script starts with the
        // taps of a shorter one. A call for 200 seconds writes about 2000 lines. Each call
        // overwrites the same file.
        std::mt19937 random(7);
        fs::path path = _dir / "taps.txt";
        std::ofstream out(path);
        for (double at = 0.0; at < seconds; at += 0.1) {
            // Picks one of 8 columns to the right of START_X and one of 24 rows downwards from
            // START_Y. A tap may hit a cell whose brick is already gone.
            float x = MonoWorld::START_X + static_cast<float>(random() % 8) * MonoWorld::BRICK_W;
            float y = MonoWorld::START_Y - static_cast<float>(random() % 24) * MonoWorld::BRICK_H;
            out << "at " << at << " tap " << x << " " << y << "\n";
        }
        return path;
    }

    fs::path _dir;
};

}  // namespace

TEST_F(SaveSafetyTest, TheSimNeverFallsBackToThePlayersOwnSave) {
    // Points the data folder into the test's own. Should the sim ever fall back to a default save,
    // it would appear here and not touch the save of whoever runs the tests.
    fs::path home = _dir / "data";
    int code = e2e::RunGame({"sim", "--seconds", "1"}, Output(), {"XDG_DATA_HOME=" + home.string()});
    EXPECT_EQ(code, 1);
    EXPECT_NE(ReadFile(Output()).find("--save"), std::string::npos) << ReadFile(Output());
    EXPECT_FALSE(fs::exists(home / "brickstorm" / "save.db"));
}

TEST_F(SaveSafetyTest, ASeededSimStampsItsSaveWithTheRealTimeItStopped) {
    int64_t before = Device::SystemNow().Ticks;
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "120", "--seed", "1", "--save", Save().string()}, Output()),
              0)
        << ReadFile(Output());
    int64_t after = Device::SystemNow().Ticks;
    int64_t stamp = e2e::SavedProfile(Save()).at("Timestamp").get<int64_t>();
    // The stamp has to lie between the two clock readings around the run. One moved on by the 120
    // played seconds would land after the second reading if the run took less time than that.
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);

    // The next start pays for the real time away, which is next to nothing.
    ASSERT_EQ(e2e::RunGame({"boot", "--save", Save().string()}, Output()), 0) << ReadFile(Output());
    EXPECT_LT(PrintedJson(Output()).at("offline_coin").get<int64_t>(), 100);
}

TEST_F(SaveSafetyTest, ASimWhoseSavesFailSaysSoAndExitsWithAFailure) {
    // The lock is taken before the sim starts and held until the test ends, so no save can get
    // through and the count of saves must be exactly 0.
    WriteLockHolder other(Save());
    ASSERT_TRUE(other.Held());
    int code = e2e::RunGame({"sim", "--seconds", "2", "--save", Save().string()}, Output());
    EXPECT_EQ(code, 1) << ReadFile(Output());
    nlohmann::json summary = PrintedJson(Output());
    ASSERT_FALSE(summary.is_null()) << ReadFile(Output());
    EXPECT_GE(summary.at("save_failures").get<int64_t>(), 1);
    EXPECT_EQ(summary.at("saves").get<int64_t>(), 0);
    EXPECT_TRUE(summary.at("save_error").is_string());
    EXPECT_NE(ReadFile(Output()).find("saves failed"), std::string::npos) << ReadFile(Output());
}

TEST_F(SaveSafetyTest, ASecondCopyOnTheSameSaveIsRefused) {
    // The long run time keeps the first copy playing while the second one tries the save.
    e2e::Child first({e2e::GameBinary(), "sim", "--seconds", "100000", "--save", Save().string()},
                     _dir / "first.txt");
    // Until the first copy has opened the save the second might win the race.
    for (int i = 0; i < 100 && !e2e::StoredValue(Save(), "Archive_Profile"); ++i) {
        // Waits at most 100 × 20 ms = 2 s. The assertion after the loop then tells a first copy
        // that never saved from one that was merely slow.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(e2e::StoredValue(Save(), "Archive_Profile").has_value()) << ReadFile(_dir / "first.txt");
    EXPECT_EQ(e2e::RunGame({"sim", "--seconds", "1", "--save", Save().string()}, Output()), 1);
    EXPECT_NE(ReadFile(Output()).find("in use by another running copy"), std::string::npos)
        << ReadFile(Output());
    // SIGKILL can't be caught, so the first copy gets no chance to clean up, and its hold on the
    // save must end with the process. Wait makes sure it is gone before the next run starts.
    first.Signal(SIGKILL);
    first.Wait();
    // A killed holder lets go of the save.
    EXPECT_EQ(e2e::RunGame({"sim", "--seconds", "1", "--save", Save().string()}, Output()), 0)
        << ReadFile(Output());
}

TEST_F(SaveSafetyTest, KilledAtRandomMomentsTheSaveIsAlwaysTheLastOrTheOneBeforeNeverTornOrOlder) {
    constexpr int KILLS = 100;
    constexpr auto TIME_LIMIT = std::chrono::seconds(60);
    fs::path script = TapScript(5000.0);
    // A new seed each time tries different moments from run to run. The trace prints it with any
    // failure, so the same delays can be drawn again.
    auto seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    SCOPED_TRACE("kill moments drawn from seed " + std::to_string(seed));
    auto start = std::chrono::steady_clock::now();

    // Zero also stands for "nothing saved so far": a missing profile is accepted only while this
    // is still 0.
    int64_t lastStamp = 0;
    int64_t lastBricks = 0;
    int survived = 0;
    // The limit is checked between kills, so a slow machine ends the loop early instead of failing
    // here. The count of survivors is checked after the loop.
    for (int kill = 0; kill < KILLS && std::chrono::steady_clock::now() - start < TIME_LIMIT; ++kill) {
        e2e::Child sim({e2e::GameBinary(), "sim", "--seconds", "5000", "--save", Save().string(), "--script",
                        script.string()},
                       Output());
        // The remainder runs from 0 to 279, which gives delays of 20 to 299 ms. Short ones hit the
        // start of the game, longer ones its play and saving.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 280));
        sim.Signal(SIGKILL);
        // 128 + 9 = 137 shows that the sim died of the kill. Any other code would mean it had
        // ended by itself before.
        ASSERT_EQ(sim.Wait(), 128 + SIGKILL) << ReadFile(Output());

        std::optional<std::string> text = e2e::StoredValue(Save(), "Archive_Profile", true);
        if (!text) {
            // Killed before its first save: only allowed while nothing was ever saved.
            ASSERT_EQ(lastStamp, 0) << "the saved profile vanished after kill " << kill;
            continue;
        }
        GameHelper::ArchiveReading<Profile> main = GameHelper::ReadProfileText(*text);
        // The text must parse and also need no repair, since a half-written record could still be
        // readable with values missing. These are assertions because the lines below use the
        // record.
        ASSERT_TRUE(main.record.has_value()) << "torn profile after kill " << kill << ": " << *text;
        ASSERT_TRUE(main.repairs.empty()) << main.repairs.front();
        int64_t bricks = main.record->Counters.at(CounterKey::IRON_BRICK_COUNT);
        // Each run carries on from the save the last one left, so neither the time nor the brick
        // count may ever fall. Equal values are fine: a run killed before its next save leaves the
        // old record.
        EXPECT_GE(main.record->Timestamp, lastStamp) << "an older profile after kill " << kill;
        EXPECT_GE(bricks, lastBricks) << "progress went back after kill " << kill;
        // The backup may still be missing early on. Once there, it has to be whole and no newer
        // than the main record.
        if (std::optional<std::string> backupText =
                e2e::StoredValue(Save(), GameHelper::PROFILE_BACKUP_KEY, true)) {
            GameHelper::ArchiveReading<Profile> backup = GameHelper::ReadProfileText(*backupText);
            ASSERT_TRUE(backup.record.has_value()) << "torn backup after kill " << kill;
            EXPECT_LE(backup.record->Timestamp, main.record->Timestamp);
        }
        lastStamp = main.record->Timestamp;
        lastBricks = bricks;
        ++survived;

        // After kills 9, 19, 29 and so on, a normal start has to accept the save. It must show the
        // same stamp and level, which rules out a silent fall back to the backup or a new game.
        if (kill % 10 == 9) {
            ASSERT_EQ(e2e::RunGame({"boot", "--save", Save().string()}, Output()), 0) << ReadFile(Output());
            nlohmann::json booted = PrintedJson(Output()).at("profile");
            EXPECT_EQ(booted.at("Timestamp").get<int64_t>(), lastStamp);
            EXPECT_EQ(booted.at("Level").get<int32_t>(), main.record->Level);
        }
    }
    std::cout << "[ kills ] " << survived << " kills survived with a whole profile in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
    // Requires at least 50 of the 100 kills to have found a profile, so a run cut short by the
    // time limit can't pass on a handful of tries.
    EXPECT_GE(survived, KILLS / 2) << "too few kills ran inside the time limit";
    // Without this, a game that never counted a brick would pass the checks above with zeros
    // throughout.
    EXPECT_GT(lastBricks, 0) << "the runs never saved any progress";
    EXPECT_FALSE(e2e::StoredValue(Save(), "Archive_Profile.broken").has_value());
}

TEST_F(SaveSafetyTest, AnExportedSaveImportsIntoAnotherAndExportsTheSame) {
    // Plays long enough with taps to get past level 1, so the exported document differs from that
    // of a new game and the comparison at the end means something.
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "200", "--save", Save().string(), "--script",
                            TapScript(200.0).string()},
                           Output()),
              0)
        << ReadFile(Output());
    fs::path exported = _dir / "exported.json";
    ASSERT_EQ(e2e::RunGame({"save", "export", "--save", Save().string()}, exported), 0) << ReadFile(exported);
    nlohmann::json document = nlohmann::json::parse(ReadFile(exported));
    EXPECT_GT(document.at("profile").at("Level").get<int32_t>(), 1);
    EXPECT_TRUE(document.at("options").contains("Language"));

    fs::path other = _dir / "other.db";
    // The second save gets a profile of its own first, so the import has something to replace and
    // to keep under the before-import key.
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "1", "--save", other.string()}, Output()), 0);
    std::string replaced = *e2e::StoredValue(other, "Archive_Profile");
    ASSERT_EQ(e2e::RunGame({"save", "import", exported.string(), "--save", other.string()}, Output()), 0)
        << ReadFile(Output());
    EXPECT_EQ(e2e::StoredValue(other, "Archive_Profile.before-import"), replaced);
    fs::path again = _dir / "again.json";
    ASSERT_EQ(e2e::RunGame({"save", "export", "--save", other.string()}, again), 0) << ReadFile(again);
    // Compares the parsed documents, so the order of members and the spacing don't matter but each
    // value does.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(again)), document);
}

TEST_F(SaveSafetyTest, AnImportThatNeedsAnyRepairIsRefusedNamingEachMemberAndTouchesNothing) {
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "1", "--save", Save().string()}, Output()), 0);
    std::string before = *e2e::StoredValue(Save(), "Archive_Profile");
    fs::path exported = _dir / "exported.json";
    ASSERT_EQ(e2e::RunGame({"save", "export", "--save", Save().string()}, exported), 0);
    nlohmann::json document = nlohmann::json::parse(ReadFile(exported));
    // Two separate mistakes in one document: the refusal must name both, so it can't stop at the
    // first one it finds.
    document["profile"]["Coin"] = -1;
    document["profile"]["Launchers"]["1009"] = {{"Entry", 1009}, {"Count", 3}};
    fs::path bad = _dir / "bad.json";
    std::ofstream(bad) << document.dump();

    EXPECT_EQ(e2e::RunGame({"save", "import", bad.string(), "--save", Save().string()}, Output()), 1);
    std::string said = ReadFile(Output());
    EXPECT_NE(said.find("profile.Coin"), std::string::npos) << said;
    EXPECT_NE(said.find("profile.Launchers.1009"), std::string::npos) << said;
    // Compares the stored text itself, so even a rewrite with the same values in another form
    // would show.
    EXPECT_EQ(e2e::StoredValue(Save(), "Archive_Profile"), before);
    EXPECT_FALSE(e2e::StoredValue(Save(), "Archive_Profile.before-import").has_value());

    // Cut off in the middle, this isn't JSON at all. It replaces the earlier document in the same
    // file and must be refused before any member is looked at.
    std::ofstream(bad) << "{\"profile\":";
    EXPECT_EQ(e2e::RunGame({"save", "import", bad.string(), "--save", Save().string()}, Output()), 1);
    EXPECT_NE(ReadFile(Output()).find("not a JSON object"), std::string::npos) << ReadFile(Output());
    EXPECT_EQ(e2e::StoredValue(Save(), "Archive_Profile"), before);
}

TEST_F(SaveSafetyTest, ASaveWithValuesPlayCannotMakeStillStartsABattleThatRuns) {
    // Numbers at the ends of their 32-bit and 64-bit ranges, a negative power, a launcher whose
    // Entry disagrees with its key, and the entry 1009, which must be gone after the run. The
    // three literals join into one line of JSON.
    const std::string stored =
        R"({"Level":2147483647,"Coin":9223372036854775807,"ClickLevel":2147483647,"Timestamp":-9223372036854775808,)"
        R"("Launchers":{"1001":{"Entry":1001,"Count":30000,"Power":-4},"1002":{"Entry":1009,"Count":2147483647},)"
        R"("1009":{"Entry":1009,"Count":5}},"Counters":{"16":9223372036854775807}})";
    {
        // Writes the record straight into the database, since play can't produce it. Binding the
        // text instead of pasting it into the SQL stores it character for character, which the
        // later check of the broken copy needs.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Save().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr, nullptr,
                     nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO kv VALUES('Archive_Profile', ?)", -1, &insert, nullptr);
        sqlite3_bind_text(insert, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // The statement has to be finalised first: sqlite3_close refuses to close a connection
        // that still has one open.
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "20", "--seed", "3", "--save", Save().string()}, Output()), 0)
        << ReadFile(Output());
    nlohmann::json summary = PrintedJson(Output());
    // The record claims 30000 and 2147483647 launchers, yet the battle must run with 50 balls.
    EXPECT_EQ(summary.at("balls").get<int32_t>(), 50);
    // The coins start at the largest 64-bit value, so one more would wrap round to a negative
    // number if added plainly. They have to stay at the top.
    EXPECT_EQ(summary.at("coin").get<int64_t>(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(summary.at("level").get<int32_t>(), Profile::MAX_LEVEL);
    // The text from before the repair is kept word for word under its own key.
    EXPECT_EQ(e2e::StoredValue(Save(), "Archive_Profile.broken"), stored);
    nlohmann::json saved = e2e::SavedProfile(Save());
    // The repair drops the launcher 1009, but keeps 1002 and sets its Entry back to match its key.
    EXPECT_FALSE(saved.at("Launchers").contains("1009"));
    EXPECT_EQ(saved.at("Launchers").at("1002").at("Entry").get<int32_t>(), 1002);
}

TEST_F(SaveSafetyTest, ASimWhoseFailedSavesWentThroughLaterLostNothingAndSaysSo) {
    fs::path log = _dir / "brickstorm.log";
    // Held through a pointer so that the lock can be let go in the middle of the test, while the
    // sim is still running.
    auto other = std::make_unique<WriteLockHolder>(Save());
    ASSERT_TRUE(other->Held());
    e2e::Child sim({e2e::GameBinary(), "sim", "--seconds", "100000", "--save", Save().string(), "--script",
                    TapScript(2000.0).string()},
                   Output());
    // Until the sim has met the lock and said so in its log.
    for (int i = 0; i < 500 && ReadFile(log).find("failed") == std::string::npos; ++i) {
        // Waits at most 500 × 20 ms = 10 s. The log is read from the start each time and counts as
        // empty until the sim has created it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(ReadFile(log).find("failed"), std::string::npos) << ReadFile(Output());
    // Closes the other connection, and from here on the sim can write.
    other.reset();
    // The next retry goes through; then the run is stopped, and saves once more on the way out.
    for (int i = 0; i < 500 && !e2e::StoredValue(Save(), "Archive_Profile"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(e2e::StoredValue(Save(), "Archive_Profile").has_value());
    // Unlike SIGKILL, SIGTERM lets the sim save and print its summary before it ends. The exit
    // code is 128 + 15 = 143.
    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.Wait(), 128 + SIGTERM) << ReadFile(Output());
    nlohmann::json summary = PrintedJson(Output());
    ASSERT_FALSE(summary.is_null()) << ReadFile(Output());
    // The failures stay counted, but the error must be null again because later saves went
    // through. The test with a lock held to the end expects a string there.
    EXPECT_GE(summary.at("save_failures").get<int64_t>(), 1);
    EXPECT_TRUE(summary.at("save_error").is_null());
    EXPECT_NE(ReadFile(Output()).find("nothing was lost"), std::string::npos) << ReadFile(Output());
    // The level in the file equals the one in the summary, so the save on the way out holds the
    // state the run ended with.
    EXPECT_EQ(e2e::SavedProfile(Save()).at("Level").get<int32_t>(), summary.at("level").get<int32_t>());
}

TEST_F(SaveSafetyTest, EachStopSignalEndsTheSimSavedWithItsSummary) {
    fs::path script = TapScript(2000.0);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // Removes the save of the previous round. Otherwise the wait below would end at once on
        // the old profile and the signal might arrive before this sim is ready.
        fs::remove(Save());
        e2e::Child sim({e2e::GameBinary(), "sim", "--seconds", "100000", "--save", Save().string(),
                        "--script", script.string()},
                       Output());
        for (int i = 0; i < 500 && !e2e::StoredValue(Save(), "Archive_Profile"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Lets the sim play on past its first save, so that the final state differs from it and
        // has to be saved again at the stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sim.Signal(signal);
        // The expected codes are 143 for SIGTERM, 130 for SIGINT and 129 for SIGHUP.
        EXPECT_EQ(sim.Wait(), 128 + signal) << ReadFile(Output());
        nlohmann::json summary = PrintedJson(Output());
        ASSERT_FALSE(summary.is_null()) << ReadFile(Output());
        EXPECT_EQ(summary.at("stopped_by").get<std::string>(), strsignal(signal));
        EXPECT_LT(summary.at("seconds").get<double>(), 100000.0);
        nlohmann::json saved = e2e::SavedProfile(Save());
        // Level and coins must match the summary exactly, which an older save from the middle of
        // the run would hardly do with taps still earning.
        EXPECT_EQ(saved.at("Level").get<int32_t>(), summary.at("level").get<int32_t>());
        EXPECT_EQ(saved.at("Coin").get<int64_t>(), summary.at("coin").get<int64_t>());
    }
}

TEST_F(SaveSafetyTest, AReportFolderThatCannotBeWrittenStopsTheSimBeforeItPlays) {
    // A plain file where a folder is needed makes creating the report folder fail for any user,
    // even root, whom missing permissions wouldn't stop.
    fs::path blocker = _dir / "blocker";
    std::ofstream(blocker) << "a file, not a folder";
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "100000", "--autoplay", "--save", Save().string(), "--report",
                            (blocker / "report").string()},
                           Output()),
              1);
    EXPECT_NE(ReadFile(Output()).find("--report " + (blocker / "report").string()), std::string::npos)
        << ReadFile(Output());
    // No summary was printed, so the run ended before play began and not after the 100000 seconds.
    EXPECT_TRUE(PrintedJson(Output()).is_null());
}

TEST_F(SaveSafetyTest, ExportAndImportOfASaveThatIsNotThereAreRefusedAndMakeNothing) {
    // Neither the folder nor the file exists. SQLite creates a missing file when it opens one by
    // default, so a mistyped path could easily leave a new, empty save behind.
    fs::path typo = _dir / "typo" / "save.db";
    EXPECT_EQ(e2e::RunGame({"save", "export", "--save", typo.string()}, Output()), 1);
    EXPECT_NE(ReadFile(Output()).find("there is no save at " + typo.string()), std::string::npos)
        << ReadFile(Output());
    fs::path document = _dir / "document.json";
    // The document itself is in order, so the refusal can only be about the missing save.
    std::ofstream(document) << R"({"version":1,"profile":{"Level":3},"options":{"Language":0}})";
    EXPECT_EQ(e2e::RunGame({"save", "import", document.string(), "--save", typo.string()}, Output()), 1);
    EXPECT_NE(ReadFile(Output()).find("there is no save at"), std::string::npos) << ReadFile(Output());
    // Checks the folder and not just the file, after both commands have tried the path.
    EXPECT_FALSE(fs::exists(typo.parent_path()));
}

TEST_F(SaveSafetyTest, AnExportCarriesItsVersionAndAnImportRefusesWhatItWouldDrop) {
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "1", "--save", Save().string()}, Output()), 0);
    const std::string before = *e2e::StoredValue(Save(), "Archive_Profile");
    fs::path exported = _dir / "exported.json";
    ASSERT_EQ(e2e::RunGame({"save", "export", "--save", Save().string()}, exported), 0);
    const nlohmann::json good = nlohmann::json::parse(ReadFile(exported));
    EXPECT_EQ(good.at("version"), 1);

    // Each case changes a copy of a good export and gives the words the refusal must contain. An
    // empty text marks the nesting case, whose document is written by hand in the loop.
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        const char* said;
    } cases[] = {
        {"a later version", [](nlohmann::json& d) { d["version"] = 2; }, "written by a later game"},
        {"a member of a later game",
         [](nlohmann::json& d) {
             d["profile"]["Pets"] = {{"1", 3}};
         },
         "profile.Pets: not a member this game knows"},
        {"a launcher member of a later game",
         [](nlohmann::json& d) { d["profile"]["Launchers"]["1001"]["Skin"] = 2; },
         "profile.Launchers.1001.Skin: not a member"},
        {"a document member of a later game",
         [](nlohmann::json& d) { d["friends"] = nlohmann::json::array(); }, "friends: not a member"},
        {"nesting past what is read",
         [](nlohmann::json& d) { d = nlohmann::json::parse(R"({"profile":{"Level":2}})"); }, ""},
    };
    fs::path bad = _dir / "bad.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the good document, so each refusal comes from that case's change
        // alone.
        nlohmann::json document = good;
        c.change(document);
        std::string text = document.dump();
        if (std::string(c.said).empty()) {
            // A million brackets open and then close. A reader that calls itself for each level
            // could run out of stack here, so the import has to stop at its limit of 64 and say
            // so. The text is joined by hand, without building such a deep value first.
            constexpr size_t DEPTH = 1'000'000;
            text = R"({"profile":{"Zzz":)" + std::string(DEPTH, '[') + std::string(DEPTH, ']') +
                   R"(,"Level":2}})";
        }
        std::ofstream(bad) << text;
        EXPECT_EQ(e2e::RunGame({"save", "import", bad.string(), "--save", Save().string()}, Output()), 1);
        const std::string said = ReadFile(Output());
        EXPECT_NE(said.find(std::string(c.said).empty() ? "deeper than 64 levels" : c.said),
                  std::string::npos)
            << said;
        // A refused import leaves the profile as it was and sets no copy aside, so the next case
        // meets the same save.
        EXPECT_EQ(e2e::StoredValue(Save(), "Archive_Profile"), before);
        EXPECT_FALSE(e2e::StoredValue(Save(), "Archive_Profile.before-import").has_value());
    }
    // An export from before the version was written is of the first.
    nlohmann::json older = good;
    // With no version member at all the document must still be accepted, unlike the one with
    // version 2 above.
    older.erase("version");
    std::ofstream(bad) << older.dump();
    EXPECT_EQ(e2e::RunGame({"save", "import", bad.string(), "--save", Save().string()}, Output()), 0)
        << ReadFile(Output());
}

TEST_F(SaveSafetyTest, ADamagedSaveFileIsKeptAsideAndTheGameGoesOnFromTheSecondCopy) {
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "200", "--save", Save().string(), "--script",
                            TapScript(200.0).string()},
                           Output()),
              0)
        << ReadFile(Output());
    const nlohmann::json saved = e2e::SavedProfile(Save());
    // A new game starts at level 1. The level must be higher here, or the checks after the damage
    // couldn't tell a rescued save from a fresh start.
    ASSERT_GT(saved.at("Level").get<int32_t>(), 1);
    const std::string before = ReadFile(Save());
    {
        // The header and the first pages overwritten: the file is no database any more.
        std::fstream file(Save(), std::ios::in | std::ios::out | std::ios::binary);
        // Opening for both reading and writing keeps the file's contents, so these 8192 bytes
        // overwrite its beginning in place and whatever lies beyond them stays.
        const std::string junk(8192, 'x');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    ASSERT_EQ(e2e::RunGame({"boot", "--save", Save().string()}, Output()), 0) << ReadFile(Output());
    nlohmann::json booted = PrintedJson(Output()).at("profile");
    // Level and coins come back although the main file can't be read any more, so they must have
    // come from the second copy.
    EXPECT_EQ(booted.at("Level"), saved.at("Level"));
    EXPECT_EQ(booted.at("Coin"), saved.at("Coin"));
    EXPECT_TRUE(fs::exists(Save().string() + ".damaged"));
    // The start has also written a readable save in the old place, so the next run needs no
    // rescue.
    EXPECT_EQ(e2e::SavedProfile(Save()).at("Level"), saved.at("Level"));
}

TEST_F(SaveSafetyTest, AStartThatCannotWriteTheSaveNamesTheCauseInWords) {
    fs::path disk = _dir / "disk";
    // A disk of 512 × 1024 = 524288 bytes, small enough to be filled quickly.
    SmallDisk small(disk, 512 * 1024);
    // Not each machine lets a test set up such a disk. There the test is skipped with the reason
    // and doesn't fail.
    if (!small.Available()) {
        GTEST_SKIP() << small.Why();
    }
    fs::path save = disk / "save.db";
    // The save has to be made while the disk can still be written, so that the start below fails
    // on a write and not on a missing file.
    ASSERT_EQ(e2e::RunGame({"sim", "--seconds", "1", "--save", save.string()}, Output()), 0)
        << ReadFile(Output());
    // A record that needs a repair makes the start write its copy aside.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, R"(UPDATE kv SET value = '{"Coin":-1}' WHERE key = 'Archive_Profile')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_TRUE(small.ReadOnly(true));
    // Reading the record still works; it is the copy of the unrepaired text that can't be written.
    // The message must name the read-only disk as the cause.
    EXPECT_EQ(e2e::RunGame({"boot", "--save", save.string()}, Output()), 1);
    EXPECT_NE(ReadFile(Output()).find("read-only"), std::string::npos) << ReadFile(Output());
    // Made writable again so that Fill can use up the space and the next start fails for a
    // different reason.
    ASSERT_TRUE(small.ReadOnly(false));

    small.Fill();
    // A new save needs room for its first pages, and the full disk has none.
    EXPECT_EQ(e2e::RunGame({"boot", "--save", (disk / "new.db").string()}, Output()), 1);
    EXPECT_NE(ReadFile(Output()).find("the disk is full"), std::string::npos) << ReadFile(Output());
}
