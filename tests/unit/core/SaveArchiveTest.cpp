/*
 * Checks how the profile and the options travel between the live records in GameData and their
 * JSON texts in the key-value store. Saving stamps the profile with the clock, writes its text and
 * moves the previous text to a backup key; loading starts from defaults, merges what can be read,
 * repairs values out of range and falls back to the backup. Texts that were unreadable or needed
 * repair are kept under separate keys. The tests also cover held saves, failed writes with
 * retries, and a second copy of the profile in a file beside the database. All of them share one
 * store, one clock and one set of live records, which the fixture resets around a test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "BuiltTables.h"
#include "core/ArchiveKey.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "core/SaveBatch.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "rules/World.h"
#include "ui/GameState.h"
#include "unit/platform/LogCapture.h"
#include "util/GameHelper.h"

using GameHelper::LoadArchive;
using GameHelper::SaveArchive;

namespace {

const LocalTime SAVE_TIME = LocalTime::FromCalendar(2026, 3, 14, 15, 9, 26, 535);

/// Each test starts from the built tables, default records, an empty in-memory store, an English
/// device and a stopped clock.
class SaveArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ParseBuiltTables();
        setenv("LC_ALL", "en_US.UTF-8", 1);
        GameState::Reset();
        // The raw pointer has to be taken before the move, since Device owns the clock afterwards.
        // Tests use it to advance time and must not keep it past another SetClock.
        auto clock = std::make_unique<VirtualClock>(SAVE_TIME);
        _clock = clock.get();
        Device::SetClock(std::move(clock));
    }
    void TearDown() override {
        GameState::Reset();
        unsetenv("LC_ALL");
    }

    static KeyValueStore& Store() { return KeyValueStore::Instance(); }
    // Parses the stored text afresh, so a check through it sees what was written and not the live
    // record. A text that is not JSON makes parse throw, which fails the test.
    static nlohmann::ordered_json Stored(const std::string& key) {
        return nlohmann::ordered_json::parse(Store().GetString(key));
    }

    VirtualClock* _clock = nullptr;
};

}  // namespace

TEST_F(SaveArchiveTest, DefaultProfileTextHasEveryMemberInDeclarationOrder) {
    SaveArchive(ArchiveKey::Profile);
    // The whole text is spelled out on purpose: a member renamed, moved, added or given another
    // default changes it. The timestamp is the one part taken from the stopped clock.
    std::string expected =
        R"({"UserName":"UNKNOWN","Timestamp":)" + std::to_string(SAVE_TIME.Ticks) +
        R"(,"Level":1,"Coin":10000,"Gold":0,"Gems":5,"Medals":2,"ClickLevel":1,"LaserLevel":1,"BossIndex":0,)"
        R"("Features":0,"Launchers":{"1001":{"Entry":1001,"Prime":1,"Power":1,"Count":0},)"
        R"("1002":{"Entry":1002,"Prime":1,"Power":1,"Count":0},"1003":{"Entry":1003,"Prime":1,"Power":1,"Count":0},)"
        R"("1004":{"Entry":1004,"Prime":1,"Power":1,"Count":0},"1005":{"Entry":1005,"Prime":1,"Power":1,"Count":0},)"
        R"("1006":{"Entry":1006,"Prime":1,"Power":1,"Count":0}},"Talents":{},"Evolutions":{},)"
        R"("Counters":{"10":0,"11":0,"12":0,"13":0,"14":0,"15":0,"16":0,"17":0,"18":0,"19":0,"20":0,"21":0},)"
        R"("Achievements":{}})";
    EXPECT_EQ(Store().GetString(ArchiveKey::Profile), expected);
    // The two texts agree because saving writes the new timestamp into the live profile as well as
    // into the store.
    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile()), expected);
}

TEST_F(SaveArchiveTest, ProfileTextIsTheJsonLibrarysCompactDumpOfTheMembersInOrder) {
    // The record written by hand member by member: the text must stay what the library wrote.
    auto libraryText = [](const Profile& profile) {
        nlohmann::ordered_json json;
        json["UserName"] = profile.UserName;
        json["Timestamp"] = profile.Timestamp;
        json["Level"] = profile.Level;
        json["Coin"] = profile.Coin;
        json["Gold"] = profile.Gold;
        json["Gems"] = profile.Gems;
        json["Medals"] = profile.Medals;
        json["ClickLevel"] = profile.ClickLevel;
        json["LaserLevel"] = profile.LaserLevel;
        json["BossIndex"] = profile.BossIndex;
        json["Features"] = profile.Features;
        auto map = [](const auto& entries, auto write) {
            // Starting from object() matters for empty maps: a default-constructed value would be
            // dumped as null instead of {}.
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            for (const auto& [key, value] : entries) {
                object[std::to_string(key)] = write(value);
            }
            return object;
        };
        json["Launchers"] = map(profile.Launchers, [](const Launcher& l) {
            // The library turns a list of pairs that each begin with a string into an object, so
            // this gives named members and not an array of arrays.
            return nlohmann::ordered_json{
                {"Entry", l.Entry}, {"Prime", l.Prime}, {"Power", l.Power}, {"Count", l.Count}};
        });
        auto plain = [](auto value) { return nlohmann::ordered_json(value); };
        json["Talents"] = map(profile.Talents, plain);
        json["Evolutions"] = map(profile.Evolutions, plain);
        json["Counters"] = map(profile.Counters, plain);
        json["Achievements"] = map(profile.Achievements, [](const Achieve& a) {
            return nlohmann::ordered_json{
                {"Entry", a.Entry}, {"Progress", a.Progress}, {"Received", a.Received}};
        });
        return json.dump();
    };
    // The empty profile covers an empty name and maps without entries, where a hand-written writer
    // could easily misplace a comma or a brace.
    Profile empty;
    empty.UserName.clear();
    empty.Launchers.clear();
    empty.Counters.clear();
    Profile full;
    // Covers the characters JSON must escape (quote, backslash, tab, newline, other control
    // characters) and text beyond ASCII, which the library's default dump leaves as UTF-8. The
    // space after \x1f ends the hex escape.
    full.UserName = "A \"quoted\" back\\slash\ttab\nline\x01\x1f 名前 ✓";
    full.Timestamp = std::numeric_limits<int64_t>::max();
    full.Level = std::numeric_limits<int32_t>::max();
    full.Coin = std::numeric_limits<int64_t>::min();
    full.Gold = -1;
    full.Gems = 0;
    full.Medals = 1'234'567'890'123;
    full.ClickLevel = -7;
    full.LaserLevel = 0;
    full.BossIndex = 21;
    full.Features = std::numeric_limits<int32_t>::min();
    full.Launchers.at(1003).Count = 99;
    full.Launchers.at(1006).Power = 123'456;
    full.SetTalentLevel(1001, 9);
    full.SetTalentLevel(1005, 4);
    full.SetEvolutionValue(1024, -3);
    full.SetCounter(16, 9'000'000'000'000'000'000);
    full.GetAchieve(2003).Received = true;
    full.GetAchieve(2001).Progress = 17;
    for (const Profile& profile : {Profile(), empty, full}) {
        const std::string text = GameHelper::ProfileToJson(profile);
        EXPECT_EQ(text, libraryText(profile));
        // The full profile holds values out of range, such as a Gold of -1, and must still be
        // read: such values call for repairs, not for refusing the record.
        ASSERT_TRUE(GameHelper::ReadProfileText(text).record.has_value()) << text;
    }
}

TEST_F(SaveArchiveTest, OptionsTextWritesTheLanguageAsANumber) {
    GameData::TheOptions().Language = kLanguage::Traditional;
    GameData::TheOptions().LightEnabled = false;
    SaveArchive(ArchiveKey::Options);
    EXPECT_EQ(Store().GetString(ArchiveKey::Options),
              R"({"Language":3,"SoundEnabled":true,"LightEnabled":false,"ScientificNotation":false,)"
              R"("ReducedEffects":false,"FrameRateCap":60})");
}

TEST_F(SaveArchiveTest, EverySaveRefreshesTheTimestamp) {
    // The count is compared with its value at the start, so the test does not depend on saves made
    // earlier in the same process.
    int64_t saves = GameHelper::SaveCount();
    SaveArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile().Timestamp, SAVE_TIME.Ticks);
    _clock->Advance(5 * LocalTime::TICKS_PER_SECOND);
    SaveArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile().Timestamp, SAVE_TIME.Ticks + 5 * LocalTime::TICKS_PER_SECOND);
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Timestamp"], GameData::TheProfile().Timestamp);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 2);
}

// Saving under an unknown key must write nothing, and loading one must not touch the profile: the
// stored Level of 9 does not replace the default 1.
TEST_F(SaveArchiveTest, OtherKeysNeitherSaveNorLoad) {
    SaveArchive("Archive_Other");
    EXPECT_FALSE(Store().HasKey("Archive_Other"));
    Store().SetString("Archive_Other", R"({"Level":9})");
    LoadArchive("Archive_Other");
    EXPECT_EQ(GameData::TheProfile().Level, 1);
}

TEST_F(SaveArchiveTest, RoundTripKeepsEveryField) {
    // The values stay inside the ranges that loading enforces, for example a talent level of 2 for
    // 1002 and 4 balls in total. A value outside them would be repaired on the way in and the
    // texts would differ.
    Profile& profile = GameData::TheProfile();
    profile.UserName = "Ann \"Quoted\" 名前";
    profile.Level = 77;
    profile.Coin = 9'000'000'000'000;
    profile.Gold = 12;
    profile.Gems = 34;
    profile.Medals = 56;
    profile.ClickLevel = 8;
    profile.LaserLevel = 9;
    profile.BossIndex = 3;
    profile.Features = 1023;
    profile.Launchers.at(1004) = Launcher(1004);
    profile.Launchers.at(1004).Count = 4;
    profile.Launchers.at(1004).Power = 11;
    profile.SetTalentLevel(1002, 2);
    profile.SetEvolutionValue(1016, 1);
    profile.SetCounter(16, 123'456'789'012);
    profile.GetAchieve(2003).Received = true;
    SaveArchive(ArchiveKey::Profile);
    // Copied after the save, so that the copy carries the timestamp the save wrote.
    Profile saved = profile;

    // Clears the live record first; otherwise a load that did nothing would pass.
    GameData::TheProfile() = Profile();
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile()), GameHelper::ProfileToJson(saved));
    EXPECT_EQ(GameData::TheProfile().UserName, saved.UserName);
    EXPECT_TRUE(GameData::TheProfile().Achievements.at(2003).Received);
}

// With no stored text and no backup, loading has nothing to apply and leaves the live record
// alone. It does not reset it to defaults.
TEST_F(SaveArchiveTest, MissingKeyKeepsTheCurrentRecord) {
    GameData::TheProfile().Level = 42;
    GameData::TheOptions().SoundEnabled = false;
    LoadArchive(ArchiveKey::Profile);
    LoadArchive(ArchiveKey::Options);
    EXPECT_EQ(GameData::TheProfile().Level, 42);
    EXPECT_FALSE(GameData::TheOptions().SoundEnabled);
}

TEST_F(SaveArchiveTest, PartialTextMergesIntoTheDefaults) {
    Store().SetString(ArchiveKey::Profile, R"({"Level":7})");
    // Shows what the text is merged into: fresh defaults, not the live record. The Coin of 1 must
    // be gone after the load and the default of 10000 back.
    GameData::TheProfile().Coin = 1;
    LoadArchive(ArchiveKey::Profile);
    Profile expected;
    expected.Level = 7;
    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile()), GameHelper::ProfileToJson(expected));
}

TEST_F(SaveArchiveTest, MapsAreMergedEntryByEntry) {
    // The text names a few entries and leaves members out of some. Launcher 1005 has no Power and
    // keeps the default 1, launcher 1001 is absent and stays as new, and counter 14 changes while
    // the eleven others remain 0.
    Store().SetString(ArchiveKey::Profile,
                      R"({"Launchers":{"1003":{"Entry":1003,"Prime":4,"Power":2,"Count":1},)"
                      R"("1005":{"Entry":1005,"Count":2}},"Counters":{"14":30},)"
                      R"("Talents":{"1001":3},"Achievements":{"1001":{"Entry":1001,"Progress":8}}})");
    LoadArchive(ArchiveKey::Profile);
    const Profile& profile = GameData::TheProfile();
    EXPECT_EQ(profile.Launchers.size(), 6u);
    EXPECT_EQ(profile.Launchers.at(1003).Prime, 4);
    EXPECT_EQ(profile.Launchers.at(1003).Count, 1);
    EXPECT_EQ(profile.Launchers.at(1001), Launcher(1001));
    EXPECT_EQ(profile.Launchers.at(1005).Count, 2);
    EXPECT_EQ(profile.Launchers.at(1005).Power, 1);
    EXPECT_EQ(profile.Counters.size(), 12u);
    EXPECT_EQ(profile.Counters.at(14), 30);
    EXPECT_EQ(profile.Counters.at(10), 0);
    EXPECT_EQ(profile.GetTalentLevel(1001), 3);
    EXPECT_EQ(profile.Achievements.at(1001).Progress, 8);
    EXPECT_FALSE(profile.Achievements.at(1001).Received);
    // A clean text is taken as it stands: nothing is kept aside.
    EXPECT_FALSE(Store().HasKey("Archive_Profile.broken"));
}

TEST_F(SaveArchiveTest, UnknownMembersAreIgnored) {
    Store().SetString(ArchiveKey::Profile, R"({"Level":3,"Shoes":{"a":1},"Counters":{"x":4}})");
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile().Level, 3);
    // The counter named x has no numeric key, so it is dropped and the twelve regular counters
    // stay.
    EXPECT_EQ(GameData::TheProfile().Counters.size(), 12u);
}

TEST_F(SaveArchiveTest, MembersOfTheWrongTypeKeepTheirDefaults) {
    // Each unsuitable value falls back on its own while its neighbours load: Coin is a fraction,
    // Gems a boolean, and 3000000000 does not fit the 32-bit ClickLevel. Inside Counters, 12 keeps
    // 0 and 13 still becomes 4.
    Store().SetString(
        ArchiveKey::Profile,
        R"({"UserName":5,"Level":"nine","Coin":1.5,"Gold":77,"Gems":true,"ClickLevel":3000000000,)"
        R"("Launchers":[1,2],"Counters":{"12":"many","13":4},)"
        R"("Talents":{"1001":{"Level":2}},"Achievements":{"1001":7}})");
    LoadArchive(ArchiveKey::Profile);
    const Profile& profile = GameData::TheProfile();
    EXPECT_EQ(profile.UserName, "UNKNOWN");
    EXPECT_EQ(profile.Level, 1);
    EXPECT_EQ(profile.Coin, 10000);
    EXPECT_EQ(profile.Gold, 77);
    EXPECT_EQ(profile.Gems, 5);
    EXPECT_EQ(profile.ClickLevel, 1);
    EXPECT_EQ(profile.Launchers.size(), 6u);
    EXPECT_EQ(profile.Counters.at(12), 0);
    EXPECT_EQ(profile.Counters.at(13), 4);
    // Talents and achievements have no default entries, so a value of the wrong type leaves no
    // entry at all.
    EXPECT_TRUE(profile.Talents.empty());
    EXPECT_TRUE(profile.Achievements.empty());
}

TEST_F(SaveArchiveTest, BrokenTextIsKeptAsideAndDefaultsAreUsed) {
    const std::string broken = R"({"Level":12,"Coin":)";
    Store().SetString(ArchiveKey::Profile, broken);
    // The live Level of 30 must not survive: an unreadable text without a backup leads to
    // defaults, unlike a missing key, which leaves the record as it is.
    GameData::TheProfile().Level = 30;
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile()), GameHelper::ProfileToJson(Profile()));
    EXPECT_EQ(Store().GetString("Archive_Profile.broken"), broken);

    // The same text again is not copied twice; a different broken text gets a fresh key.
    LoadArchive(ArchiveKey::Profile);
    EXPECT_FALSE(Store().HasKey("Archive_Profile.broken.1"));
    Store().SetString(ArchiveKey::Profile, "[1, 2");
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(Store().GetString("Archive_Profile.broken"), broken);
    EXPECT_EQ(Store().GetString("Archive_Profile.broken.1"), "[1, 2");
}

// A lone number parses without error but holds no members, so it takes the same path as torn text:
// defaults, and the text kept aside.
TEST_F(SaveArchiveTest, ValidJsonThatIsNotAnObjectCountsAsBroken) {
    Store().SetString(ArchiveKey::Options, "42");
    GameData::TheOptions().SoundEnabled = false;
    LoadArchive(ArchiveKey::Options);
    EXPECT_TRUE(GameData::TheOptions().SoundEnabled);
    EXPECT_EQ(Store().GetString("Archive_Options.broken"), "42");
}

TEST_F(SaveArchiveTest, LanguageOutsideTheFourFallsBackToTheDevice) {
    // The device language is switched to Japanese to tell the fallback apart from the English
    // device the fixture sets up.
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    Store().SetString(ArchiveKey::Options, R"({"Language":9,"SoundEnabled":false})");
    LoadArchive(ArchiveKey::Options);
    EXPECT_EQ(GameData::TheOptions().Language, kLanguage::Japanese);
    // A bad language must not cost the other options: SoundEnabled still comes from the text.
    EXPECT_FALSE(GameData::TheOptions().SoundEnabled);

    // A valid stored language wins even though the device still says Japanese.
    Store().SetString(ArchiveKey::Options, R"({"Language":3})");
    LoadArchive(ArchiveKey::Options);
    EXPECT_EQ(GameData::TheOptions().Language, kLanguage::Traditional);
}

TEST_F(SaveArchiveTest, ComfortOptionsLoadWithTheirDefaultsFromOlderSavesAndOnlyTwoFrameCaps) {
    // The cases are a text without the three newer members, one with all of them set, a cap of 45,
    // and a cap of 0 next to a flag of the wrong type. Caps other than 30 and 60 come back as 60.
    const struct {
        const char* stored;
        bool scientific;
        bool reduced;
        int32_t cap;
    } cases[] = {
        {R"({"Language":1,"SoundEnabled":false,"LightEnabled":true})", false, false, 60},
        {R"({"ScientificNotation":true,"ReducedEffects":true,"FrameRateCap":30})", true, true, 30},
        {R"({"FrameRateCap":45})", false, false, 60},
        {R"({"FrameRateCap":0,"ReducedEffects":"yes"})", false, false, 60},
    };
    for (const auto& c : cases) {
        // Starts from defaults each time, so a case cannot pass on values the previous one left
        // behind.
        GameData::TheOptions() = Options();
        Store().SetString(ArchiveKey::Options, c.stored);
        LoadArchive(ArchiveKey::Options);
        EXPECT_EQ(GameData::TheOptions().ScientificNotation, c.scientific) << c.stored;
        EXPECT_EQ(GameData::TheOptions().ReducedEffects, c.reduced) << c.stored;
        EXPECT_EQ(GameData::TheOptions().FrameRateCap, c.cap) << c.stored;
    }
}

TEST_F(SaveArchiveTest, SaveAndReloadThroughAFileStore) {
    // The process id keeps parallel runs apart. The nested folder does not exist when the store is
    // opened, so Open has to create the path itself.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("brickstorm-archive-" + std::to_string(::getpid())) / "nested";
    std::filesystem::remove_all(dir.parent_path());
    std::string path = (dir / "save.db").string();

    Store().Open(path);
    GameData::TheProfile().Level = 64;
    GameData::TheProfile().Coin = 123456789;
    GameData::TheOptions().Language = kLanguage::Simplified;
    SaveArchive(ArchiveKey::Profile);
    SaveArchive(ArchiveKey::Options);
    Store().Close();

    // Closing the store and clearing both records leaves the file as the one place the values can
    // come from.
    GameData::TheProfile() = Profile();
    GameData::TheOptions() = Options();
    Store().Open(path);
    LoadArchive(ArchiveKey::Profile);
    LoadArchive(ArchiveKey::Options);
    EXPECT_EQ(GameData::TheProfile().Level, 64);
    EXPECT_EQ(GameData::TheProfile().Coin, 123456789);
    EXPECT_EQ(GameData::TheProfile().Timestamp, SAVE_TIME.Ticks);
    EXPECT_EQ(GameData::TheOptions().Language, kLanguage::Simplified);
    Store().Close();
    std::filesystem::remove_all(dir.parent_path());
}

/// A stored text, what each member must be once loaded, and the member every repair line names.
struct RepairCase {
    const char* name;
    const char* text;
    std::function<void(const Profile&)> expect;
    std::vector<const char*> named;
};

// GoogleTest finds this function through the argument's type and prints the case by name; without
// it, a failure would show the raw bytes of the struct.
void PrintTo(const RepairCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileRepairTest : public SaveArchiveTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(ProfileRepairTest, BringsTheMemberIntoRangeLogsItAndKeepsTheTextAside) {
    const RepairCase& c = GetParam();
    Store().SetString(ArchiveKey::Profile, c.text);
    // Capturing starts right before the load, so the warnings collected belong to this load.
    LogCapture log;
    LoadArchive(ArchiveKey::Profile);
    c.expect(GameData::TheProfile());
    std::vector<std::string> warnings = log.Lines("warning");
    for (const char* member : c.named) {
        // A member counts as named when at least one warning contains it. Further warnings are
        // allowed, so a case need not list every line the load writes.
        bool named = false;
        for (const std::string& line : warnings) {
            named = named || line.find(member) != std::string::npos;
        }
        EXPECT_TRUE(named) << "no repair line names " << member;
    }
    EXPECT_EQ(Store().GetString("Archive_Profile.broken"), c.text);
    // What was loaded can be saved and loaded again without a further repair.
    ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    GameHelper::ArchiveReading<Profile> again =
        GameHelper::ReadProfileText(Store().GetString(ArchiveKey::Profile));
    ASSERT_TRUE(again.record.has_value());
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(again.repairs.empty()) << again.repairs.front();
}

constexpr int64_t TOP64 = std::numeric_limits<int64_t>::max();

// Each case stores a text with one kind of damage and states what must be live afterwards, along
// with the members the log has to mention. Limits such as the boss index or talent levels follow
// the built tables loaded by the fixture, so a change to those tables can change the numbers
// expected here.
INSTANTIATE_TEST_SUITE_P(
    Members, ProfileRepairTest,
    ::testing::Values(
        RepairCase{"UnknownBallKindIsDropped",
                   R"({"Launchers":{"1009":{"Entry":1009,"Count":3}}})",
                   [](const Profile& p) {
                       // A profile has launchers 1001 to 1006. Key 1009 is none of them, so its
                       // entry is removed and the six defaults stay.
                       EXPECT_EQ(p.Launchers.size(), 6u);
                       EXPECT_EQ(p.Launchers.count(1009), 0u);
                   },
                   {"Launchers.1009"}},
        RepairCase{"EntryThatDisagreesWithItsKeyIsSetToTheKey",
                   R"({"Launchers":{"1002":{"Entry":1009,"Count":2}}})",
                   [](const Profile& p) {
                       // The map key decides: the Entry inside is set to it, and the rest of the
                       // launcher, here a Count of 2, is kept.
                       EXPECT_EQ(p.Launchers.at(1002).Entry, 1002);
                       EXPECT_EQ(p.Launchers.at(1002).Count, 2);
                   },
                   {"Launchers.1002.Entry"}},
        RepairCase{
            "BallCountsStopAtTheBallLimit",
            R"({"Launchers":{"1001":{"Entry":1001,"Count":2147483647},"1002":{"Entry":1002,"Count":30000}}})",
            [](const Profile& p) {
                // The limit without the ball talent is 50; the first kind keeps its share.
                EXPECT_EQ(p.Launchers.at(1001).Count, 50);
                // The limit holds for the sum, not for each kind. Launcher 1001 uses up all 50, so
                // nothing is left for the 30000 of 1002.
                EXPECT_EQ(p.Launchers.at(1002).Count, 0);
                EXPECT_EQ(p.BallCount(), 50);
            },
            {"Launchers.1001.Count", "Launchers.1002.Count"}},
        RepairCase{"NegativeCountsAndLevelsRiseToTheirFloor",
                   R"({"Level":-4,"Launchers":{"1003":{"Entry":1003,"Count":-1,"Power":-7,"Prime":0}}})",
                   [](const Profile& p) {
                       // The floors differ: levels, Power and Prime rise to 1, while a count may
                       // go down to 0.
                       EXPECT_EQ(p.Level, 1);
                       EXPECT_EQ(p.Launchers.at(1003).Count, 0);
                       EXPECT_EQ(p.Launchers.at(1003).Power, 1);
                       EXPECT_EQ(p.Launchers.at(1003).Prime, 1);
                   },
                   {"Level", "Launchers.1003.Count", "Launchers.1003.Power", "Launchers.1003.Prime"}},
        RepairCase{"LevelsAtTheInt32EndComeDownToWhatATableCanPrice",
                   R"({"Level":2147483647,"ClickLevel":2147483647,"LaserLevel":2147483647,)"
                   R"("Launchers":{"1001":{"Entry":1001,"Power":2147483647,"Prime":2147483647}}})",
                   [](const Profile& p) {
                       EXPECT_EQ(p.Level, Profile::MAX_LEVEL);
                       // The next level's price must still be a number a player could hold.
                       EXPECT_LT(World::ClickPowerCost(p.ClickLevel), TOP64);
                       // Keeps the ceiling from being set too low: a level bounded far below what
                       // the price allows would satisfy the cost check but rob long-standing
                       // players.
                       EXPECT_GT(p.ClickLevel, 100);
                       EXPECT_LT(World::LaserPowerCost(p.LaserLevel), TOP64);
                       EXPECT_LT(World::BallPowerCost(1001, p.Launchers.at(1001).Power), TOP64);
                       EXPECT_EQ(p.Launchers.at(1001).Prime, 7);
                   },
                   {"Level", "ClickLevel", "LaserLevel", "Launchers.1001.Power", "Launchers.1001.Prime"}},
        RepairCase{"NegativeCurrenciesCountersAndTimestampBecomeZero",
                   R"({"Coin":-1,"Gold":-9223372036854775807,"Gems":-5,"Medals":-2,)"
                   R"("Timestamp":-9223372036854775808,"Counters":{"16":-3}})",
                   [](const Profile& p) {
                       // The inputs include the lowest 64-bit value and the one above it, where
                       // negating or subtracting would overflow.
                       EXPECT_EQ(p.Coin, 0);
                       EXPECT_EQ(p.Gold, 0);
                       EXPECT_EQ(p.Gems, 0);
                       EXPECT_EQ(p.Medals, 0);
                       EXPECT_EQ(p.Timestamp, 0);
                       EXPECT_EQ(p.Counters.at(16), 0);
                   },
                   {"Coin", "Gold", "Gems", "Medals", "Timestamp", "Counters.16"}},
        RepairCase{
            "TalentsEvolutionsAchievementsAndFeaturesStayWithinTheTables",
            R"({"Talents":{"1002":99,"1777":1},"Evolutions":{"1003":5,"1025":1},"BossIndex":400,)"
            R"("Features":-1,"Achievements":{"1001":{"Entry":5,"Progress":-8},"9999":{"Entry":9999}},)"
            R"("Counters":{"99":5}})",
            [](const Profile& p) {
                // Level 99 comes down to 2, the highest this talent allows, while talent 1777 is
                // unknown and is removed altogether. A known entry is clamped; an unknown one is
                // dropped.
                EXPECT_EQ(p.GetTalentLevel(1002), 2);
                EXPECT_EQ(p.Talents.count(1777), 0u);
                EXPECT_EQ(p.GetEvolutionValue(1003), 1);
                EXPECT_EQ(p.Evolutions.count(1025), 0u);
                EXPECT_EQ(p.BossIndex, 16);
                // All bits are set in -1; what remains are the eleven lowest, 2^11 - 1 = 2047.
                EXPECT_EQ(p.Features, 2047);
                EXPECT_EQ(p.Achievements.at(1001).Entry, 1001);
                EXPECT_EQ(p.Achievements.at(1001).Progress, 0);
                EXPECT_EQ(p.Achievements.count(9999), 0u);
                // Counter keys run from 10 to 21, so key 99 is dropped instead of becoming a
                // thirteenth counter.
                EXPECT_EQ(p.Counters.size(), 12u);
            },
            {"Talents.1002", "Talents.1777", "Evolutions.1003", "Evolutions.1025", "BossIndex", "Features",
             "Achievements.1001.Entry", "Achievements.1001.Progress", "Achievements.9999", "Counters.99"}},
        RepairCase{"MembersOfTheWrongTypeAreNamed",
                   R"({"Level":"nine","Launchers":{"1001":{"Entry":1001,"Count":"many"}},"Talents":[1]})",
                   [](const Profile& p) {
                       // The values equal the defaults, so the log is what tells a wrong type from
                       // a member that was simply absent; hence the names listed below.
                       EXPECT_EQ(p.Level, 1);
                       EXPECT_EQ(p.Launchers.at(1001).Count, 0);
                   },
                   {"Level", "Launchers.1001.Count", "Talents"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Coins may reach the very top of 64 bits, but counters stop earlier at MAX_COUNTER, because
// totals are taken over several of them.
TEST_F(SaveArchiveTest, CoinsAndCountersNearTheirTopSaturateInsteadOfWrapping) {
    Store().SetString(ArchiveKey::Profile,
                      R"({"Coin":9223372036854775807,"Counters":{"16":9223372036854775806,"17":12}})");
    LoadArchive(ArchiveKey::Profile);
    Profile& profile = GameData::TheProfile();
    EXPECT_EQ(profile.Coin, TOP64);
    // Every counter at its top still sums inside 64 bits, as a total over the kinds needs.
    EXPECT_EQ(profile.Counters.at(16), Profile::MAX_COUNTER);
    EXPECT_EQ(profile.Counters.at(17), 12);
    // Adding to a full counter must leave it at MAX_COUNTER and not step past it.
    profile.AddCounter(16, 5);
    EXPECT_EQ(profile.Counters.at(16), Profile::MAX_COUNTER);
    int64_t total = 0;
    for (auto& [key, value] : profile.Counters) {
        // Fills all twelve counters. The running total stays in range as long as MAX_COUNTER is no
        // more than a twelfth of the 64-bit maximum.
        value = Profile::MAX_COUNTER;
        total += value;
    }
    EXPECT_GT(total, 0);
    // The sum sticks at whichever end it would cross, upward or downward, and ordinary sums are
    // left exact.
    EXPECT_EQ(GameHelper::SaturatingAdd(TOP64, 1), TOP64);
    EXPECT_EQ(GameHelper::SaturatingAdd(std::numeric_limits<int64_t>::min(), -1),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ(GameHelper::SaturatingAdd(40, -2), 38);
}

TEST_F(SaveArchiveTest, EachSaveKeepsThePreviousTextAsTheBackupInTheSameWrite) {
    Store().SetString(ArchiveKey::Profile, R"({"Level":3})");
    LoadArchive(ArchiveKey::Profile);
    GameData::TheProfile().Level = 4;
    ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    // The backup is the earlier text character for character, not a rewritten form: it still holds
    // nothing but the Level.
    EXPECT_EQ(Store().GetString(GameHelper::PROFILE_BACKUP_KEY), R"({"Level":3})");
    // Remembers the exact text of this save, timestamp included, since the next save must move
    // precisely that text into the backup.
    std::string fourth = Store().GetString(ArchiveKey::Profile);
    GameData::TheProfile().Level = 5;
    ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    EXPECT_EQ(Store().GetString(GameHelper::PROFILE_BACKUP_KEY), fourth);
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Level"], 5);
}

TEST_F(SaveArchiveTest, AnUnreadableProfileFallsBackToItsBackupAndSaysSo) {
    // Two saves are needed: the second one moves the Level 20 text into the backup. The stored
    // text is then replaced by a torn one.
    GameData::TheProfile().Level = 20;
    SaveArchive(ArchiveKey::Profile);
    GameData::TheProfile().Level = 21;
    SaveArchive(ArchiveKey::Profile);
    Store().SetString(ArchiveKey::Profile, R"({"Level":21,"Co)");

    LogCapture log;
    // With the live record back at defaults, a Level of 20 can come from the backup alone.
    GameData::TheProfile() = Profile();
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile().Level, 20);
    EXPECT_EQ(Store().GetString("Archive_Profile.broken"), R"({"Level":21,"Co)");
    std::vector<std::string> warnings = log.Lines("warning");
    // Exactly one warning is expected, so a fallback must not also report repairs for a backup
    // that needed none.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("backup"), std::string::npos) << warnings[0];

    // The next save leaves the backup it came from in place.
    std::string backup = Store().GetString(GameHelper::PROFILE_BACKUP_KEY);
    SaveArchive(ArchiveKey::Profile);
    EXPECT_EQ(Store().GetString(GameHelper::PROFILE_BACKUP_KEY), backup);
}

TEST_F(SaveArchiveTest, ARepairedProfileLeavesTheLastGoodBackupForTheNextSave) {
    GameData::TheProfile().Level = 8;
    SaveArchive(ArchiveKey::Profile);
    // This text becomes the backup at the second save and is the last one known to be good once
    // the stored text is damaged.
    std::string good = Store().GetString(ArchiveKey::Profile);
    GameData::TheProfile().Level = 9;
    SaveArchive(ArchiveKey::Profile);
    Store().SetString(ArchiveKey::Profile, R"({"Level":9,"Coin":-3})");

    LoadArchive(ArchiveKey::Profile);
    // The text can be read and just its Coin is out of range, so the newer Level of 9 is kept and
    // the load does not go back to the Level 8 backup.
    EXPECT_EQ(GameData::TheProfile().Level, 9);
    SaveArchive(ArchiveKey::Profile);
    // The stored text that needed repair must not take the backup's place, or the last good text
    // would be lost with the first save after the load.
    EXPECT_EQ(Store().GetString(GameHelper::PROFILE_BACKUP_KEY), good);
    EXPECT_EQ(Store().GetString("Archive_Profile.broken"), R"({"Level":9,"Coin":-3})");
}

TEST_F(SaveArchiveTest, ChangesBeyondTheTimestampAreWhatCountsAsChanged) {
    SaveArchive(ArchiveKey::Profile);
    EXPECT_FALSE(GameHelper::ProfileChanged());
    // The second save carries a later timestamp, yet the profile counts as unchanged. Without that
    // exception the passing of time alone would look like progress.
    _clock->Advance(LocalTime::TICKS_PER_SECOND);
    SaveArchive(ArchiveKey::Profile);
    EXPECT_FALSE(GameHelper::ProfileChanged());
    GameData::TheProfile().Coin += 1;
    EXPECT_TRUE(GameHelper::ProfileChanged());
}

TEST_F(SaveArchiveTest, AFailedSaveIsCountedAndKeptFailingUntilARetryGetsThrough) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brickstorm-archive-fail-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string path = (dir / "save.db").string();
    Store().Open(path);
    int64_t failuresBefore = GameHelper::Health().failures;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // A second connection takes the write lock of the database and holds it, so writes through the
    // store fail as locked while the file itself stays intact.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    GameData::TheProfile().Level = 12;
    LogCapture log;
    EXPECT_FALSE(SaveArchive(ArchiveKey::Profile));
    EXPECT_FALSE(SaveArchive(ArchiveKey::Options));
    EXPECT_TRUE(GameHelper::Health().failing);
    EXPECT_EQ(GameHelper::Health().kind, StoreError::Kind::Locked);
    // Both records failed, one count for each. The start value is subtracted because the count
    // goes on through the whole process.
    EXPECT_EQ(GameHelper::Health().failures, failuresBefore + 2);
    EXPECT_FALSE(log.Errors().empty());
    // The lock is still held, so the retry fails too and the records must stay marked for another
    // attempt.
    EXPECT_FALSE(GameHelper::RetryFailedSaves());

    // Ending the transaction frees the lock; the retry then has to write both records that failed,
    // not just the last one.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(GameHelper::RetryFailedSaves());
    EXPECT_FALSE(GameHelper::Health().failing);
    // The Level was set before the failed save, so finding 12 in the store shows that the retry
    // wrote the live record.
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Level"], 12);
    EXPECT_TRUE(Store().HasKey(ArchiveKey::Options));
    Store().Close();
    std::filesystem::remove_all(dir);
}

// A busy tick asks for a save at every purchase: while held, they come to one write of each
// record as it stands when the last hold ends.
TEST_F(SaveArchiveTest, SavesAskedWhileHeldAreWrittenOnceWhenTheLastHoldEnds) {
    const int64_t before = GameHelper::SaveCount();
    {
        const SaveBatch outer;
        // Level changes at three points: before the first request, before the second, and after
        // the last one. The single write must contain the final value of 5, which proves that the
        // record is turned into text when the hold ends and not when a save is asked for.
        GameData::TheProfile().Level = 3;
        GameHelper::AskSave(ArchiveKey::Profile);
        {
            const SaveBatch inner;
            GameData::TheProfile().Level = 4;
            GameHelper::AskSave(ArchiveKey::Profile);
            GameHelper::AskSave(ArchiveKey::Options);
        }
        // The inner hold has ended by now, but the outer one still stands, so nothing may have
        // reached the store yet.
        EXPECT_FALSE(Store().HasKey(ArchiveKey::Profile));
        EXPECT_FALSE(Store().HasKey(ArchiveKey::Options));
        GameData::TheProfile().Level = 5;
    }
    // Two requests for the profile and one for the options raise the count by one in total.
    EXPECT_EQ(GameHelper::SaveCount(), before + 1);
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Level"], 5);
    EXPECT_TRUE(Store().HasKey(ArchiveKey::Options));

    // With no hold left, a request is written straight away.
    GameData::TheProfile().Level = 6;
    GameHelper::AskSave(ArchiveKey::Profile);
    EXPECT_EQ(GameHelper::SaveCount(), before + 2);
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Level"], 6);
}

TEST_F(SaveArchiveTest, AHeldSaveThatFailsWhenWrittenIsLoggedCountedAndRetried) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brickstorm-archive-held-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string path = (dir / "save.db").string();
    Store().Open(path);
    const int64_t failuresBefore = GameHelper::Health().failures;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Locks the database from outside before the hold starts, so the write at the end of the hold
    // is the one that fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    GameData::TheProfile().Level = 9;
    LogCapture log;
    {
        const SaveBatch saves;
        GameHelper::AskSave(ArchiveKey::Profile);
        // Asking for a save during a hold attempts no write, so the lock has not been noticed yet.
        EXPECT_FALSE(GameHelper::Health().failing);
    }
    // The failure happens as the hold goes out of scope, where no return value can report it. The
    // health record and the log are the ways to learn of it.
    EXPECT_TRUE(GameHelper::Health().failing);
    EXPECT_EQ(GameHelper::Health().failures, failuresBefore + 1);
    EXPECT_FALSE(log.Errors().empty());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(GameHelper::RetryFailedSaves());
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Level"], 9);
    Store().Close();
    std::filesystem::remove_all(dir);
}

// A tick cut short by an error leaves the profile as far as it got: the held saves would store
// that half-done state over the last whole one.
TEST_F(SaveArchiveTest, SavesHeldByATickThatThrowsAreNotWrittenAndTheNextSaveGoesAtOnce) {
    GameData::TheProfile().Level = 3;
    // Puts a whole record with Level 3 into the store, the one that must survive the interrupted
    // block.
    ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    const int64_t before = GameHelper::SaveCount();
    LogCapture log;
    EXPECT_THROW(
        {
            const SaveBatch saves;
            GameData::TheProfile().Level = 4;
            GameHelper::AskSave(ArchiveKey::Profile);
            throw std::runtime_error("a rule failed halfway");
        },
        std::runtime_error);
    // The hold is destroyed while the exception passes through and drops its request, so the count
    // and the stored Level stay as they were. The log must say that a save was dropped.
    EXPECT_EQ(GameHelper::SaveCount(), before);
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Level"], 3);
    EXPECT_FALSE(log.Errors().empty());

    // The hold must be released even when left by an exception; otherwise this request would wait
    // for an end that never comes. The live Level is still 4, since dropping a save does not undo
    // changes.
    GameHelper::AskSave(ArchiveKey::Profile);
    EXPECT_EQ(GameHelper::SaveCount(), before + 1);
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Level"], 4);
}

TEST_F(SaveArchiveTest, ARecordNestedTooDeepToParseIsKeptAsideInsteadOfCrashingTheStart) {
    // Saving twice puts Level 20 into the backup, which the load below has to fall back on.
    GameData::TheProfile().Level = 20;
    ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    GameData::TheProfile().Level = 21;
    ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    // A member after the deep one is what made the parser copy it.
    constexpr size_t DEPTH = 100'000;
    // The brackets are balanced and the text is valid JSON; its depth alone is the problem. The
    // trailing Level of 5 must not be picked up.
    const std::string deep =
        R"({"Zzz":)" + std::string(DEPTH, '[') + std::string(DEPTH, ']') + R"(,"Level":5})";
    Store().SetString(ArchiveKey::Profile, deep);
    Store().SetString(ArchiveKey::Options, deep);

    GameData::TheProfile() = Profile();
    LoadArchive(ArchiveKey::Profile);
    LoadArchive(ArchiveKey::Options);
    // The profile has a backup and continues from it. The options text is refused in the same way
    // and also kept aside whole.
    EXPECT_EQ(GameData::TheProfile().Level, 20);
    EXPECT_EQ(Store().GetString("Archive_Profile.broken"), deep);
    EXPECT_EQ(Store().GetString("Archive_Options.broken"), deep);
    EXPECT_FALSE(GameHelper::ReadProfileText(deep).record.has_value());
}

TEST_F(SaveArchiveTest, KeysFromTheTextAreEscapedInEveryRepairLine) {
    // The doubled backslashes reach the JSON text as escapes, and parsing turns them into a real
    // newline, carriage return and escape character inside the keys.
    Store().SetString(ArchiveKey::Profile,
                      "{\"Talents\":{\"1\\n[error] forged\\u001b[31m\":1},"
                      "\"Launchers\":{\"10\\r01\":{\"Entry\":1001,\"Count\":\"x\\n\"}},\"Co\\nin\":-1}");
    LogCapture log;
    LoadArchive(ArchiveKey::Profile);
    std::vector<std::string> warnings = log.Lines("warning");
    ASSERT_FALSE(warnings.empty());
    bool namedTalent = false;
    for (const std::string& line : warnings) {
        // One raw newline in a key would split a warning in two, and the second half would read
        // like an error line of its own.
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
        // The key must still be recognisable, with its control characters written out as \x0A and
        // \x1B.
        namedTalent = namedTalent || line.find("Talents.1\\x0A[error] forged\\x1B[31m") != std::string::npos;
    }
    EXPECT_TRUE(namedTalent);
}

TEST_F(SaveArchiveTest, AMemberNeedingARepairIsTakenFromACleanBackupWhichStaysAndIsKeptToo) {
    GameData::TheProfile().Level = 510;
    GameData::TheProfile().Coin = 40;
    ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    const std::string good = Store().GetString(ArchiveKey::Profile);
    // The first save had no earlier text to move, so the backup is put in place by hand. It is a
    // clean record with Level 510 and Coin 40.
    Store().SetString(GameHelper::PROFILE_BACKUP_KEY, good);
    const std::string damaged =
        R"({"Level":"x","Coin":777,"Launchers":{"1001":{"Entry":1001,"Count":"many"},"1002":{"Entry":1002,"Count":3}}})";
    Store().SetString(ArchiveKey::Profile, damaged);

    GameData::TheProfile() = Profile();
    LogCapture log;
    LoadArchive(ArchiveKey::Profile);
    const Profile& loaded = GameData::TheProfile();
    EXPECT_EQ(loaded.Level, 510);
    // The mending works member by member: Level cannot be read and comes from the backup, while
    // Coin can be read and stays at 777 although the backup says 40.
    EXPECT_EQ(loaded.Coin, 777);
    EXPECT_EQ(loaded.Launchers.at(1002).Count, 3);
    EXPECT_EQ(loaded.Launchers.at(1001).Count, 0);
    EXPECT_EQ(Store().GetString("Archive_Profile.broken"), damaged);
    bool named = false;
    for (const std::string& line : log.Lines("warning")) {
        named = named || (line.find("Level taken from the backup") != std::string::npos);
    }
    EXPECT_TRUE(named);

    // Saves of the mended record never replace the good one it was mended from.
    for (int32_t level = 511; level < 515; ++level) {
        GameData::TheProfile().Level = level;
        ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    }
    EXPECT_EQ(Store().GetString(GameHelper::PROFILE_BACKUP_KEY), good);
    // A further copy of the good backup is kept under a key of its own, so the state before the
    // mending can still be found.
    EXPECT_EQ(Store().GetString("Archive_Profile.backup.before-repair"), good);
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Level"], 514);
}

TEST_F(SaveArchiveTest, AMissingRecordGoesOnFromItsBackupAndADamagedBackupIsKeptAside) {
    GameData::TheProfile().Level = 510;
    ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    Store().SetString(GameHelper::PROFILE_BACKUP_KEY, Store().GetString(ArchiveKey::Profile));
    // Unlike an unreadable text, a missing one leaves nothing to keep aside, but the backup is
    // used in the same way.
    Store().DeleteKey(ArchiveKey::Profile);
    GameData::TheProfile() = Profile();
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile().Level, 510);
    // Several saves in a row, because the first one has no earlier text to move while the later
    // ones do. The backup must hold Level 510 after all of them.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    }
    EXPECT_EQ(Stored(GameHelper::PROFILE_BACKUP_KEY)["Level"], 510);

    const std::string torn = R"({"Level":51)";
    // Now the record is sound and the backup is torn. Loading must still use the record, and the
    // torn text is kept under a separate key before a save can replace the backup.
    Store().SetString(GameHelper::PROFILE_BACKUP_KEY, torn);
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile().Level, 510);
    EXPECT_EQ(Store().GetString("Archive_Profile.backup.broken"), torn);
    ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    EXPECT_EQ(Store().GetString("Archive_Profile.backup.broken"), torn);
}

TEST_F(SaveArchiveTest, TheSecondCopyHoldsTheLastCleanSaveAndGoesWithAWipe) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("brickstorm-second-copy-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string save = (dir / "save.db").string();
    const std::string copy = GameHelper::SecondCopyPath(save);
    Store().Open(save);
    GameData::TheProfile().Level = 33;
    ASSERT_TRUE(SaveArchive(ArchiveKey::Profile));
    ASSERT_TRUE(fs::exists(copy));
    // Empties the store, so the Level of 33 can come back only from the file beside it.
    Store().DeleteAll();
    ASSERT_TRUE(GameHelper::RestoreSecondCopy());
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Level"], 33);

    // A copy that is not of this format is not put back.
    for (const char* text :
         {R"({"version":"1","profile":{},"options":{}})", R"({"version":2,"profile":{}})", "{"}) {
        // The temporary stream empties the file, writes the text and closes at the end of the
        // statement, so the restore below reads the complete new content. The three texts have a
        // version of the wrong type, another version number, and torn JSON.
        std::ofstream(copy) << text;
        EXPECT_FALSE(GameHelper::RestoreSecondCopy()) << text;
    }
    // Forgetting the profile has to delete the copy as well; if the file stayed, a later restore
    // could bring a wiped profile back.
    GameHelper::ForgetStoredProfile();
    EXPECT_FALSE(fs::exists(copy));
    Store().Close();
    fs::remove_all(dir);
}
