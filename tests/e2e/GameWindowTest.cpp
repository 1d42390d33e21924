// The built game in a real window: screenshots checked by pixel probes, scripted and real X
// pointer input, closing and sound without a device.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BuiltTables.h"
#include "ParamNames.h"
#include "WindowHarness.h"
#include "battle/MonoWorld.h"
#include "core/CounterKey.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "rules/World.h"
#include "screens/ScreenLayout.h"

namespace fs = std::filesystem;
using e2e::Png;
using e2e::Rgb;

namespace {

// Taken from the renderer's own constant, so the probes of bare floor and of shop rows follow that
// colour if it changes.
constexpr Rgb BACKGROUND{SdlRenderer::BACKGROUND.r, SdlRenderer::BACKGROUND.g, SdlRenderer::BACKGROUND.b};
// The walls' centre lines, just outside the bricks' span.
constexpr float WALL_X = MonoWorld::TOTAL_W * 0.5f + 0.16f;

/// Canvas point of a world point through the game's camera.
Vector2 CanvasOf(Vector2 world) {
    // The camera gets a fixed 1080 by 1920 screen, so the result is in canvas units whatever the
    // window's size. A probe of a screenshot still has to go through Letterbox::ToPixels, and a
    // real pointer click through the window's own scale.
    Camera camera;
    camera.ScreenSize({1080.0f, 1920.0f});
    camera.OrthographicSize(ScreenLayout::CAMERA_SIZE);
    camera.Position(ScreenLayout::CAMERA_CENTRE);
    return camera.WorldToScreenPoint({world.x, world.y, 0.0f}).XY();
}

/// A canvas point of every brick cell of the field, row by row.
std::vector<Vector2> BrickCells() {
    // The order matters to callers: 24 rows of 8 make 192 points with the top row first, so the
    // first half of the list is the upper 12 rows. A point is listed whether or not the level has
    // a brick there.
    std::vector<Vector2> cells;
    for (int32_t row = 0; row < 24; ++row) {
        for (int32_t col = 0; col < 8; ++col) {
            cells.push_back(CanvasOf({MonoWorld::START_X + static_cast<float>(col) * MonoWorld::BRICK_W,
                                      MonoWorld::START_Y - static_cast<float>(row) * MonoWorld::BRICK_H}));
        }
    }
    return cells;
}

/// A script line that taps the screen at that canvas point.
std::string TapScreen(double at, Vector2 point) {
    // The line ends in its own newline, so scripts are built by plain appending.
    return "at " + std::to_string(at) + " tap-screen " + std::to_string(point.x) + " " +
           std::to_string(point.y) + "\n";
}

// Counters are keyed by the number written as text. at() throws when the key is absent, so a save
// without this counter fails the test instead of passing for zero broken bricks.
int64_t IronBricksBroken(const nlohmann::json& profile) {
    return profile.at("Counters").at(std::to_string(CounterKey::IRON_BRICK_COUNT)).get<int64_t>();
}

class GameWindowTest : public e2e::WindowTest {};

// The text goes to the game's --window flag and the two numbers are what the screenshot must
// measure, so all three have to agree.
struct WindowCase {
    const char* size;
    int32_t width;
    int32_t height;
};

class WindowSizeTest : public GameWindowTest, public ::testing::WithParamInterface<WindowCase> {};

// One run feeds every probe. Points are given in canvas units and mapped through Letterbox::Fit
// for the window's size, so the same checks hold with no bars, with bars at the sides and with
// bars above and below.
TEST_P(WindowSizeTest, FreshStartShowsTheWholeFieldHudAndShopInTheLetterboxedCanvas) {
    const WindowCase& window = GetParam();
    fs::path shot = _dir / "shot.png";
    // Quitting 0.2 seconds after the screenshot leaves time for it to be taken and written before
    // the process ends.
    ASSERT_EQ(e2e::RunGame({"--save", Save().string(), "--window", window.size, "--screenshot", shot.string(),
                            "--screenshot-at", "1", "--quit-at", "1.2"},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    Png png(shot);
    // Asserted rather than expected, because the probes below compute their pixels from the
    // window's size and mean nothing on an image of another size.
    ASSERT_EQ(png.Width(), window.width);
    ASSERT_EQ(png.Height(), window.height);
    Letterbox box = Letterbox::Fit(window.width, window.height);
    auto pixel = [&](Vector2 canvas) {
        Vector2 p = box.ToPixels(canvas);
        return png.At(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
    };

    // Bars beside a canvas that does not fill the window are black.
    if (box.offsetX >= 2.0f) {
        // Half the offset is the middle of a bar. At 900x960 the canvas is 540 wide and the offset
        // 180, so the probes sit at x = 90 and x = 900 - 1 - 90 = 809.
        EXPECT_LT(png.At(static_cast<int32_t>(box.offsetX / 2), window.height / 2).DistanceTo({}), 3);
        EXPECT_LT(png.At(window.width - 1 - static_cast<int32_t>(box.offsetX / 2), window.height / 2)
                      .DistanceTo({}),
                  3);
    }
    // At 480x1000 the width limits the scale to 480/1080, the canvas is about 853 pixels high and
    // each bar about 73. Under 2 pixels a bar has no middle clear of the canvas edge, so it is not
    // probed.
    if (box.offsetY >= 2.0f) {
        EXPECT_LT(png.At(window.width / 2, static_cast<int32_t>(box.offsetY / 2)).DistanceTo({}), 3);
        EXPECT_LT(png.At(window.width / 2, window.height - 1 - static_cast<int32_t>(box.offsetY / 2))
                      .DistanceTo({}),
                  3);
    }

    // Both walls and the empty floor of the field, where the camera puts them.
    EXPECT_GT(pixel(CanvasOf({-WALL_X, 0.0f})).Luminance(), 90);
    EXPECT_GT(pixel(CanvasOf({WALL_X, 0.0f})).Luminance(), 90);
    EXPECT_LT(pixel(CanvasOf({-4.3f, -7.3f})).DistanceTo(BACKGROUND), 40);
    EXPECT_LT(pixel(CanvasOf({4.3f, -7.3f})).DistanceTo(BACKGROUND), 40);

    // A fresh level's bricks cover a good part of the field.
    Vector2 fieldTop = box.ToPixels(CanvasOf({-5.0f, 7.6f}));
    // World y grows upwards and pixel y downwards, so the corner with the positive y is the top
    // one. Swapping the two would make the rectangle's height negative.
    Vector2 fieldBottom = box.ToPixels(CanvasOf({5.0f, -7.6f}));
    auto x0 = static_cast<int32_t>(fieldTop.x);
    auto y0 = static_cast<int32_t>(fieldTop.y);
    auto x1 = static_cast<int32_t>(fieldBottom.x);
    auto y1 = static_cast<int32_t>(fieldBottom.y);
    int32_t bright = png.Count(x0, y0, x1, y1, [](Rgb c) { return c.Luminance() > 120; });
    // Bricks differ from level to level, so only a share is asked for: more than one bright pixel
    // in thirty.
    EXPECT_GT(bright, (x1 - x0) * (y1 - y0) / 30) << "too few brick pixels";

    // "Level 1" in the HUD's first counter: light glyphs on its dark panel.
    Vector2 hudMin = box.ToPixels({20.0f, 20.0f});
    Vector2 hudMax = box.ToPixels({260.0f, 100.0f});
    // Only near-white pixels count, which leaves the panel out. At half size the area is 120 by 40
    // pixels, so 15 of 4800 is a low bar that thin glyphs can pass at the smaller scale too.
    int32_t glyphs = png.Count(static_cast<int32_t>(hudMin.x), static_cast<int32_t>(hudMin.y),
                               static_cast<int32_t>(hudMax.x), static_cast<int32_t>(hudMax.y),
                               [](Rgb c) { return c.Luminance() > 200; });
    EXPECT_GT(glyphs, 15) << "no HUD text";

    // The ball shop's rows fill the page area under the field.
    Vector2 shopMin = box.ToPixels({20.0f, 1330.0f});
    Vector2 shopMax = box.ToPixels({1060.0f, 1780.0f});
    auto sx0 = static_cast<int32_t>(shopMin.x);
    auto sy0 = static_cast<int32_t>(shopMin.y);
    auto sx1 = static_cast<int32_t>(shopMax.x);
    auto sy1 = static_cast<int32_t>(shopMax.y);
    int32_t panels = png.Count(sx0, sy0, sx1, sy1, [](Rgb c) { return c.DistanceTo(BACKGROUND) > 30; });
    // The multiplication comes before the division to keep the integer share exact. At half size
    // the area is 520 by 225 = 117000 pixels, of which more than 35100 must differ from the
    // background.
    EXPECT_GT(panels, (sx1 - sx0) * (sy1 - sy0) * 3 / 10) << "no shop rows";
}

// One window with the canvas's own proportions, one too wide and one too tall, so both bar
// branches are taken.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeTest,
                         ::testing::Values(WindowCase{"540x960", 540, 960}, WindowCase{"900x960", 900, 960},
                                           WindowCase{"480x1000", 480, 1000}),
                         [](const auto& info) { return std::string(info.param.size); });

TEST_F(GameWindowTest, ScriptedScreenTapsBreakBricksAndTheQuitSavesTheProfile) {
    std::string script;
    double at = 0.3;
    // Every other cell of the upper half: wherever this level's bricks are, taps land on some.
    std::vector<Vector2> cells = BrickCells();
    // The first 96 cells in steps of two give 48 taps. They run from 0.3 to just over 3.1 seconds,
    // and as a row has 8 cells they fall in the same four columns of each row.
    for (size_t i = 0; i < cells.size() / 2; i += 2) {
        script += TapScreen(at, cells[i]);
        at += 0.06;
    }
    // The quit time is derived from the last tap, so changing the number or spacing of taps cannot
    // cut the script short.
    ASSERT_EQ(e2e::RunGame({"--save", Save().string(), "--script", WriteScript(script).string(), "--quit-at",
                            std::to_string(at + 0.5)},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    nlohmann::json profile = e2e::SavedProfile(Save());
    ASSERT_FALSE(profile.is_null());
    EXPECT_GE(IronBricksBroken(profile), 3);
}

// Both sessions use the same save file, so the second one also proves that what the first earned
// and bought is loaded again. The steps build on each other: bricks pay for balls, and the balls
// then clear the level.
TEST_F(GameWindowTest, ANewPlayerTapsThreeBricksBuysBallsReachesLevelTwoAndBuysAnUpgrade) {
    const std::string shop = "Canvas/Battle/Pages/Shop/List/Item1001/Buy";
    // First session: three taps on the first row of bricks unlock the normal ball; eight presses
    // buy as many as the coins pay for.
    std::string first;
    // The taps come at 0.9, 1.3 and 1.7 seconds, all before the first press on the buy button at
    // 2.5.
    for (int32_t col = 1; col <= 3; ++col) {
        Vector2 cell = CanvasOf({MonoWorld::START_X + static_cast<float>(col) * MonoWorld::BRICK_W,
                                 MonoWorld::START_Y - 7.0f * MonoWorld::BRICK_H});
        first += TapScreen(0.5 + 0.4 * col, cell);
    }
    // The last press is at 2.5 + 0.3 * 7 = 4.6 seconds, well ahead of the screenshot at 7.
    for (int32_t i = 0; i < 8; ++i) {
        first += "at " + std::to_string(2.5 + 0.3 * i) + " click " + shop + "\n";
    }
    fs::path firstShot = _dir / "bought.png";
    ASSERT_EQ(e2e::RunGame({"--save", Save().string(), "--script", WriteScript(first).string(),
                            "--screenshot", firstShot.string(), "--screenshot-at", "7", "--quit-at", "7.5"},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    nlohmann::json profile = e2e::SavedProfile(Save());
    ASSERT_FALSE(profile.is_null());
    EXPECT_EQ(profile.at("Features").get<int32_t>() & 1, 1) << "the normal ball unlocked";
    // The game ran as its own process, so this one has to parse the tables itself before it asks
    // World for a ball's price.
    ParseBuiltTables();
    const auto balls = profile.at("Launchers").at("1001").at("Count").get<int32_t>();
    EXPECT_GE(balls, 3);
    EXPECT_LE(balls, 8);
    // With fewer than 8 balls some press must have failed for want of coins. For example, with 5
    // balls the coins left have to be below BallCost for a count of 5, the price of the next one.
    // With all 8 bought there is nothing to compare.
    if (balls < 8) {
        EXPECT_LT(profile.at("Coin").get<int64_t>(), World::BallCost(World::NORMAL_BALL_ENTRY, balls))
            << "a press left a ball unbought that the coins paid for";
    }
    // The first shop row now has its green buy button, dimmed or not by the coins left (the
    // default window draws the canvas at half size).
    Png bought(firstShot);
    auto green = [](Rgb c) { return c.g > 60 && c.g > c.r + 25 && c.g > c.b + 25; };
    // The numbers are window pixels, valid only for the default 540x960 window. The rectangle
    // holds 110 by 24 = 2640 pixels, so more than a third of it must be green.
    EXPECT_GT(bought.Count(320, 664, 430, 688, green), 1000);

    // Second session: the balls clear level 1; the upgrade tab opens and the tap power is bought.
    std::string second =
        "at 0.5 click Canvas/PopupRoot/StandardPopup/Confirm\n"
        "at 50 click Canvas/Battle/Tabs/Tab2\n"
        "at 51 click Canvas/Battle/Pages/Upgrade/Extra/Click/Inner/Power\n";
    fs::path secondShot = _dir / "upgraded.png";
    // The tab is clicked only at 50 seconds, which gives the balls that long to clear the level.
    // The purchase follows at 51 and the screenshot at 52, so the picture shows the page after it.
    ASSERT_EQ(
        e2e::RunGame({"--save", Save().string(), "--script", WriteScript(second).string(), "--screenshot",
                      secondShot.string(), "--screenshot-at", "52", "--quit-at", "52.5"},
                     Log()),
        0)
        << e2e::ReadFile(Log());
    profile = e2e::SavedProfile(Save());
    EXPECT_GE(profile.at("Level").get<int32_t>(), 2);
    EXPECT_EQ(profile.at("Features").get<int32_t>() & 128, 128) << "the upgrade tab unlocked";
    EXPECT_EQ(profile.at("ClickLevel").get<int32_t>(), 2);
    EXPECT_GE(IronBricksBroken(profile), 60);
    // The second tab is there and blue: its page is the one shown.
    Png upgraded(secondShot);
    auto selected = [](Rgb c) { return c.b > 170 && c.r < 120; };
    EXPECT_GT(upgraded.Count(115, 915, 210, 950, selected), 1000);
    // The same rectangle in the first session's picture serves as the control: it was not blue
    // then, so the blue above comes from the opened tab and not from something that is drawn there
    // anyway.
    EXPECT_LT(bought.Count(115, 915, 210, 950, selected), 100);
}

TEST_F(GameWindowTest, TapsOnAnOpenPopupOverTheFieldNeverReachTheBricks) {
    std::string script = "at 0.3 click Canvas/Battle/Hud/Options\n";
    double at = 1.0;
    // Every cell well inside the options popup (canvas 90..990 × 260..1660 at this layout).
    for (Vector2 cell : BrickCells()) {
        // The limits stay 60 units inside the popup's sides and 260 inside its top and bottom, so
        // a small change of layout does not let a tap miss the popup and hit the field.
        if (cell.x > 150.0f && cell.x < 930.0f && cell.y > 520.0f && cell.y < 1400.0f) {
            script += TapScreen(at, cell);
            at += 0.04;
        }
    }
    ASSERT_EQ(e2e::RunGame({"--save", Save().string(), "--script", WriteScript(script).string(), "--quit-at",
                            std::to_string(at + 0.5)},
                           Log()),
              0)
        << e2e::ReadFile(Log());
    nlohmann::json profile = e2e::SavedProfile(Save());
    ASSERT_FALSE(profile.is_null());
    // An exact zero, since a single tap that passes through the popup is already the failure this
    // test looks for.
    EXPECT_EQ(IronBricksBroken(profile), 0);
}

TEST_F(GameWindowTest, RealPointerClicksOnTheWindowBreakBricks) {
    ASSERT_EQ(system("command -v xdotool > /dev/null"), 0) << "xdotool is needed";
    // The game ends by itself after 12 seconds, so finding the window and making all the clicks
    // has to fit in that time.
    e2e::Child game({e2e::GameBinary(), "--save", Save().string(), "--quit-at", "12"}, Log());
    // With --sync xdotool waits until a matching window exists, timeout bounds that wait, and head
    // keeps one id if several windows match.
    std::string window = e2e::Shell("timeout 20 xdotool search --sync --pid " + std::to_string(game.Pid()) +
                                    " --name Brickstorm | head -1");
    ASSERT_FALSE(window.empty()) << "the window never appeared\n" << e2e::ReadFile(Log());
    EXPECT_EQ(e2e::Shell("xdotool getwindowname " + window), "Brickstorm");
    EXPECT_EQ(e2e::Shell("xdotool getwindowgeometry " + window + " | grep -o '540x960'"), "540x960");
    // The default window shows the canvas at half size.
    std::vector<Vector2> cells = BrickCells();
    std::string clicks;
    // Steps of three give 32 clicks, at least 2.6 seconds with the pauses. As 3 and 8 share no
    // factor, the clicks wander over all the columns.
    for (size_t i = 0; i < cells.size() / 2; i += 3) {
        // All the moves and clicks are chained into one xdotool command, with positions relative
        // to the window. The pause after each click gives the game time to see it before the
        // pointer moves on.
        clicks += " mousemove --window " + window + " " + std::to_string(static_cast<int>(cells[i].x / 2)) +
                  " " + std::to_string(static_cast<int>(cells[i].y / 2)) + " click 1 sleep 0.08";
    }
    EXPECT_EQ(system(("xdotool" + clicks).c_str()), 0);
    ASSERT_EQ(game.Wait(), 0) << e2e::ReadFile(Log());
    nlohmann::json profile = e2e::SavedProfile(Save());
    ASSERT_FALSE(profile.is_null());
    EXPECT_GE(IronBricksBroken(profile), 1);
}

class ClosingSignalTest : public GameWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClosingSignalTest, EndsTheGameCleanlyWithItsFinalSave) {
    // No --quit-at here: the signal alone has to end the game.
    e2e::Child game({e2e::GameBinary(), "--save", Save().string()}, Log());
    // The window must be up before the signal is sent, or the test would probe a process that is
    // still starting.
    ASSERT_FALSE(e2e::Shell("timeout 20 xdotool search --sync --pid " + std::to_string(game.Pid()) +
                            " --name Brickstorm | head -1")
                     .empty())
        << e2e::ReadFile(Log());
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // Read just before the signal, so a saved timestamp at or after it proves that the save was
    // written on closing and not earlier in the run.
    int64_t beforeClose = Device::SystemNow().Ticks;
    game.Signal(GetParam());
    // A process killed by the signal's default action has no exit code of zero, so this shows that
    // the game handled the signal and left by its normal way out.
    ASSERT_EQ(game.Wait(), 0) << e2e::ReadFile(Log());
    nlohmann::json profile = e2e::SavedProfile(Save());
    ASSERT_FALSE(profile.is_null()) << "nothing was saved";
    EXPECT_GE(profile.at("Timestamp").get<int64_t>(), beforeClose);
    EXPECT_TRUE(e2e::StoredValue(Save(), "Archive_Options").has_value());
}

// sigabbrev_np gives the name without its prefix, such as TERM for SIGTERM, which is a legal test
// name.
INSTANTIATE_TEST_SUITE_P(Signals, ClosingSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(GameWindowTest, WhileTheSaveCannotBeWrittenANoticeSaysSoAndTheCloseFailsLoudly) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Save().c_str(), &other), SQLITE_OK);
    // The table is made before the lock is taken, because creating it needs the same write lock
    // that this connection holds from the next step on.
    sqlite3_exec(other, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr, nullptr,
                 nullptr);
    // IMMEDIATE takes the write lock at once instead of at the first write, so the game's own
    // writes are refused for its whole run, until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    fs::path shot = _dir / "shot.png";
    // The code is kept and checked later, so that the lock is released and the connection closed
    // whatever the game returned.
    int code = e2e::RunGame({"--save", Save().string(), "--screenshot", shot.string(), "--screenshot-at", "1",
                             "--quit-at", "1.2"},
                            Log());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(code, 1);
    EXPECT_NE(e2e::ReadFile(Log()).find("without saving"), std::string::npos) << e2e::ReadFile(Log());

    // The red notice under the HUD, across the top of the field, with light text on it.
    Png png(shot);
    Letterbox box = Letterbox::Fit(png.Width(), png.Height());
    Vector2 min = box.ToPixels({60.0f, 140.0f});
    Vector2 max = box.ToPixels({1020.0f, 196.0f});
    auto x0 = static_cast<int32_t>(min.x);
    auto y0 = static_cast<int32_t>(min.y);
    auto x1 = static_cast<int32_t>(max.x);
    auto y1 = static_cast<int32_t>(max.y);
    // In the default window this is 480 by 28 = 13440 pixels, so more than 4480 must be red.
    // Requiring only a third leaves room for the text.
    int32_t area = (x1 - x0) * (y1 - y0);
    int32_t red = png.Count(x0, y0, x1, y1, [](Rgb c) { return c.r > c.g + 30 && c.r > c.b + 30; });
    int32_t light = png.Count(x0, y0, x1, y1, [](Rgb c) { return c.Luminance() > 200; });
    EXPECT_GT(red, area / 3) << "no notice";
    EXPECT_GT(light, 30) << "the notice has no text";
}

TEST_F(GameWindowTest, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    // SDL reads the driver's name from this variable, and a name it does not know makes opening
    // the sound fail on a machine that has a device as well.
    ASSERT_EQ(e2e::RunGame({"--save", Save().string(), "--quit-at", "0.5"}, Log(),
                           {"SDL_AUDIODRIVER=no-such-driver"}),
              0)
        << e2e::ReadFile(Log());
    // The debug log lives beside the save.
    std::string log = e2e::ReadFile(_dir / "brickstorm.log");
    size_t first = log.find("runs silent");
    // This must stop the test on a miss: npos + 1 wraps to 0, so the second search would start
    // again from the beginning.
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("runs silent", first + 1), std::string::npos) << log;
}

struct BadFlagCase {
    const char* flag;
    const char* value;
    const char* says;  ///< what the first line of the complaint must name
};

class BadFlagTest : public GameWindowTest, public ::testing::WithParamInterface<BadFlagCase> {};

TEST_P(BadFlagTest, IsRefusedWithOneShortLineNamingTheFlagAndWhatItWants) {
    const BadFlagCase& bad = GetParam();
    // The case's flag comes last and is the only thing wrong with the command line, so a non-zero
    // exit can be put down to it.
    EXPECT_NE(e2e::RunGame({"--save", Save().string(), bad.flag, bad.value}, Log()), 0);
    std::string log = e2e::ReadFile(Log());
    // Without a newline find returns npos and substr then takes the whole log, so a complaint of
    // one unfinished line is still checked.
    std::string first = log.substr(0, log.find('\n'));
    EXPECT_NE(first.find(bad.flag), std::string::npos) << log;
    EXPECT_NE(first.find(bad.says), std::string::npos) << log;
    EXPECT_LT(first.size(), 100u) << log;
}

// The cases cover a wrong form, a size of the right form that is too small, a negative number, a
// word, and inf, which a number parser may accept. Flag and value together make the test name
// because flags repeat.
INSTANTIATE_TEST_SUITE_P(
    Flags, BadFlagTest,
    ::testing::Values(BadFlagCase{"--window", "540by960", "WxH"}, BadFlagCase{"--window", "10x10", "WxH"},
                      BadFlagCase{"--quit-at", "-1", "seconds"}, BadFlagCase{"--quit-at", "soon", "seconds"},
                      BadFlagCase{"--screenshot-at", "inf", "seconds"},
                      BadFlagCase{"--ads-cooldown", "-5", "seconds"}),
    [](const auto& info) { return ParamName(std::string(info.param.flag) + " " + info.param.value); });

}  // namespace
