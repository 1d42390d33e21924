// The quest page and the damage chart in the window: a quest collected by a scripted click, the
// chart paged through its three views, each screen kept as a screenshot for a look.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "WindowHarness.h"

namespace fs = std::filesystem;
using e2e::Png;
using e2e::Rgb;

namespace {

// Canvas points of the chart panel at the window's own 1080 x 1920: its three page dots and
// the right end of the lightning ball's pillar.
constexpr int32_t DOT_Y = 263;
constexpr int32_t DOT_X[] = {982, 1012, 1042};
constexpr int32_t LIGHTNING_BAR_X = 1058;
constexpr int32_t LIGHTNING_BAR_Y = 576;
constexpr Rgb LIGHTNING{255, 226, 48};

/// A level-60 player with the quest tab and the chart, no balls, 12,345 iron bricks broken
/// (the first step already collected) and the lightning balls ahead in damage.
nlohmann::json Player() {
    nlohmann::json counters;
    for (int32_t key = 10; key <= 21; ++key) {
        counters[std::to_string(key)] = 0;
    }
    counters["10"] = 12'345;
    counters["16"] = 40'000;
    counters["20"] = 90'000;
    return {{"Level", 60},
            {"Features", 1 | 128 | 64 | 256 | 1024},
            {"Gems", 5},
            {"Counters", counters},
            {"Achievements", {{"1001", {{"Entry", 1001}, {"Progress", 0}, {"Received", true}}}}}};
}

void StoreProfile(const fs::path& save, const nlohmann::json& profile) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "INSERT OR REPLACE INTO kv VALUES('Archive_Profile', '" +
        profile.dump() + "');";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class QuestChartWindowTest : public e2e::WindowTest {
  protected:
    void SetUp() override {
        e2e::WindowTest::SetUp();
        fs::create_directories(Shots());
    }

    /// Where the screenshots stay after the run, for a look.
    static fs::path Shots() {
        return fs::path(BRICKSTORM_BINARY_DIR) / "Testing" / "screenshots" / "questchart";
    }

    /// Runs the script in a window of the canvas' own size and takes a screenshot at its end.
    /// Each run starts from the stored player, so the time between runs never pays offline coins
    /// whose popup would catch the clicks.
    Png Run(const std::string& script, const std::string& shot) {
        StoreProfile(_dir / "save.db", Player());
        const fs::path file = _dir / "script.txt";
        std::ofstream(file) << script;
        const fs::path png = Shots() / shot;
        const fs::path log = _dir / "stderr.txt";
        const int code = e2e::RunGame(
            {"--window", "1080x1920", "--save", (_dir / "save.db").string(), "--script", file.string(),
             "--screenshot", png.string(), "--screenshot-at", "2.5", "--quit-at", "2.7"},
            log);
        EXPECT_EQ(code, 0) << e2e::ReadFile(log);
        EXPECT_EQ(e2e::ReadFile(log).find("script"), std::string::npos) << e2e::ReadFile(log);
        return Png(png);
    }
};

TEST_F(QuestChartWindowTest, AClickCollectsAQuestAndTheChartPagesThroughItsThreeViews) {
    Png quest =
        Run("at 0.5 click Canvas/Battle/Tabs/Tab5\n"
            "at 1.0 click Canvas/Battle/Pages/Quest/List/Series10\n",
            "quest.png");
    const nlohmann::json saved = e2e::SavedProfile(_dir / "save.db");
    ASSERT_FALSE(saved.is_null());
    EXPECT_EQ(saved.at("Gems").get<int64_t>(), 5 + 2) << "the second iron step pays 2 gems";
    EXPECT_TRUE(saved.at("Achievements").at("1002").at("Received").get<bool>());
    EXPECT_FALSE(saved.at("Achievements").contains("1003") &&
                 saved.at("Achievements").at("1003").at("Received").get<bool>())
        << "one step per click";

    auto lit = [](Rgb c) { return c.Luminance() > 200; };
    // The total chart: the first dot lit, the largest pillar full in the lightning ball's yellow.
    EXPECT_TRUE(lit(quest.At(DOT_X[0], DOT_Y)));
    EXPECT_FALSE(lit(quest.At(DOT_X[1], DOT_Y)));
    EXPECT_LT(quest.At(LIGHTNING_BAR_X, LIGHTNING_BAR_Y).DistanceTo(LIGHTNING), 90);

    const struct {
        const char* clicks;
        const char* shot;
        int32_t dot;
    } views[] = {
        {"at 0.5 click Canvas/Battle/Chart/Next\n", "chart_level.png", 1},
        {"at 0.5 click Canvas/Battle/Chart/Next\nat 0.8 click Canvas/Battle/Chart/Next\n", "chart_second.png",
         2},
        {"at 0.5 click Canvas/Battle/Chart/Prev\nat 0.8 click Canvas/Battle/Chart/Next\n", "chart_total.png",
         0},
    };
    for (const auto& view : views) {
        Png png = Run(view.clicks, view.shot);
        for (int32_t dot = 0; dot < 3; ++dot) {
            EXPECT_EQ(lit(png.At(DOT_X[dot], DOT_Y)), dot == view.dot) << view.shot << " dot " << dot;
        }
    }
}

}  // namespace
