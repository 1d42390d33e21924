#include <gtest/gtest.h>

#include "core/ObjectName.h"
#include "integration/boss/BossFixture.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/UiEventSystem.h"
#include "screens/ScreenLayout.h"
#include "screens/UiKit.h"
#include "screens/UiTemplates.h"
#include "ui/PopupRootCtrl.h"

namespace {

/// The real field under the game's camera, with a screen canvas over it whose widgets take the
/// pointer first.
class ScreenOverFieldTest : public BossFixture {
  protected:
    void SetUp() override {
        BossFixture::SetUp();
        ScreenLayout::SetUpScreen();
        RegisterUiTemplates();
        canvas = ScreenLayout::MakeCanvas("Canvas")->gameObject();
    }

    /// A widget of that size centred on a world point of the field.
    template <class Make>
    auto Over(Vector2 world, Make make) {
        auto* widget = make(canvas);
        widget->Rect()->Position(Vector3(world));
        return widget;
    }

    PopupRootCtrl* MakePopupRoot() {
        GameObject* root = Prefabs::Instantiate(*Prefabs::Find(ObjectName::PopupRoot), nullptr);
        root->SetParent(canvas, false);
        root->SetActive(false);
        return root->GetComponent<PopupRootCtrl>();
    }

    GameObject* canvas = nullptr;
};

TEST_F(ScreenOverFieldTest, APressOnAWidgetNeverReachesTheBrickBelowIt) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(3, 10, World::IRON_BRICK_ENTRY, 100);
    GameData::TheProfile().ClickLevel = 7;
    const Vector2 cell = CellCentre(3, 10);
    Image* panel = Over(cell, [](GameObject* parent) {
        return UiKit::MakePanel(parent, "Panel", {UiKit::CENTER, {}, {200, 200}}, "Panel");
    });
    Image* icon = Over(cell, [](GameObject* parent) {
        return UiKit::MakeIcon(parent, "Icon", {UiKit::CENTER, {}, {64, 64}}, "IconCoin");
    });

    Tap(cell);
    EXPECT_EQ(brick->Health(), 100);
    EXPECT_EQ(Live("Click"), 0);

    // An icon alone lets the tap through; so does a panel that is hidden.
    panel->gameObject()->SetActive(false);
    Tap(cell);
    EXPECT_EQ(brick->Health(), 93);
    EXPECT_TRUE(icon->IsActiveAndEnabled());
}

TEST_F(ScreenOverFieldTest, ATapOnThePopupMaskStaysOnTheScreen) {
    BuildEmpty();
    MonoBrick* brick = PlaceBrick(5, 20, World::IRON_BRICK_ENTRY, 100);
    GameData::TheProfile().ClickLevel = 5;
    PopupRootCtrl* popups = MakePopupRoot();
    GameObject* offline =
        UiKit::MakePanel(canvas, "Offline", {UiKit::CENTER, {}, {600, 400}}, "Popup")->gameObject();
    GameObject* offer =
        UiKit::MakePanel(canvas, "Offer", {UiKit::CENTER, {}, {600, 400}}, "Popup")->gameObject();
    popups->PushForm(offline, true, true, PopupRootCtrl::DEFAULT_ALPHA);
    popups->PushForm(offer, false, true, PopupRootCtrl::DEFAULT_ALPHA);

    // The tap closes the non-modal offer and hurts nothing; the modal one below keeps the mask.
    Tap(CellCentre(5, 20));
    EXPECT_EQ(popups->PeekForm(), offline);
    Tap(CellCentre(5, 20));
    EXPECT_EQ(popups->PeekForm(), offline);
    EXPECT_EQ(brick->Health(), 100);

    popups->PopForm();
    Tap(CellCentre(5, 20));
    EXPECT_EQ(brick->Health(), 95);
}

}  // namespace
