/*
 * Plays the battle screen as a new player or a script would and checks the outcome in the profile,
 * the widgets and the save. Game time is counted at 50 ticks to the second, so waiting means
 * stepping until a condition holds or a limit runs out. Scripts are parsed from text in memory,
 * and their due actions run between the ticks. The tests that use the screen boot first, because
 * the field and the widgets exist only in a running game.
 */
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/SimScript.h"
#include "battle/SparkSystemCtrl.h"
#include "core/FeatureMask.h"
#include "integration/ui/pages/PagesFixture.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"

namespace {

class FirstPlayTest : public PagesFixture {
  protected:
    /// Runs ticks until done() holds, at most limit seconds; true when it held.
    template <class Done>
    static bool RunUntil(Done done, float limit) {
        // A limit of 60 seconds is 60 * 50 = 3000 ticks. The condition is tested before each tick,
        // so one that already holds costs none, and once more after the last.
        for (int32_t tick = 0; tick < static_cast<int32_t>(limit * 50.0f); ++tick) {
            if (done()) {
                return true;
            }
            Step(1);
        }
        return done();
    }

    // The name given here turns up in parse errors, which the last test compares word for word.
    static SimScript Script(const std::string& text) {
        std::istringstream in(text);
        return SimScript::Parse(in, "play.txt");
    }

    /// Runs a script the way the sim does: its due actions before each tick.
    static void RunScript(SimScript& script, float seconds) {
        for (int32_t tick = 0; tick < static_cast<int32_t>(seconds * 50.0f); ++tick) {
            // For 2.5 seconds the ticks run from 0 to 124, each time worked out from its tick
            // number instead of being summed up.
            script.RunDue(static_cast<double>(tick) * GameLoop::FIXED_DELTA);
            Step(1);
        }
    }
};

TEST_F(FirstPlayTest, ANewPlayerFollowsTheFingerBuysBallsReachesLevelTwoAndBuysAnUpgrade) {
    Boot();
    MonoWorld* field = Field();
    ASSERT_TRUE(Shown("Canvas/Battle/Pages/Shop/HintFinger"));

    // Three taps on bricks, where the finger points.
    for (int32_t tap = 0; tap < 3; ++tap) {
        // The first brick is looked up again for each tap, since an earlier tap may have broken
        // it.
        Tap(field->Bricks()[0]->gameObject()->Position().XY());
    }
    ASSERT_TRUE(GameData::TheProfile().IsFeatureUnlocked(FeatureMask::Ball1));
    EXPECT_FALSE(Shown("Canvas/Battle/Pages/Shop/HintFinger"));

    // Buy what the coins allow.
    const std::string buy = std::string(SHOP) + "Item1001/Buy";
    // The price follows from the count owned, so it is worked out again before each click. The cap
    // of 20 ends the loop when a click buys nothing and the condition would stay true.
    for (int32_t i = 0;
         i < 20 && GameData::TheProfile().Coin >= World::BallCost(1001, LauncherOf(1001).Count); ++i) {
        Click(buy);
    }
    const int32_t bought = LauncherOf(1001).Count;
    ASSERT_GE(bought, 2);
    EXPECT_EQ(field->BallCount(), bought);
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Count/Text"),
              std::to_string(bought) + " / " + std::to_string(World::BallMaxCount()));

    // The balls clear the level on their own, with sparks and the hit sound.
    const int64_t coins = GameData::TheProfile().Coin;
    bool sparks = false;
    bool ding = false;
    const Prefab* spark = Prefabs::Find("SparkSystem");
    ASSERT_TRUE(RunUntil(
        [&] {
            // Sparks and sound may be gone by the time the level is cleared, so they are sampled
            // before every tick and each flag stays set once true.
            sparks = sparks || ObjectPool::LiveCount(*spark) > 0;
            ding = ding || Playing("Ding");
            return GameData::TheProfile().Level >= 2;
        },
        300.0f));
    EXPECT_TRUE(sparks);
    EXPECT_TRUE(ding);
    EXPECT_GT(GameData::TheProfile().Coin, coins);
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Level/Text"), "Level 2");
    ASSERT_TRUE(Shown("Canvas/Battle/Tabs/Tab2"));

    // The upgrade tab's badge once the coins buy the tap power, then the upgrade itself.
    ASSERT_TRUE(RunUntil([] { return GameData::TheProfile().Coin >= World::ClickPowerCost(2); }, 60.0f));
    // RunUntil returns without a further tick once the coins suffice; this one lets the badge
    // catch up.
    Step(1);
    EXPECT_TRUE(Shown("Canvas/Battle/Tabs/Tab2/Badge"));
    Click("Canvas/Battle/Tabs/Tab2");
    Step(1);
    EXPECT_FALSE(Shown("Canvas/Battle/Tabs/Tab2/Badge"));
    Click(std::string(UPGRADE) + "Extra/Click/Inner/Power");
    EXPECT_EQ(GameData::TheProfile().ClickLevel, 2);
    EXPECT_EQ(Saved()["ClickLevel"].get<int32_t>(), 2);
}

TEST_F(FirstPlayTest, AScriptClicksTheScreenByPathThroughTheInput) {
    Profile profile;
    profile.Features = FeatureMask::Ball1;
    Boot(profile);
    SimScript script = Script(
        "at 0.1 click Canvas/Battle/Pages/Shop/List/Item1001/Buy\n"
        "at 0.5 click Canvas/Battle/Pages/Shop/List/Item1001/Buy\n"
        "at 1 click Canvas/Battle/Pages/Shop/List/Item1001/Detail\n"
        "at 1.5 click Canvas/Battle/Tabs/Tab2\n"
        "at 2 click Canvas/Battle/No/Such/Object\n");
    ASSERT_EQ(script.Actions().size(), 5u);
    EXPECT_EQ(script.Actions()[0].Kind, SimScript::Kind::Click);
    EXPECT_EQ(script.Actions()[0].Path, "Canvas/Battle/Pages/Shop/List/Item1001/Buy");
    RunScript(script, 2.5f);
    EXPECT_EQ(LauncherOf(1001).Count, 2);
    EXPECT_TRUE(Shown("Canvas/PopupRoot/BallDetailPopup"));
    // The upgrade tab is hidden at level 1, and a hidden widget takes no click.
    EXPECT_FALSE(Shown("Canvas/Battle/Pages/Upgrade"));
    // The clicks on the hidden tab and on the path with no object leave a result too, instead of
    // ending the run.
    EXPECT_EQ(script.Results().size(), 5u);
}

TEST_F(FirstPlayTest, AClickLineNeedsExactlyOnePath) {
    for (const char* line : {"at 1 click\n", "at 1 click Canvas/Battle extra\n"}) {
        try {
            Script(line);
            FAIL() << "accepted: " << line;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "play.txt:1: expected 'click PATH'");
        }
    }
}

}  // namespace
