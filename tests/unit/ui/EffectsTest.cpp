/*
 * Checks the short-lived effects that GameHelper starts, plus the bar that shows how much of a
 * price is held. The effect tests launch one effect, step the game with Run and read positions,
 * sizes, colours and sounds at moments picked around a change that is due. Tips and prompts live
 * under the fixture's canvas, while flying coins are scene roots found by name, with a hidden
 * master among them. One coin test rebuilds the random draws to predict exact positions, so it
 * pins the clock first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "ParamNames.h"
#include "UiFixture.h"
#include "core/CC.h"
#include "core/RandomX.h"
#include "core/SoundName.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Ease.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "rules/World.h"
#include "ui/FeaturePromptCtrl.h"
#include "ui/FloatingTipsCtrl.h"
#include "ui/UiEffects.h"

namespace {

using EffectsTest = UiFixture;

TEST_F(EffectsTest, AFloatingTipRisesFadesAndIsGoneAfterNineTenthsOfASecond) {
    // Called from deep inside a page: the tip goes to the canvas, below its middle.
    RectTransform* page = UiKit::MakeRect(canvas, "Page", {UiKit::BOTTOM, {0, 100}, {1080, 600}});
    RectTransform* row = UiKit::MakeRect(page->gameObject(), "Row", {UiKit::TOP, {0, -50}, {1000, 100}});
    FloatingTipsCtrl* tip = GameHelper::ShowFloatingTip(row->gameObject(), "Not enough coins");
    ASSERT_NE(tip, nullptr);
    GameObject* object = tip->gameObject();
    auto* rect = object->GetComponent<RectTransform>();
    EXPECT_EQ(object->Parent(), canvas);
    EXPECT_EQ(tip->Tips->Value(), "Not enough coins");
    EXPECT_EQ(rect->AnchoredPosition(), GameHelper::TIP_START);
    // A tip never stops a tap meant for what lies under it.
    EXPECT_FALSE(UiEventSystem::IsOverUi({540.0f, 960.0f}));

    // The steps add up to 0.38, 0.68, 0.88 and 0.92 s, so the last two close in on the end of the
    // tip from both sides. At the first it has risen over 150 units and is still opaque, so the
    // fade starts later than the rise.
    Run(0.38f);
    EXPECT_FLOAT_EQ(tip->Tips->Color().a, 1.0f);
    EXPECT_GT(rect->AnchoredPosition().y, GameHelper::TIP_START.y + 150.0f);
    Run(0.3f);
    EXPECT_EQ(rect->AnchoredPosition(), GameHelper::TIP_START + FloatingTipsCtrl::END_OFFSET);
    EXPECT_LT(tip->Tips->Color().a, 0.7f);
    EXPECT_GT(tip->Tips->Color().a, 0.0f);
    Run(0.2f);
    EXPECT_TRUE(Exists(object));
    Run(0.04f);
    EXPECT_FALSE(Exists(object));
}

TEST_F(EffectsTest, AFeaturePromptShrinksOntoItsTargetForOneSecond) {
    RectTransform* tab = UiKit::MakeRect(canvas, "Tab", {UiKit::BOTTOM_LEFT, {0, 0}, {216, 100}});
    GameHelper::PlayFeaturePrompt(tab);
    EXPECT_TRUE(Playing(SoundName::UI_Unlock));
    GameObject* prompt = tab->gameObject()->Find(ObjectName::FeaturePrompt);
    ASSERT_NE(prompt, nullptr);
    auto* rect = prompt->GetComponent<RectTransform>();
    // One and a half times the tab: 216 × 1.5 = 324 and 100 × 1.5 = 150. The shrink ends at the
    // tab's own width of 216.
    EXPECT_EQ(rect->SizeDelta(), Vector2(324.0f, 150.0f));
    // Centred on the tab, drawn above it, and never in the way of a press on it.
    EXPECT_EQ(rect->CanvasRect().Center(), tab->CanvasRect().Center());
    EXPECT_FALSE(prompt->GetComponent<Image>()->RaycastTarget());

    Run(0.5f);
    EXPECT_LT(rect->SizeDelta().x, 324.0f);
    EXPECT_GT(rect->SizeDelta().x, 216.0f);
    Run(0.46f);
    EXPECT_TRUE(Exists(prompt));
    EXPECT_NEAR(rect->SizeDelta().x, 216.0f, 1.0f);
    Run(0.06f);
    EXPECT_FALSE(Exists(prompt));
}

// The number of coins asked for and the visible copies expected, which follow the number between 0
// and 60 and stop at those bounds.
struct CoinCase {
    int32_t number;
    int32_t copies;
};

class AbsorbingCoinsTest : public UiFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(AbsorbingCoinsTest, CopiesFlyToTheTargetAndTheSoundFollowsOneSecondLater) {
    const Vector3 start{0.0f, 0.0f, 0.0f};
    const Vector3 end{-4.0f, 9.0f, 0.0f};
    GameHelper::AbsorbingCoins(start, end, GetParam().number);
    // The master coin, hidden, plus the copies.
    EXPECT_EQ(CountRoots(ObjectName::Coin), 1 + GetParam().copies);

    // 0.98 s and then 1.02 s bracket the sound's delay. It is expected for 0 and -5 coins as well,
    // so it does not depend on a copy flying.
    Run(0.98f);
    EXPECT_FALSE(Playing(SoundName::UI_Digital));
    Run(0.04f);
    EXPECT_TRUE(Playing(SoundName::UI_Digital));

    // The slowest copy scatters for just under 1 s and flies 0.6 s more, into the target.
    float closest = 1e9f;
    // Distances are read before each frame because a copy is gone once it arrives and could no
    // longer be measured; the smallest one seen stands for the arrival.
    for (int32_t frame = 0; frame < 40; ++frame) {
        for (const auto& root : SceneManager::Roots(false)) {
            if (root->Name() == ObjectName::Coin && !root->IsDestroyed()) {
                closest = std::min(closest, (root->Position() - end).Magnitude());
            }
        }
        GameLoop::Frame(DT);
    }
    EXPECT_EQ(CountRoots(ObjectName::Coin), 0);
    if (GetParam().copies > 0) {
        EXPECT_LT(closest, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, AbsorbingCoinsTest,
                         ::testing::Values(CoinCase{6000, 60}, CoinCase{60, 60}, CoinCase{7, 7},
                                           CoinCase{0, 0}, CoinCase{-5, 0}),
                         [](const auto& info) { return "Coins" + NumberName(info.param.number); });

TEST_F(EffectsTest, EveryCoinScattersOneToTwoUnitsFromTheStart) {
    const Vector3 start{1.0f, -2.0f, 0.0f};
    GameHelper::AbsorbingCoins(start, {0.0f, 9.0f, 0.0f}, 60);
    // Out-cubic covers seven eighths of the way in half its time; at 0.5 s every copy is past
    // that on its own scatter leg of 0.5..1 s.
    Run(0.5f);
    int32_t copies = 0;
    for (const auto& root : SceneManager::Roots(false)) {
        if (root->Name() != ObjectName::Coin) {
            continue;
        }
        // The master coin shares the copies' name and is told apart by its clear colour.
        if (root->GetComponent<SpriteRenderer>()->Color() == Colors::Clear) {
            continue;
        }
        ++copies;
        float distance = (root->Position() - start).Magnitude();
        // The least scatter is 1 unit and the slowest leg 1 s, so at 0.5 s such a copy is 1 - 0.5³
        // = 0.875 units out, just over the lower bound. The upper bound is the largest scatter of
        // 2 units with a little slack.
        EXPECT_GT(distance, 0.87f);
        EXPECT_LT(distance, 2.05f);
    }
    EXPECT_EQ(copies, 60);
}

TEST_F(EffectsTest, CoinsScatterByTheirOwnClockSeededDrawsAndLeaveTheGameGeneratorAlone) {
    // Back to the system clock and the game generator's own state afterwards.
    struct Restore {
        // Read when the struct is built, before the seed is changed below. The destructor also
        // runs when an ASSERT returns early, so neither the fixed clock nor the fixed seed reaches
        // later tests.
        int32_t seed = World::Random().Seed();
        ~Restore() {
            Device::SetClock(std::make_unique<SystemClock>());
            World::Random().Seed(seed);
        }
    } restore;
    Device::SetClock(std::make_unique<VirtualClock>(LocalTime::FromCalendar(2026, 7, 14, 16, 42, 9)));
    World::Random().Seed(4242);
    const Vector3 start{1.0f, -2.0f, 0.0f};
    // The flight's generator starts from the clock's seed and draws r, a, d per copy in turn.
    RandomX draws(RandomX::DefaultSeed());
    struct Scatter {
        float r, a, d;
    };
    std::vector<Scatter> expected;
    for (int32_t i = 0; i < GameHelper::MAX_FLYING_COINS; ++i) {
        const auto r = static_cast<float>(draws.Range(100, 200));
        const auto a = static_cast<float>(draws.Range(0, 360));
        const auto d = static_cast<float>(draws.Range(500, 1000));
        expected.push_back({r, a, d});
    }
    GameHelper::AbsorbingCoins(start, {0.0f, 9.0f, 0.0f}, 6000);
    EXPECT_EQ(World::Random().Seed(), 4242);

    // At 0.5 s every copy is still on its first leg, out-cubic over d / 1000 s.
    const float t = 0.5f;
    Run(t);
    std::vector<const GameObject*> copies;
    for (const auto& root : SceneManager::Roots(false)) {
        if (root->Name() == ObjectName::Coin &&
            root->GetComponent<SpriteRenderer>()->Color() != Colors::Clear) {
            copies.push_back(root.get());
        }
    }
    // Must stop the test on a mismatch, since the loop uses one index for both lists. That pairing
    // relies on the scene listing the copies in the order they were made.
    ASSERT_EQ(copies.size(), expected.size());
    for (size_t i = 0; i < copies.size(); ++i) {
        const Scatter& s = expected[i];
        // For r = 150, a = 90 and d = 1000 the leg is half done, the easing gives 0.875 and k is
        // 0.875 × 1.5 = 1.3125, so the copy stands straight above the start at y = -2 + 1.3125 =
        // -0.6875.
        const float k = Easing::Evaluate(Ease::OutCubic, t / (s.d / 1000.0f)) * s.r / 100.0f;
        const Vector3 at = copies[i]->Position();
        EXPECT_NEAR(at.x, start.x + k * std::cos(s.a * DEG2RAD), 1e-3f) << i;
        EXPECT_NEAR(at.y, start.y + k * std::sin(s.a * DEG2RAD), 1e-3f) << i;
    }
}

struct CostCase {
    int64_t held;
    int64_t price;
    float fill;
    bool full;
};

class AffordabilityTest : public UiFixture, public ::testing::WithParamInterface<CostCase> {};

TEST_P(AffordabilityTest, FillsThePartHeldAndTurnsFullOnceThePriceIsHeld) {
    Image* bar = UiKit::MakeBar(canvas, "Cost", {UiKit::CENTER, {}, {400, 40}});
    GameHelper::SetAffordability(*bar, GetParam().held, GetParam().price);
    EXPECT_FLOAT_EQ(bar->FillAmount(), GetParam().fill);
    EXPECT_EQ(bar->Color(), GetParam().full ? CC::COST_FULL : CC::COST_LACK);
}

// 99 of 100 keeps the lacking colour however full the bar looks, and a surplus stops at a fill of
// 1. A price of 0 counts as met, where held / price would have no value. The last amounts are
// beyond 32 bits, and 3e12 / 6e12 still has to come out as 0.5.
INSTANTIATE_TEST_SUITE_P(Costs, AffordabilityTest,
                         ::testing::Values(CostCase{0, 100, 0.0f, false}, CostCase{25, 100, 0.25f, false},
                                           CostCase{99, 100, 0.99f, false}, CostCase{100, 100, 1.0f, true},
                                           CostCase{5000, 100, 1.0f, true}, CostCase{0, 0, 1.0f, true},
                                           CostCase{3'000'000'000'000LL, 6'000'000'000'000LL, 0.5f, false}),
                         [](const auto& info) {
                             return "Held" + NumberName(info.param.held) + "Of" +
                                    NumberName(info.param.price);
                         });

}  // namespace
