/*
 * Builds the chart panel as a tree of UI objects and connects it to a ChartCtrl. Build puts the
 * controller on the panel first, then fills its fields with the title, the dots and a first pillar
 * made from a local prefab, and lets the paging buttons call back into that controller. The title,
 * dots and pillars are stacked down from the top edge by constants derived from one another, while
 * the paging buttons hang from the bottom edge.
 */
#include "screens/ChartCanvas.h"

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"
#include "screens/UiKit.h"
#include "ui/ChartCtrl.h"
#include "ui/PillarItemCtrl.h"

namespace {

using UiKit::Place;

// The strip between the field's right wall and the canvas edge.
// Tall enough for a three-line title and six pillars whose values read at the default window.
constexpr Vector2 PANEL{124.0f, 590.0f};
constexpr float INNER = PANEL.x - 12.0f;
constexpr float TITLE_FONT = 26.0f;
constexpr float TITLE_HEIGHT = 104.0f;
constexpr float DOT = 18.0f;
constexpr float DOTS_TOP = -8.0f - TITLE_HEIGHT - 6.0f;
// Offsets grow negative downwards: the title ends at -112, the dots start at -118 and the pillars
// at -146. Six pillars of 58 with five gaps of 4 take 368 and end at -514, while the paging
// buttons reach up to -590 + 62 = -528, so only 14 units are spare.
constexpr float PILLARS_TOP = DOTS_TOP - DOT - 10.0f;
constexpr Vector2 PILLAR{INNER, 58.0f};
constexpr float PILLAR_GAP = 4.0f;
constexpr float VALUE_FONT = 28.0f;
constexpr float PAGER = 54.0f;
constexpr Color TITLE_COLOR = Color::FromBytes(255, 244, 200, 255);

/// A pillar in the next free place of its column, top down: its value over its bar.
GameObject* BuildPillarItem(GameObject* parent) {
    // Counted before the new pillar joins the parent, so the first one gets 0 and the third lands
    // at -2 * 62 = -124.
    const auto index = static_cast<float>(parent->Children().size());
    Place place{UiKit::TOP_LEFT, {0.0f, -index * (PILLAR.y + PILLAR_GAP)}, PILLAR};
    GameObject* object = UiKit::MakeRect(parent, "Pillar", place)->gameObject();
    auto* pillar = object->AddComponent<PillarItemCtrl>();
    pillar->Value = UiKit::MakeText(object, "Value", {UiKit::STRETCH_TOP, {}, {0.0f, 32.0f}}, VALUE_FONT);
    pillar->Value->ShrinkToFit(true);
    pillar->Pillar = UiKit::MakeBar(object, "Bar", {UiKit::STRETCH_BOTTOM, {0.0f, 0.0f}, {0.0f, 24.0f}});
    pillar->Pillar->Sprite(UiKit::SheetSprite("Pillar"));
    return object;
}

// The chart is given this object's address, so it has to outlive Build and cannot be a local
// there.
const Prefab PILLAR_ITEM{"PillarItem", BuildPillarItem};

Button* MakePager(GameObject* panel, const std::string& name, const UiKit::Anchor& anchor, float x,
                  const std::string& arrow) {
    Button* button =
        UiKit::MakeSunkenButton(panel, name, {anchor, {x, 8.0f}, {PAGER, PAGER}}, "PanelLight", 20.0f);
    UiKit::MakeIcon(button->gameObject(), "Icon", {UiKit::CENTER, {}, {40.0f, 40.0f}}, arrow);
    return button;
}

}  // namespace

namespace ChartCanvas {

RectTransform* Build(GameObject* battle, float top) {
    Image* back = UiKit::MakePanel(battle, "Chart", {UiKit::TOP_RIGHT, {-6.0f, top}, PANEL}, "Panel");
    GameObject* panel = back->gameObject();
    auto* chart = panel->AddComponent<ChartCtrl>();
    chart->ChartTitleText =
        UiKit::MakeText(panel, "Title", {UiKit::TOP, {0.0f, -8.0f}, {INNER, TITLE_HEIGHT}}, TITLE_FONT,
                        TextAlignment::Center, TITLE_COLOR);
    GameObject* dots =
        UiKit::MakeRect(panel, "Dots", {UiKit::TOP, {0.0f, DOTS_TOP}, {INNER, DOT}})->gameObject();
    for (size_t i = 0; i < chart->Dots.size(); ++i) {
        // Centres the middle of three dots: the offsets are -30, 0 and 30.
        const float x = (static_cast<float>(i) - 1.0f) * (DOT + 12.0f);
        chart->Dots[i] = UiKit::MakeIcon(dots, "Dot" + std::to_string(i + 1),
                                         {UiKit::CENTER, {x, 0.0f}, {DOT, DOT}}, "Dot");
    }
    GameObject* pillars =
        UiKit::MakeRect(panel, "Pillars",
                        {UiKit::TOP, {0.0f, PILLARS_TOP}, {INNER, 6 * PILLAR.y + 5 * PILLAR_GAP}})
            ->gameObject();
    chart->PillarItemPrefab = &PILLAR_ITEM;
    // This first pillar takes place 0 of the column, so pillars instantiated later under the same
    // parent line up below it.
    chart->PillarItemTemplate = Prefabs::Instantiate(PILLAR_ITEM, pillars)->GetComponent<PillarItemCtrl>();
    MakePager(panel, "Prev", UiKit::BOTTOM_LEFT, 6.0f, "ArrowLeft")->AddListener([chart] { chart->Prev(); });
    MakePager(panel, "Next", UiKit::BOTTOM_RIGHT, -6.0f, "Arrow")->AddListener([chart] { chart->Next(); });
    panel->SetActive(false);
    return back->Rect();
}

}  // namespace ChartCanvas
