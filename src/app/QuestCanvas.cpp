/*
 * Builds the quest page: a stretched page object, a list inset within it and one first row in that
 * list. A row takes its cell from the number of children its parent already has, so the list must
 * hold nothing but rows. The page is given both the row prefab and that first row, which serves as
 * its template.
 */
#include "app/QuestCanvas.h"

#include "app/UiKit.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"
#include "ui/AchieveItemCtrl.h"
#include "ui/QuestPage.h"

namespace {

using UiKit::Place;

constexpr float MARGIN = 8.0f;
constexpr int32_t COLUMNS = 2;
constexpr float GAP = 6.0f;
// Twelve series in two columns of six fill the page area under the field.
constexpr Vector2 ROW{(Canvas::REFERENCE_WIDTH - 2 * MARGIN - GAP) / COLUMNS, 76.0f};
constexpr float ICON = 60.0f;
constexpr float TEXT_LEFT = 80.0f;
constexpr float DESC_FONT = 20.0f;
constexpr float VALUE_FONT = 22.0f;
constexpr Color DESC_COLOR = Color::FromBytes(255, 244, 200, 255);

/// A row in the next free cell of its list: left to right, then top down.
GameObject* BuildAchieveItem(GameObject* parent) {
    // Counted before the new row is added: with three rows present, index 3 gives column 1 and row
    // 1, at {535, -82}. The y is negative because the cells run down from the top left corner.
    const auto index = static_cast<int32_t>(parent->Children().size());
    const Vector2 cell{static_cast<float>(index % COLUMNS) * (ROW.x + GAP),
                       -static_cast<float>(index / COLUMNS) * (ROW.y + GAP)};
    Button* button =
        UiKit::MakeSunkenButton(parent, "Series", {UiKit::TOP_LEFT, cell, ROW}, "Panel", VALUE_FONT);
    GameObject* row = button->gameObject();
    auto* item = row->AddComponent<AchieveItemCtrl>();
    item->AchieveButton = button;
    item->Icon = UiKit::MakeIcon(row, "Icon", {UiKit::LEFT, {10.0f, 0.0f}, {ICON, ICON}}, "Quest10");
    const float width = ROW.x - TEXT_LEFT - 12.0f;
    item->DescText = UiKit::MakeText(row, "Desc", {UiKit::TOP_LEFT, {TEXT_LEFT, -4.0f}, {width, 34.0f}},
                                     DESC_FONT, TextAlignment::Left, DESC_COLOR);
    // The bar and its value text share one rectangle, so that the number sits on the bar; move or
    // resize both together.
    item->ValueProgress = UiKit::MakeBar(row, "Bar", {UiKit::BOTTOM_LEFT, {TEXT_LEFT, 6.0f}, {width, 30.0f}});
    item->ValueText = UiKit::MakeText(row, "Value", {UiKit::BOTTOM_LEFT, {TEXT_LEFT, 6.0f}, {width, 30.0f}},
                                      VALUE_FONT, TextAlignment::Center);
    return row;
}

// The page keeps a pointer to this prefab, so it must outlive the call to Build.
const Prefab ACHIEVE_ITEM{"AchieveItem", BuildAchieveItem};

}  // namespace

namespace QuestCanvas {

GameObject* Build(GameObject* pages) {
    GameObject* quest = UiKit::MakeRect(pages, "Quest", {UiKit::STRETCH, {}, {}})->gameObject();
    auto* page = quest->AddComponent<QuestPage>();
    // The negative size takes 2 * MARGIN off the stretched width, the same amount ROW leaves out
    // when it fits its columns.
    GameObject* list =
        UiKit::MakeRect(quest, "List", {UiKit::STRETCH, {}, {-2 * MARGIN, -2 * MARGIN}})->gameObject();
    page->AchieveItemPrefab = &ACHIEVE_ITEM;
    page->AchieveItemTemplate = Prefabs::Instantiate(ACHIEVE_ITEM, list)->GetComponent<AchieveItemCtrl>();
    return quest;
}

}  // namespace QuestCanvas
