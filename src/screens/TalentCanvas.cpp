/*
 * Builds the talent page in two parts, a RowGrid list of talent rows on the left and the reborn
 * panel on the right, with sizes derived from the page area at compile time. The row builder is
 * registered as a prefab, so RegisterTemplates has to run before Build, which finds it by name.
 * The builders hand their widgets to TalentItemCtrl and TalentPage through public fields, and the
 * panel's two buttons call back into the page.
 */
#include "screens/TalentCanvas.h"

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"
#include "screens/RowGrid.h"
#include "screens/ScreenLayout.h"
#include "screens/UiKit.h"
#include "ui/TalentItemCtrl.h"
#include "ui/TalentPage.h"

namespace {

using UiKit::Place;

constexpr const char* TALENT_ITEM = "TalentItem";

// The page area: the canvas width by what the tab bar (110 high) leaves below the field.
constexpr float MARGIN = 8.0f;
constexpr float PAGE_HEIGHT = ScreenLayout::PAGES_HEIGHT - 110.0f;
constexpr float INNER_HEIGHT = PAGE_HEIGHT - 2 * MARGIN;

// The talents on the left in one column of five, the reborn panel on the right.
constexpr float ROW_GAP = 5.0f;
// Five rows and their four gaps fill the inner height: 618 - 110 - 16 = 492, and (492 - 20) / 5
// makes a row 94.4 high. Another row count needs both the 4 and the 5 changed.
constexpr Vector2 ROW{712.0f, (INNER_HEIGHT - 4 * ROW_GAP) / 5};
// Takes the width left beside the rows after three margins, at the left, between and at the right:
// 1080 - 24 - 712 = 344.
constexpr Vector2 PANEL{1080.0f - 3 * MARGIN - ROW.x, INNER_HEIGHT};

constexpr float DESC_FONT = 28.0f;
constexpr float COST_FONT = 34.0f;
constexpr float PANEL_FONT = 30.0f;
constexpr float GAIN_FONT = 38.0f;
constexpr float REBORN_FONT = 50.0f;

constexpr Color PANEL_TEXT = Color::FromBytes(255, 244, 200, 255);
constexpr Color GEM_TEXT = Color::FromBytes(120, 230, 255, 255);
constexpr Color COIN_TEXT = Color::FromBytes(255, 214, 64, 255);

// Builds one row under parent. Its offset can stay zero because the list's RowGrid sets the
// position and size of its children from their order.
GameObject* BuildTalentItem(GameObject* parent) {
    Image* panel = UiKit::MakePanel(parent, "Item1001", {UiKit::TOP_LEFT, {}, ROW}, "Panel");
    GameObject* row = panel->gameObject();
    auto* item = row->AddComponent<TalentItemCtrl>();
    item->Icon = UiKit::MakeIcon(row, "Icon", {UiKit::LEFT, {10.0f, 0.0f}, {68.0f, 68.0f}}, "Talent1001");
    constexpr Vector2 buy{236.0f, ROW.y - 12.0f};
    // The text starts right of the icon, which ends at 78, and is 712 - 88 - 236 - 16 = 372 wide.
    // It ends at 460, 8 short of the Buy button.
    item->DescText = UiKit::MakeText(
        row, "Desc", {UiKit::LEFT, {88.0f, 0.0f}, {ROW.x - 88.0f - buy.x - 16.0f, ROW.y - 8.0f}}, DESC_FONT,
        TextAlignment::Left);
    Button* button =
        UiKit::MakeSunkenButton(row, "Buy", {UiKit::RIGHT, {-8.0f, 0.0f}, buy}, "ButtonBlue", COST_FONT);
    item->TalentButton = button;
    GameObject* object = button->gameObject();
    // The icon and the cost sit 5 above the button's middle to leave room for the bar along its
    // bottom edge. The cost has its own text, starting at 60 beside the icon, instead of using the
    // button's centred Label.
    UiKit::MakeIcon(object, "GemIcon", {UiKit::LEFT, {12.0f, 5.0f}, {42.0f, 42.0f}}, "IconGems");
    item->CostText = UiKit::MakeText(object, "Cost", {UiKit::LEFT, {60.0f, 5.0f}, {buy.x - 72.0f, 46.0f}},
                                     COST_FONT, TextAlignment::Left);
    item->CostProgress =
        UiKit::MakeBar(object, "Bar", {UiKit::STRETCH_BOTTOM, {0.0f, 8.0f}, {-24.0f, 12.0f}});
    return row;
}

// Fills the right panel and stores its texts in page. The blocks are stacked by fixed offsets from
// the top, so changing one height means moving those below it. The gems button ends 340 down and
// the reborn button, held to the bottom, starts at 492 - 138 = 354.
void BuildRebornPanel(TalentPage* page, GameObject* talent) {
    GameObject* panel =
        UiKit::MakePanel(talent, "Reborn", {UiKit::TOP_RIGHT, {-MARGIN, -MARGIN}, PANEL}, "Panel")
            ->gameObject();
    const float width = PANEL.x - 24.0f;
    page->PromptText = UiKit::MakeText(panel, "Prompt", {UiKit::TOP, {0.0f, -10.0f}, {width, 80.0f}},
                                       PANEL_FONT, TextAlignment::Center, PANEL_TEXT);
    page->GainPointsText = UiKit::MakeText(panel, "Gain", {UiKit::TOP, {0.0f, -96.0f}, {width, 56.0f}},
                                           GAIN_FONT, TextAlignment::Center, GEM_TEXT);
    page->SaveCoinsText = UiKit::MakeText(panel, "Keep", {UiKit::TOP, {0.0f, -158.0f}, {width, 80.0f}},
                                          PANEL_FONT, TextAlignment::Center, COIN_TEXT);

    Button* gems = UiKit::MakeSunkenButton(panel, "Gems", {UiKit::TOP, {0.0f, -250.0f}, {width, 90.0f}},
                                           "PanelLight", PANEL_FONT);
    // The button's Image is on the same object, put there by UiKit, so this lookup finds it.
    gems->gameObject()->GetComponent<Image>()->Color(Color::FromBytes(60, 70, 110, 255));
    UiKit::MakeIcon(gems->gameObject(), "Icon", {UiKit::LEFT, {10.0f, 0.0f}, {64.0f, 64.0f}}, "IconGems");
    // Shifted right and narrowed by 96 to 224, so that the centred number stays clear of the icon
    // on the left.
    page->RemainPointsText =
        UiKit::MakeText(gems->gameObject(), "Text", {UiKit::STRETCH, {38.0f, 0.0f}, {-96.0f, 0.0f}},
                        GAIN_FONT, TextAlignment::Center, GEM_TEXT);
    // The listener keeps a plain pointer to page. The button sits under the page's own object in
    // the tree.
    gems->AddListener([page] { page->GemsTips(); });

    Button* reborn = UiKit::MakeSunkenButton(panel, "Button", {UiKit::BOTTOM, {0.0f, 14.0f}, {width, 124.0f}},
                                             "Button", REBORN_FONT);
    page->RebornText = UiKit::ButtonLabel(reborn);
    reborn->AddListener([page] { page->Reborn(); });
}

}  // namespace

namespace TalentCanvas {

void RegisterTemplates() {
    Prefabs::Register(TALENT_ITEM, BuildTalentItem);
}

GameObject* Build(GameObject* pages) {
    GameObject* talent = UiKit::MakeRect(pages, "Talent", {UiKit::STRETCH, {}, {}})->gameObject();
    auto* page = talent->AddComponent<TalentPage>();
    GameObject* list = RowGrid::Add(
        talent, "List", {UiKit::TOP_LEFT, {MARGIN, -MARGIN}, {ROW.x, INNER_HEIGHT}}, 1, ROW, ROW_GAP);
    page->TalentItemPrefab = Prefabs::Find(TALENT_ITEM);
    // If the template is not registered, the list stays empty but the rest of the page is still
    // built.
    if (page->TalentItemPrefab != nullptr) {
        page->TalentItemTemplate =
            Prefabs::Instantiate(*page->TalentItemPrefab, list)->GetComponent<TalentItemCtrl>();
    }
    BuildRebornPanel(page, talent);
    return talent;
}

}  // namespace TalentCanvas
