#include "screens/QuestCanvas.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"
#include "screens/ScreenLayout.h"
#include "screens/UiKit.h"
#include "ui/AchieveItemCtrl.h"
#include "ui/QuestPage.h"

namespace {

using UiKit::Place;

constexpr float MARGIN = 8.0f;
constexpr int32_t COLUMNS = 1;
constexpr float GAP = 4.0f;
constexpr int32_t SERIES = 12;
// Twelve series one under the other fill the page area under the field; a row is one line of
// text, wide enough for the longest description in every language at the smallest size allowed.
constexpr float LIST_HEIGHT = ScreenLayout::PAGES_HEIGHT - ScreenLayout::TABS_HEIGHT - 2 * MARGIN;
constexpr Vector2 ROW{Canvas::REFERENCE_WIDTH - 2 * MARGIN, (LIST_HEIGHT - (SERIES - 1) * GAP) / SERIES};
constexpr float ICON = 32.0f;
constexpr float TEXT_LEFT = 52.0f;
// The smallest the screen allows: 13 pixels high at the default window.
constexpr float DESC_FONT = 26.0f;
constexpr float VALUE_FONT = 26.0f;
constexpr float VALUE_WIDTH = 300.0f;
constexpr Color DESC_COLOR = Color::FromBytes(255, 244, 200, 255);

/// A row in the next free cell of its list: left to right, then top down.
GameObject* BuildAchieveItem(GameObject* parent) {
    const auto index = static_cast<int32_t>(parent->Children().size());
    const Vector2 cell{static_cast<float>(index % COLUMNS) * (ROW.x + GAP),
                       -static_cast<float>(index / COLUMNS) * (ROW.y + GAP)};
    Button* button =
        UiKit::MakeSunkenButton(parent, "Series", {UiKit::TOP_LEFT, cell, ROW}, "Panel", VALUE_FONT);
    GameObject* row = button->gameObject();
    auto* item = row->AddComponent<AchieveItemCtrl>();
    item->AchieveButton = button;
    item->Icon = UiKit::MakeIcon(row, "Icon", {UiKit::LEFT, {12.0f, 0.0f}, {ICON, ICON}}, "Quest10");
    // The description, then the progress bar with its value on the right.
    const float width = ROW.x - TEXT_LEFT - VALUE_WIDTH - 20.0f;
    item->DescText = UiKit::MakeText(row, "Desc", {UiKit::LEFT, {TEXT_LEFT, 0.0f}, {width, ROW.y - 2.0f}},
                                     DESC_FONT, TextAlignment::Left, DESC_COLOR);
    const Place bar{UiKit::RIGHT, {-8.0f, 0.0f}, {VALUE_WIDTH, ROW.y - 6.0f}};
    item->ValueProgress = UiKit::MakeBar(row, "Bar", bar);
    item->ValueText = UiKit::MakeText(row, "Value", bar, VALUE_FONT, TextAlignment::Center);
    return row;
}

const Prefab ACHIEVE_ITEM{"AchieveItem", BuildAchieveItem};

}  // namespace

namespace QuestCanvas {

GameObject* Build(GameObject* pages) {
    GameObject* quest = UiKit::MakeRect(pages, "Quest", {UiKit::STRETCH, {}, {}})->gameObject();
    auto* page = quest->AddComponent<QuestPage>();
    GameObject* list =
        UiKit::MakeRect(quest, "List", {UiKit::STRETCH, {}, {-2 * MARGIN, -2 * MARGIN}})->gameObject();
    page->AchieveItemPrefab = &ACHIEVE_ITEM;
    page->AchieveItemTemplate = Prefabs::Instantiate(ACHIEVE_ITEM, list)->GetComponent<AchieveItemCtrl>();
    return quest;
}

}  // namespace QuestCanvas
