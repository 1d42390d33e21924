/*
 * Checks that the start-up refuses bad table data before it reaches the battle. Each test passes
 * Boot() a change to the table sources; Boot() packs the result over the table file in a private
 * copy of the assets, runs the sequence and returns the error text. The tests compare that text
 * whole, so rewording a message breaks them. The last test changes nothing and must start, which
 * shows that the refusals come from the changes and not from the packing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "PackedSources.h"
#include "app/HeadlessBoot.h"
#include "core/AssetManager.h"
#include "core/GameData.h"
#include "core/SceneName.h"
#include "core/SpriteSheet.h"
#include "platform/SceneManager.h"
#include "ui/GameState.h"

namespace {

namespace fs = std::filesystem;

/// The built assets with the table file swapped for the game's sources after one change.
class BootTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameState::Reset();
        folder = fs::temp_directory_path() /
                 ("brickstorm-boot-tables-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        // The name of a parameterised test contains a slash, as in "/Ball", which makes this path
        // two folders deep; create_directories makes both.
        fs::create_directories(folder);
        // Boot() overwrites the table file, so it works on a copy and leaves the built assets as
        // they were for other tests.
        fs::copy(BRICKSTORM_TEST_ASSETS, folder / "assets", fs::copy_options::recursive);
        GameData::LoadAsset = true;
        AssetManager::ClearAsset();
        SpriteSheet::Clear();
    }
    void TearDown() override {
        ShutdownGame();
        GameState::Reset();
        fs::remove_all(folder);
    }

    /// The start-up's failure, or "" when it reached the battle.
    std::string Boot(const std::function<void(TableSources&)>& change) {
        const std::vector<uint8_t> bytes = PackSources(change);
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the boot reads them.
        std::ofstream(folder / "assets" / "AllTables.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        PrepareGame({(folder / "save.db").string(), (folder / "assets").string()});
        SceneManager::Register(SceneName::Battle, [] {});
        // Only a runtime_error becomes the returned text; an exception of another type escapes and
        // fails the test.
        try {
            RunBootSequence();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    fs::path folder;
};

TEST_F(BootTablesTest, BossLivesAtInt32BottomStopTheStartUpBeforeTheBattle) {
    const std::string failure =
        Boot([](TableSources& s) { SourceRow(s, "Boss.json", 1001)["Lives"] = INT32_MIN; });
    EXPECT_EQ(failure, "AllTables.bytes: BossTableData row 1001 column Lives: -2147483648 is outside 1..100");
    EXPECT_NE(SceneManager::ActiveScene(), SceneName::Battle);
}

TEST_F(BootTablesTest, AMalformedFormatTextStopsTheStartUpNamingKeyAndLanguage) {
    // Only the Traditional text is altered, so the message has to pick out that language as well
    // as the key.
    const std::string failure = Boot([](TableSources& s) {
        SourceRow(s, "Localization.json", "sk_offline_content")["Traditional"] = "{0:999999999}";
    });
    EXPECT_EQ(failure,
              "AllTables.bytes: LocalizationTableData: text \"sk_offline_content\" (Traditional): slot "
              "{0:999999999} asks for a width above 64");
}

// One case: the source file and row whose Icon is replaced, and the expected message without the
// table file prefix, which the test adds.
struct MissingSprite {
    const char* file;
    int entry;
    const char* line;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BootSpritesTest : public BootTablesTest, public ::testing::WithParamInterface<MissingSprite> {};

TEST_P(BootSpritesTest, ARowNamingASpriteTheSheetLacksStopsTheStartUp) {
    const MissingSprite& c = GetParam();
    const std::string failure =
        Boot([&c](TableSources& s) { SourceRow(s, c.file, c.entry)["Icon"] = "NoSuchSprite"; });
    EXPECT_EQ(failure, std::string("AllTables.bytes: ") + c.line);
    EXPECT_NE(SceneManager::ActiveScene(), SceneName::Battle);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, BootSpritesTest,
    ::testing::Values(MissingSprite{"Ball.json", 1004,
                                    "BallTableData row 1004 column Icon: sprite \"NoSuchSprite\" is not in "
                                    "AllSheet.png"},
                      MissingSprite{"Boss.json", 1016,
                                    "BossTableData row 1016 column Icon: sprite \"NoSuchSprite\" is not in "
                                    "AllSheet.png"},
                      MissingSprite{"Talent.json", 1005,
                                    "TalentTableData row 1005 column Icon: sprite \"NoSuchSprite\" is "
                                    "not in AllSheet.png"},
                      MissingSprite{"Achievement.json", 1302,
                                    "AchievementTableData row 1302 column Icon: sprite "
                                    "\"NoSuchSprite\" is not in AllSheet.png"}),
    [](const auto& info) {
        // Names the case after its file, "Ball.json" giving "Ball", since a dot is not allowed in
        // a test name. Names must be unique, so a second case on the same file would need another
        // scheme.
        return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
    });

TEST_F(BootTablesTest, TheGamesOwnSourcesStart) {
    EXPECT_EQ(Boot([](TableSources&) {}), "");
    EXPECT_EQ(SceneManager::ActiveScene(), SceneName::Battle);
}

}  // namespace
