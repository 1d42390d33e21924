#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/ArchiveKey.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"

using GameHelper::LoadArchive;
using GameHelper::SaveArchive;

namespace {

const LocalTime SAVE_TIME = LocalTime::FromCalendar(2026, 3, 14, 15, 9, 26, 535);

/// Each test starts from default records, an empty in-memory store, an English device and a
/// stopped clock.
class SaveArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("LC_ALL", "en_US.UTF-8", 1);
        KeyValueStore::Instance().Close();
        GameData::TheProfile = Profile();
        GameData::TheOptions = Options();
        auto clock = std::make_unique<VirtualClock>(SAVE_TIME);
        _clock = clock.get();
        Device::SetClock(std::move(clock));
    }
    void TearDown() override {
        KeyValueStore::Instance().Close();
        GameData::TheProfile = Profile();
        GameData::TheOptions = Options();
        Device::SetClock(std::make_unique<SystemClock>());
        unsetenv("LC_ALL");
    }

    static KeyValueStore& Store() { return KeyValueStore::Instance(); }
    static nlohmann::ordered_json Stored(const std::string& key) {
        return nlohmann::ordered_json::parse(Store().GetString(key));
    }

    VirtualClock* _clock = nullptr;
};

}  // namespace

TEST_F(SaveArchiveTest, DefaultProfileTextHasEveryMemberInDeclarationOrder) {
    SaveArchive(ArchiveKey::Profile);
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
    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile), expected);
}

TEST_F(SaveArchiveTest, OptionsTextWritesTheLanguageAsANumber) {
    GameData::TheOptions.Language = kLanguage::Traditional;
    GameData::TheOptions.LightEnabled = false;
    SaveArchive(ArchiveKey::Options);
    EXPECT_EQ(Store().GetString(ArchiveKey::Options),
              R"({"Language":3,"SoundEnabled":true,"LightEnabled":false})");
}

TEST_F(SaveArchiveTest, EverySaveRefreshesTheTimestamp) {
    int64_t saves = GameHelper::SaveCount();
    SaveArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile.Timestamp, SAVE_TIME.Ticks);
    _clock->Advance(5 * LocalTime::TICKS_PER_SECOND);
    SaveArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile.Timestamp, SAVE_TIME.Ticks + 5 * LocalTime::TICKS_PER_SECOND);
    EXPECT_EQ(Stored(ArchiveKey::Profile)["Timestamp"], GameData::TheProfile.Timestamp);
    EXPECT_EQ(GameHelper::SaveCount(), saves + 2);
}

TEST_F(SaveArchiveTest, OtherKeysNeitherSaveNorLoad) {
    SaveArchive("Archive_Other");
    EXPECT_FALSE(Store().HasKey("Archive_Other"));
    Store().SetString("Archive_Other", R"({"Level":9})");
    LoadArchive("Archive_Other");
    EXPECT_EQ(GameData::TheProfile.Level, 1);
}

TEST_F(SaveArchiveTest, RoundTripKeepsEveryField) {
    Profile& profile = GameData::TheProfile;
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
    profile.SetTalentLevel(1002, 6);
    profile.SetEvolutionValue(1016, 1);
    profile.SetCounter(16, 123'456'789'012);
    profile.GetAchieve(2003).Received = true;
    SaveArchive(ArchiveKey::Profile);
    Profile saved = profile;

    GameData::TheProfile = Profile();
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile), GameHelper::ProfileToJson(saved));
    EXPECT_EQ(GameData::TheProfile.UserName, saved.UserName);
    EXPECT_TRUE(GameData::TheProfile.Achievements.at(2003).Received);
}

TEST_F(SaveArchiveTest, MissingKeyKeepsTheCurrentRecord) {
    GameData::TheProfile.Level = 42;
    GameData::TheOptions.SoundEnabled = false;
    LoadArchive(ArchiveKey::Profile);
    LoadArchive(ArchiveKey::Options);
    EXPECT_EQ(GameData::TheProfile.Level, 42);
    EXPECT_FALSE(GameData::TheOptions.SoundEnabled);
}

TEST_F(SaveArchiveTest, PartialTextMergesIntoTheDefaults) {
    Store().SetString(ArchiveKey::Profile, R"({"Level":7})");
    GameData::TheProfile.Coin = 1;
    LoadArchive(ArchiveKey::Profile);
    Profile expected;
    expected.Level = 7;
    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile), GameHelper::ProfileToJson(expected));
}

TEST_F(SaveArchiveTest, MapsAreMergedEntryByEntry) {
    Store().SetString(ArchiveKey::Profile,
                      R"({"Launchers":{"1003":{"Entry":1003,"Prime":4,"Power":2,"Count":1},)"
                      R"("1009":{"Entry":1009,"Count":2}},"Counters":{"14":30,"99":5},)"
                      R"("Talents":{"1001":3},"Achievements":{"2001":{"Entry":2001,"Progress":8}}})");
    LoadArchive(ArchiveKey::Profile);
    const Profile& profile = GameData::TheProfile;
    EXPECT_EQ(profile.Launchers.size(), 7u);
    EXPECT_EQ(profile.Launchers.at(1003).Prime, 4);
    EXPECT_EQ(profile.Launchers.at(1003).Count, 1);
    EXPECT_EQ(profile.Launchers.at(1001), Launcher(1001));
    EXPECT_EQ(profile.Launchers.at(1009).Power, 1);
    EXPECT_EQ(profile.Counters.size(), 13u);
    EXPECT_EQ(profile.Counters.at(14), 30);
    EXPECT_EQ(profile.Counters.at(10), 0);
    EXPECT_EQ(profile.GetTalentLevel(1001), 3);
    EXPECT_EQ(profile.Achievements.at(2001).Progress, 8);
    EXPECT_FALSE(profile.Achievements.at(2001).Received);
}

TEST_F(SaveArchiveTest, UnknownMembersAreIgnored) {
    Store().SetString(ArchiveKey::Profile, R"({"Level":3,"Shoes":{"a":1},"Counters":{"x":4}})");
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameData::TheProfile.Level, 3);
    EXPECT_EQ(GameData::TheProfile.Counters.size(), 12u);
}

TEST_F(SaveArchiveTest, MembersOfTheWrongTypeKeepTheirDefaults) {
    Store().SetString(
        ArchiveKey::Profile,
        R"({"UserName":5,"Level":"nine","Coin":1.5,"Gold":77,"Gems":true,"ClickLevel":3000000000,)"
        R"("Launchers":[1,2],"Counters":{"12":"many","13":4},)"
        R"("Talents":{"1001":{"Level":2}},"Achievements":{"2001":7}})");
    LoadArchive(ArchiveKey::Profile);
    const Profile& profile = GameData::TheProfile;
    EXPECT_EQ(profile.UserName, "UNKNOWN");
    EXPECT_EQ(profile.Level, 1);
    EXPECT_EQ(profile.Coin, 10000);
    EXPECT_EQ(profile.Gold, 77);
    EXPECT_EQ(profile.Gems, 5);
    EXPECT_EQ(profile.ClickLevel, 1);
    EXPECT_EQ(profile.Launchers.size(), 6u);
    EXPECT_EQ(profile.Counters.at(12), 0);
    EXPECT_EQ(profile.Counters.at(13), 4);
    EXPECT_TRUE(profile.Talents.empty());
    EXPECT_TRUE(profile.Achievements.empty());
}

TEST_F(SaveArchiveTest, BrokenTextIsKeptAsideAndDefaultsAreUsed) {
    const std::string broken = R"({"Level":12,"Coin":)";
    Store().SetString(ArchiveKey::Profile, broken);
    GameData::TheProfile.Level = 30;
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(GameHelper::ProfileToJson(GameData::TheProfile), GameHelper::ProfileToJson(Profile()));
    EXPECT_EQ(Store().GetString("Archive_Profile.broken"), broken);

    // The same text again is not copied twice; a different broken text gets a fresh key.
    LoadArchive(ArchiveKey::Profile);
    EXPECT_FALSE(Store().HasKey("Archive_Profile.broken.1"));
    Store().SetString(ArchiveKey::Profile, "[1, 2");
    LoadArchive(ArchiveKey::Profile);
    EXPECT_EQ(Store().GetString("Archive_Profile.broken"), broken);
    EXPECT_EQ(Store().GetString("Archive_Profile.broken.1"), "[1, 2");
}

TEST_F(SaveArchiveTest, ValidJsonThatIsNotAnObjectCountsAsBroken) {
    Store().SetString(ArchiveKey::Options, "42");
    GameData::TheOptions.SoundEnabled = false;
    LoadArchive(ArchiveKey::Options);
    EXPECT_TRUE(GameData::TheOptions.SoundEnabled);
    EXPECT_EQ(Store().GetString("Archive_Options.broken"), "42");
}

TEST_F(SaveArchiveTest, LanguageOutsideTheFourFallsBackToTheDevice) {
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    Store().SetString(ArchiveKey::Options, R"({"Language":9,"SoundEnabled":false})");
    LoadArchive(ArchiveKey::Options);
    EXPECT_EQ(GameData::TheOptions.Language, kLanguage::Japanese);
    EXPECT_FALSE(GameData::TheOptions.SoundEnabled);

    Store().SetString(ArchiveKey::Options, R"({"Language":3})");
    LoadArchive(ArchiveKey::Options);
    EXPECT_EQ(GameData::TheOptions.Language, kLanguage::Traditional);
}

TEST_F(SaveArchiveTest, SaveAndReloadThroughAFileStore) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("brickstorm-archive-" + std::to_string(::getpid())) / "nested";
    std::filesystem::remove_all(dir.parent_path());
    std::string path = (dir / "save.db").string();

    Store().Open(path);
    GameData::TheProfile.Level = 64;
    GameData::TheProfile.Coin = 123456789;
    GameData::TheOptions.Language = kLanguage::Simplified;
    SaveArchive(ArchiveKey::Profile);
    SaveArchive(ArchiveKey::Options);
    Store().Close();

    GameData::TheProfile = Profile();
    GameData::TheOptions = Options();
    Store().Open(path);
    LoadArchive(ArchiveKey::Profile);
    LoadArchive(ArchiveKey::Options);
    EXPECT_EQ(GameData::TheProfile.Level, 64);
    EXPECT_EQ(GameData::TheProfile.Coin, 123456789);
    EXPECT_EQ(GameData::TheProfile.Timestamp, SAVE_TIME.Ticks);
    EXPECT_EQ(GameData::TheOptions.Language, kLanguage::Simplified);
    Store().Close();
    std::filesystem::remove_all(dir.parent_path());
}
