#include <string>

#include "core/FeatureMask.h"
#include "core/GameConstant.h"
#include "integration/ui/pages/PagesFixture.h"
#include "ui/CC.h"

namespace {

class BattleHudTest : public PagesFixture {};

TEST_F(BattleHudTest, ANewPlayerSeesTheCountersAndOnlyTheBallShop) {
    Boot();
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Level/Text"), "Level 1");
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Count/Text"), "0 / " + std::to_string(World::BallMaxCount()));
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Coin/Text"), "10.0K");
    EXPECT_EQ(TextAt("Canvas/Battle/Hud/Gold/Text"), "0");
    EXPECT_TRUE(Shown("Canvas/Battle/Tabs/Tab1"));
    for (const char* hidden : {"Tab2", "Tab3", "Tab4", "Tab5"}) {
        EXPECT_FALSE(Shown(std::string("Canvas/Battle/Tabs/") + hidden)) << hidden;
    }
    EXPECT_FALSE(Shown("Canvas/Battle/Chart"));
    EXPECT_FALSE(Shown("Canvas/Battle/Ads"));
    EXPECT_TRUE(Shown("Canvas/Battle/Pages/Shop"));
    EXPECT_FALSE(Shown("Canvas/Battle/Pages/Upgrade"));
    EXPECT_EQ(TextAt("Canvas/Battle/Tabs/Tab1/Label"), "Balls");
    EXPECT_EQ(Widget<Image>("Canvas/Battle/Tabs/Tab1")->Color(), Colors::White);
}

}  // namespace
