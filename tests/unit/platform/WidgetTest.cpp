/*
 * Exercises the UI widgets: where a rect lands on the canvas, how alpha combines, which widget a
 * pointer hits, and how buttons, pointer hooks and tweens react over time. Tests build a small
 * widget tree on the canvas supplied by UiFixture and read the results back. Pointer input takes
 * two routes: some tests call UiEventSystem directly, while others set the finger in Input and run
 * GameLoop frames so that it is picked up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/PointerEvents.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"
#include "platform/UiTween.h"
#include "unit/ui/UiFixture.h"

namespace {

using UiKit::Place;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One layout example. A Place holds the anchor preset, the anchored position and the size delta;
// on a stretched axis the delta is added to the parent's size, so -80 in a 1080 wide parent gives
// 1000.
struct LayoutCase {
    const char* name;
    Place parent;
    Vector3 parentScale;
    Place child;
    // Origin at the bottom left, y up. In the scaled case the 400 by 200 parent shrinks to 200 by
    // 100 around (540, 960), its right edge falls at x = 640, and the child, halved to 50 by 50,
    // therefore starts at (590, 935).
    Rect canvas;  ///< the child's expected canvas rect
};

// The parent sits directly on the 1080 × 1920 canvas.
const LayoutCase LAYOUT_CASES[] = {
    {"centred point anchors",
     {UiKit::STRETCH, {}, {}},
     {1, 1, 1},
     {UiKit::CENTER, {10, 20}, {200, 100}},
     {450, 930, 200, 100}},
    {"top edge with pivot on top",
     {UiKit::STRETCH, {}, {}},
     {1, 1, 1},
     {UiKit::TOP, {0, -10}, {300, 120}},
     {390, 1790, 300, 120}},
    {"stretched with margins",
     {UiKit::STRETCH, {}, {}},
     {1, 1, 1},
     {UiKit::STRETCH, {0, 0}, {-80, -40}},
     {40, 20, 1000, 1880}},
    {"bottom strip",
     {UiKit::STRETCH, {}, {}},
     {1, 1, 1},
     {UiKit::STRETCH_BOTTOM, {0, 0}, {0, 618}},
     {0, 0, 1080, 618}},
    {"inside a small parent",
     {UiKit::BOTTOM_LEFT, {100, 100}, {400, 200}},
     {1, 1, 1},
     {UiKit::TOP_RIGHT, {-10, -10}, {50, 50}},
     {440, 240, 50, 50}},
    {"parent scaled about its pivot",
     {UiKit::CENTER, {0, 0}, {400, 200}},
     {0.5f, 0.5f, 1},
     {UiKit::RIGHT, {0, 0}, {100, 100}},
     {590, 935, 50, 50}},
};

// UiFixture is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class LayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, ChildRectFollowsAnchorsPivotAndParentScale) {
    const LayoutCase& c = GetParam();
    RectTransform* parent = UiKit::MakeRect(canvas, "Parent", c.parent);
    parent->gameObject()->LocalScale(c.parentScale);
    RectTransform* child = UiKit::MakeRect(parent->gameObject(), "Child", c.child);
    ExpectRect(child->CanvasRect(), c.canvas);
    // Screen space is the same rect seen with y down from the top edge.
    Rect screen = child->ScreenRect();
    // A child at canvas y 930 with height 100 has its top edge at 1030, which is 1920 - 1030 = 890
    // down the screen.
    EXPECT_NEAR(screen.y, Canvas::REFERENCE_HEIGHT - c.canvas.y - c.canvas.height, 1e-3f);
    EXPECT_NEAR(screen.x, c.canvas.x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest, ::testing::ValuesIn(LAYOUT_CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // gtest accepts only letters, digits and underscores in a parameter name, so the spaces in
        // the case names must go. The cast matters because isalnum is undefined for a negative
        // char.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
});

using WidgetTest = UiFixture;

// The holder is both offset and scaled by two, so writing a world position has to undo the
// parent's placement and scale to arrive at the right local offset.
TEST_F(WidgetTest, WorldPositionOfAWidgetRoundTripsThroughTheCamera) {
    RectTransform* holder = UiKit::MakeRect(canvas, "Holder", {UiKit::TOP_LEFT, {50, -50}, {300, 300}});
    holder->gameObject()->LocalScale({2.0f, 2.0f, 1.0f});
    RectTransform* icon = UiKit::MakeRect(holder->gameObject(), "Icon", {UiKit::CENTER, {}, {64, 64}});
    icon->Position({1.5f, 4.0f, 0.0f});
    Vector3 back = icon->Position();
    EXPECT_NEAR(back.x, 1.5f, 1e-4f);
    EXPECT_NEAR(back.y, 4.0f, 1e-4f);
    // The pivot landed on the camera's screen point of that world position.
    Vector3 screen = Camera::Main().WorldToScreenPoint({1.5f, 4.0f, 0.0f});
    // A setter and getter sharing the same mistake would still round-trip, so the pivot is also
    // compared with the camera's own projection.
    Vector2 pivot = RectTransform::CanvasToScreen(icon->CanvasPivot());
    EXPECT_NEAR(pivot.x, screen.x, 1e-2f);
    EXPECT_NEAR(pivot.y, screen.y, 1e-2f);
}

// Groups multiply along the parent chain: 0.8 * 0.5 * 0.5 = 0.2. Disabling the inner group drops
// its factor, giving 0.4, and the image's own colour stays at 0.8 because only the drawn value is
// affected.
TEST_F(WidgetTest, CanvasGroupsMultiplyTheDrawnAlpha) {
    RectTransform* outer = UiKit::MakeRect(canvas, "Outer", {UiKit::STRETCH, {}, {}});
    RectTransform* inner = UiKit::MakeRect(outer->gameObject(), "Inner", {UiKit::STRETCH, {}, {}});
    Image* image = UiKit::MakeIcon(inner->gameObject(), "Icon", {UiKit::CENTER, {}, {10, 10}}, "White");
    image->Color({1.0f, 1.0f, 1.0f, 0.8f});
    outer->gameObject()->AddComponent<CanvasGroup>()->Alpha(0.5f);
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    innerGroup->Alpha(0.5f);
    EXPECT_FLOAT_EQ(image->DrawnColor().a, 0.2f);
    innerGroup->enabled(false);
    EXPECT_FLOAT_EQ(image->DrawnColor().a, 0.4f);
    EXPECT_FLOAT_EQ(image->Color().a, 0.8f);
}

TEST_F(WidgetTest, RaycastFindsTheTopMostTargetInDrawOrder) {
    Image* back = UiKit::MakePanel(canvas, "Back", {UiKit::CENTER, {}, {400, 400}}, "Panel");
    Image* front = UiKit::MakePanel(canvas, "Front", {UiKit::CENTER, {}, {200, 200}}, "Panel");
    Image* icon = UiKit::MakeIcon(canvas, "Icon", {UiKit::CENTER, {}, {100, 100}}, "IconCoin");
    Text* label = UiKit::MakeText(canvas, "Label", {UiKit::CENTER, {}, {100, 100}}, 40.0f);
    const Vector2 centre{540.0f, 960.0f};
    // Inside the back panel, which reaches 200 from the centre, but outside the front one, which
    // reaches 100.
    const Vector2 ring{540.0f + 150.0f, 960.0f};

    // Icons and texts let pointers through; the later of two panels is on top.
    EXPECT_EQ(UiEventSystem::Raycast(centre), front);
    EXPECT_EQ(UiEventSystem::Raycast(ring), back);
    EXPECT_EQ(UiEventSystem::Raycast({10.0f, 10.0f}), nullptr);
    EXPECT_FALSE(UiEventSystem::IsOverUi({10.0f, 10.0f}));
    EXPECT_TRUE(UiEventSystem::IsOverUi(ring));

    label->RaycastTarget(true);
    EXPECT_EQ(UiEventSystem::Raycast(centre), label);
    // An inactive object and a disabled component both drop out of the search even with their
    // raycast flag on, so the hit falls back to the front panel.
    label->gameObject()->SetActive(false);
    icon->RaycastTarget(true);
    icon->enabled(false);
    EXPECT_EQ(UiEventSystem::Raycast(centre), front);

    front->gameObject()->AddComponent<CanvasGroup>()->BlocksRaycasts(false);
    EXPECT_EQ(UiEventSystem::Raycast(centre), back);

    // A canvas of a higher order is above, wherever it was made.
    Canvas* overlay = ScreenLayout::MakeCanvas("Overlay");
    Image* cover = UiKit::MakePanel(overlay->gameObject(), "Cover", {UiKit::STRETCH, {}, {}}, "White");
    // The cover fills the screen, so the sorting order alone decides: at -1 the main canvas still
    // gets the hit, at 1 the cover takes it.
    overlay->SortingOrder(-1);
    EXPECT_EQ(UiEventSystem::Raycast(centre), back);
    overlay->SortingOrder(1);
    EXPECT_EQ(UiEventSystem::Raycast(centre), cover);
    EXPECT_EQ(Canvas::Main(), canvas->GetComponent<Canvas>());
}

// The press picks the target, and a click follows only if the release lands on it too. The panel
// behind counts presses, which reveals whether one slipped past the button.
TEST_F(WidgetTest, AClickNeedsThePressAndTheReleaseOnTheButton) {
    Image* panel = UiKit::MakePanel(canvas, "Panel", {UiKit::STRETCH, {}, {}}, "Panel");
    int32_t panelPresses = 0;
    panel->gameObject()->AddComponent<PointerEvents>()->AddEntry(
        PointerEventType::PointerDown, [&](const PointerEventData&) { ++panelPresses; });
    Button* button =
        UiKit::MakeButton(panel->gameObject(), "Button", {UiKit::CENTER, {}, {300, 120}}, "Button", 40);
    int32_t clicks = 0;
    button->AddListener([&] { ++clicks; });
    const Vector2 onButton = CentreOf(button);
    const Vector2 offButton{100.0f, 100.0f};

    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panelPresses, 0);

    // Pressed on the button, released beside it: no click, and the button is released.
    UiEventSystem::PointerDown(onButton);
    EXPECT_TRUE(button->IsPressed());
    UiEventSystem::PointerUp(offButton);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);

    // Pressed beside it and released on it: the panel took the press, the button gets nothing.
    UiEventSystem::PointerDown(offButton);
    UiEventSystem::PointerUp(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panelPresses, 1);

    // Not interactable: still keeps the press from the panel, but does not click.
    button->Interactable(false);
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(panelPresses, 1);
}

// Starting from a scale of two tells a relative shrink from an absolute one. The press multiplies
// each axis by SUNKEN_SCALE, z included, and the release must restore the earlier scale exactly.
TEST_F(WidgetTest, SunkenButtonShrinksWhilePressedAndGetsItsScaleBack) {
    SunkenButton* button =
        UiKit::MakeSunkenButton(canvas, "Sunken", {UiKit::CENTER, {}, {300, 120}}, "Button", 40);
    button->gameObject()->LocalScale({2.0f, 2.0f, 1.0f});
    int32_t clicks = 0;
    button->AddListener([&] { ++clicks; });

    UiEventSystem::PointerDown(CentreOf(button));
    Vector3 sunk = button->gameObject()->LocalScale();
    EXPECT_FLOAT_EQ(sunk.x, 2.0f * SunkenButton::SUNKEN_SCALE);
    EXPECT_FLOAT_EQ(sunk.y, 2.0f * SunkenButton::SUNKEN_SCALE);
    EXPECT_FLOAT_EQ(sunk.z, SunkenButton::SUNKEN_SCALE);
    UiEventSystem::PointerUp(CentreOf(button));
    EXPECT_EQ(button->gameObject()->LocalScale(), Vector3(2.0f, 2.0f, 1.0f));
    EXPECT_EQ(clicks, 1);
}

// Goes through Input and whole frames, because the finger is taken up when a frame runs. The frame
// after the deletion must clear Pressed, so that the later release finds no stale object.
TEST_F(WidgetTest, APressOnAnObjectDeletedBeforeTheReleaseIsDropped) {
    Button* button = UiKit::MakeButton(canvas, "Button", {UiKit::CENTER, {}, {300, 120}}, "Button", 40);
    Input::PressFinger(CentreOf(button));
    GameLoop::Frame(DT);
    ASSERT_EQ(UiEventSystem::Pressed(), button->gameObject());
    GameObject::Destroy(button->gameObject());
    GameLoop::Frame(DT);
    EXPECT_EQ(UiEventSystem::Pressed(), nullptr);
    Input::ReleaseFinger();
    GameLoop::Frame(DT);
    EXPECT_EQ(UiEventSystem::Pressed(), nullptr);
}

TEST_F(WidgetTest, PointerHooksHearDownOnTheWidgetAndUpWhereverItEnds) {
    Text* counter = UiKit::MakeText(canvas, "Counter", {UiKit::TOP, {0, -20}, {300, 80}}, 40);
    counter->RaycastTarget(true);
    auto* hooks = counter->gameObject()->AddComponent<PointerEvents>();
    std::vector<PointerEventType> heard;
    for (PointerEventType type : {PointerEventType::PointerDown, PointerEventType::PointerUp}) {
        // The type is captured by value because the loop variable is gone when the hook fires;
        // heard is captured by reference and outlives the frames run below.
        hooks->AddEntry(type, [&heard, type](const PointerEventData&) { heard.push_back(type); });
    }
    Input::PressFinger(CentreOf(counter));
    GameLoop::Frame(DT);
    Input::MoveFinger({540.0f, 1500.0f});
    GameLoop::Frame(DT);
    Input::ReleaseFinger();
    GameLoop::Frame(DT);
    EXPECT_EQ(heard, (std::vector{PointerEventType::PointerDown, PointerEventType::PointerUp}));
}

TEST_F(WidgetTest, TheFieldSeesAFingerOverAWidgetAsOverTheInterface) {
    Image* bar = UiKit::MakePanel(canvas, "Bar", {UiKit::STRETCH_TOP, {}, {0, 120}}, "Panel");
    std::vector<bool> overGui;
    // isOverGui follows raycasting rather than visibility: the second tap misses the 120 high
    // strip at the top, and the third hits the visible bar but no longer counts once its raycast
    // flag is off.
    Input::SubscribeFingerDown([&](const Finger& finger) { overGui.push_back(finger.isOverGui); });
    Tap(CentreOf(bar));
    Tap({540.0f, 700.0f});
    bar->RaycastTarget(false);
    Tap(CentreOf(bar));
    EXPECT_EQ(overGui, (std::vector{true, false, false}));
}

TEST_F(WidgetTest, WidgetTweensReachTheirEndsAndDieWithTheirObject) {
    Image* bar = UiKit::MakeBar(canvas, "Bar", {UiKit::CENTER, {}, {400, 40}});
    RectTransform* rect = bar->Rect();
    auto* group = bar->gameObject()->AddComponent<CanvasGroup>();
    bar->FillAmount(0.0f);
    UiTween::Fill(bar, 0.75f, 0.5f);
    UiTween::Fade(group, 0.0f, 0.5f);
    UiTween::Fade(bar, 0.25f, 0.5f);
    UiTween::AnchorPos(rect, {30.0f, -40.0f}, 0.5f);
    UiTween::SizeDelta(rect, {10.0f, 20.0f}, 0.5f);
    Run(0.25f);
    EXPECT_GT(bar->FillAmount(), 0.0f);
    EXPECT_LT(bar->FillAmount(), 0.75f);
    // Brings the total to 0.55 seconds, past the 0.5 second length, so the tweens must have landed
    // on their end values.
    Run(0.3f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(bar->Color().a, 0.25f);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(30.0f, -40.0f));
    EXPECT_EQ(rect->SizeDelta(), Vector2(10.0f, 20.0f));

    UiTween::Fill(bar, 0.0f, 1.0f);
    GameObject::Destroy(bar->gameObject());
    // Only a tenth of the one-second tween has passed, so a count of zero shows that it ended with
    // its object rather than by running out.
    Run(0.1f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

// Out-of-range amounts are clamped to the nearer end: 1.5 reads back as 1 and -0.5 as 0.
TEST_F(WidgetTest, FillAmountStaysWithinZeroAndOne) {
    Image* image = UiKit::MakeIcon(canvas, "Fill", {UiKit::CENTER, {}, {10, 10}}, "White");
    image->FillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    image->FillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

}  // namespace
