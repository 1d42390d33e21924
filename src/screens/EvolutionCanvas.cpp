/*
 * Builds the evolution page and registers the two templates that go with it: a column of cells and
 * the detail popup. BuildPage puts an EvolutionPage on the root, and its helpers fill that
 * controller's fields and route button presses to it; the popup does the same with its own
 * EvolutionDetailCtrl. The grid starts with a single column made from the column template, and
 * ColumnRow spaces out whatever columns are added beside it. RegisterTemplates must run before
 * BuildPage, which looks the column template up by name.
 */
#include "screens/EvolutionCanvas.h"

#include <string>

#include "core/ObjectName.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"
#include "rules/World.h"
#include "screens/UiKit.h"
#include "ui/EvolutionDetailCtrl.h"
#include "ui/EvolutionItemCtrl.h"
#include "ui/EvolutionPage.h"

namespace {

using UiKit::Place;

constexpr const char* EVOLUTION_ITEM = "EvolutionItem";

constexpr float MARGIN = 8.0f;
constexpr float BAR_HEIGHT = 84.0f;
constexpr float BUTTON_WIDTH = 300.0f;
constexpr float BUTTON_FONT = 38.0f;
constexpr float COST_FONT = 36.0f;
constexpr float MEDAL_FONT = 38.0f;
constexpr float CELL_FONT = 26.0f;

// The grid: six columns of four cells between the boss controls above and the medals below.
constexpr float GRID_TOP = MARGIN + BAR_HEIGHT + MARGIN;
constexpr float CELL_GAP = 6.0f;
// The width left after both margins and the gaps between columns is shared equally, so six columns
// give up 2 * 8 + 5 * 6 = 46 units before the division. ColumnRow steps by this width plus one
// gap, which makes the last column end at the right margin.
constexpr float COLUMN_WIDTH =
    (Canvas::REFERENCE_WIDTH - 2 * MARGIN - (World::EVOLUTION_COLUMN - 1) * CELL_GAP) /
    World::EVOLUTION_COLUMN;
constexpr float CELL_HEIGHT = 70.0f;
// Four cells and three gaps: 4 * 70 + 3 * 6 = 298.
constexpr float COLUMN_HEIGHT = World::EVOLUTION_ROW * CELL_HEIGHT + (World::EVOLUTION_ROW - 1) * CELL_GAP;

constexpr Vector2 POPUP_SIZE{900.0f, 820.0f};
constexpr float POPUP_TEXT_WIDTH = 780.0f;
constexpr float NAME_FONT = 56.0f;
constexpr float DESC_FONT = 40.0f;
constexpr float POPUP_BUTTON_FONT = 48.0f;

constexpr Color TITLE_TEXT = Color::FromBytes(255, 244, 200, 255);
constexpr Color GOLD_TEXT = Color::FromBytes(255, 170, 40, 255);

/// Lays the column items side by side in child order; the page adds its copies at its start.
class ColumnRow : public Component {
  public:
    // Columns can be added after this has run, so the two update hooks look again; the count check
    // in Arrange keeps those calls cheap.
    void Start() override { Arrange(); }
    void FixedUpdate() override { Arrange(); }
    void Update(float) override { Arrange(); }

  private:
    void Arrange() {
        const auto& children = gameObject()->Children();
        // Only the number of children is compared. Adding or removing a column triggers a new
        // layout, but a change of order or a swap that keeps the count does not.
        if (children.size() == _arranged) {
            return;
        }
        _arranged = children.size();
        for (size_t i = 0; i < children.size(); ++i) {
            // A child without a RectTransform is skipped but still uses up its index, so it leaves
            // an empty column in the row.
            if (auto* rect = children[i]->GetComponent<RectTransform>()) {
                rect->AnchoredPosition({static_cast<float>(i) * (COLUMN_WIDTH + CELL_GAP), 0.0f});
            }
        }
    }

    // Starts at 0, so an empty grid counts as already arranged and the first column triggers a
    // layout.
    size_t _arranged = 0;
};

// Makes one column with its cells from top to bottom and no listeners on them. It is placed at the
// parent's corner; ColumnRow moves it to its place in the row.
GameObject* BuildEvolutionItem(GameObject* parent) {
    GameObject* column =
        UiKit::MakeRect(parent, "Column0", {UiKit::TOP_LEFT, {}, {COLUMN_WIDTH, COLUMN_HEIGHT}})
            ->gameObject();
    auto* item = column->AddComponent<EvolutionItemCtrl>();
    for (int32_t row = 0; row < World::EVOLUTION_ROW; ++row) {
        // Row 2 lies at -2 * (70 + 6) = -152.
        const float y = -static_cast<float>(row) * (CELL_HEIGHT + CELL_GAP);
        Button* cell = UiKit::MakeSunkenButton(column, "Cell" + std::to_string(row),
                                               {UiKit::TOP_LEFT, {0.0f, y}, {COLUMN_WIDTH, CELL_HEIGHT}},
                                               "EvolutionCell", CELL_FONT);
        Text* label = UiKit::ButtonLabel(cell);
        // Clear of the cell's frame, so a name that nearly fills the cell wraps instead of touching it.
        label->Rect()->SizeDelta({-28.0f, -6.0f});
        // Button and label are stored under the same row index, so the two arrays must stay in
        // step and hold at least EVOLUTION_ROW entries.
        item->EvolutionButton[static_cast<size_t>(row)] = cell;
        item->DescText[static_cast<size_t>(row)] = label;
    }
    return column;
}

// Stacks name, description, medal icon, cost and prompt down from the top and sets the two buttons
// from the bottom. The prompt ends at 550 + 60 = 610 and the buttons begin at 820 - 170 = 650, so
// a taller text block has only 40 units to grow into.
GameObject* BuildEvolutionDetailPopup(GameObject* parent) {
    GameObject* popup =
        UiKit::MakePanel(parent, ObjectName::EvolutionDetailPopup, {UiKit::CENTER, {}, POPUP_SIZE}, "Popup")
            ->gameObject();
    auto* detail = popup->AddComponent<EvolutionDetailCtrl>();
    detail->NameText = UiKit::MakeText(popup, "Name", {UiKit::TOP, {0.0f, -50.0f}, {POPUP_TEXT_WIDTH, 80.0f}},
                                       NAME_FONT, TextAlignment::Center, TITLE_TEXT);
    detail->DescText =
        UiKit::MakeText(popup, "Desc", {UiKit::TOP, {0.0f, -150.0f}, {POPUP_TEXT_WIDTH, 250.0f}}, DESC_FONT);
    UiKit::MakeIcon(popup, "MedalIcon", {UiKit::TOP, {0.0f, -410.0f}, {64.0f, 64.0f}}, "IconMedal");
    detail->CostText =
        UiKit::MakeText(popup, "Cost", {UiKit::TOP, {0.0f, -480.0f}, {POPUP_TEXT_WIDTH, 60.0f}}, DESC_FONT);
    detail->PromptText =
        UiKit::MakeText(popup, "Prompt", {UiKit::TOP, {0.0f, -550.0f}, {POPUP_TEXT_WIDTH, 60.0f}}, DESC_FONT);
    // Centred at -200 and 200 with a width of 360, the two buttons span -380 to -20 and 20 to 380,
    // which stays inside the 780 wide text column.
    Button* evolute =
        UiKit::MakeSunkenButton(popup, "Evolute", {UiKit::BOTTOM, {-200.0f, 50.0f}, {360.0f, 120.0f}},
                                "ButtonGreen", POPUP_BUTTON_FONT);
    detail->EvoluteButton = evolute;
    detail->EvoluteText = UiKit::ButtonLabel(evolute);
    evolute->AddListener([detail] { detail->Evolute(); });
    Button* close = UiKit::MakeSunkenButton(
        popup, "Close", {UiKit::BOTTOM, {200.0f, 50.0f}, {360.0f, 120.0f}}, "ButtonBlue", POPUP_BUTTON_FONT);
    detail->CloseText = UiKit::ButtonLabel(close);
    close->AddListener([detail] { detail->Close(); });
    return popup;
}

/// Summon and Leave share one place; Leave waits hidden for a fight.
void BuildBossButtons(EvolutionPage* page, GameObject* root) {
    // Ends at 8 + 250 = 258, just short of the cost block at 270. Because both buttons use it, at
    // most one of them should be active at a time.
    const Place place{UiKit::TOP_LEFT, {MARGIN, -MARGIN}, {250.0f, BAR_HEIGHT}};
    Button* summon = UiKit::MakeSunkenButton(root, "Summon", place, "ButtonGreen", BUTTON_FONT);
    page->SummonButton = summon;
    page->SummonText = UiKit::ButtonLabel(summon);
    summon->AddListener([page] { page->Summon(); });
    Button* leave = UiKit::MakeSunkenButton(root, "Leave", place, "ButtonRed", BUTTON_FONT);
    UiKit::MakeIcon(leave->gameObject(), "Flag", {UiKit::CENTER, {}, {70.0f, 70.0f}}, "Leave");
    page->LeaveButton = leave;
    leave->AddListener([page] { page->Leave(); });
    leave->gameObject()->SetActive(false);

    // The block is as tall as the buttons beside it: the text takes the upper 54 of 84 units and
    // the bar covers 6 to 26 from the bottom, leaving 4 between them.
    GameObject* cost =
        UiKit::MakeRect(root, "Cost", {UiKit::TOP_LEFT, {270.0f, -MARGIN}, {420.0f, BAR_HEIGHT}})
            ->gameObject();
    UiKit::MakeIcon(cost, "Icon", {UiKit::TOP_LEFT, {0.0f, -2.0f}, {52.0f, 52.0f}}, "IconGold");
    page->CostText = UiKit::MakeText(cost, "Text", {UiKit::TOP_LEFT, {60.0f, 0.0f}, {360.0f, 54.0f}},
                                     COST_FONT, TextAlignment::Left, GOLD_TEXT);
    page->CostProgress = UiKit::MakeBar(cost, "Bar", {UiKit::BOTTOM_LEFT, {0.0f, 6.0f}, {420.0f, 20.0f}});

    Button* manual = UiKit::MakeSunkenButton(
        root, "Manual", {UiKit::TOP_RIGHT, {-MARGIN, -MARGIN}, {BUTTON_WIDTH, BAR_HEIGHT}}, "ButtonBlue",
        BUTTON_FONT);
    page->ManualText = UiKit::ButtonLabel(manual);
    manual->AddListener([page] { page->Manual(); });
}

// Fills the strip under the grid from the left: icon to 68, medal count from 76 to 456, help
// button from 470 to 542. The reset button is anchored to the right edge instead.
void BuildMedalsAndReset(EvolutionPage* page, GameObject* root) {
    UiKit::MakeIcon(root, "MedalIcon", {UiKit::BOTTOM_LEFT, {MARGIN, 14.0f}, {60.0f, 60.0f}}, "IconMedal");
    page->RemainPointsText =
        UiKit::MakeText(root, "Medals", {UiKit::BOTTOM_LEFT, {76.0f, MARGIN}, {380.0f, BAR_HEIGHT}},
                        MEDAL_FONT, TextAlignment::Left, TITLE_TEXT);
    Button* tips = UiKit::MakeSunkenButton(
        root, "MedalTips", {UiKit::BOTTOM_LEFT, {470.0f, 14.0f}, {72.0f, 72.0f}}, "Help", BUTTON_FONT);
    // The help picture is drawn whole rather than as a nine-slice frame. This relies on
    // MakeSunkenButton putting an Image on the button object itself, as the result is used without
    // a null check.
    tips->gameObject()->GetComponent<Image>()->Sliced(false);
    tips->AddListener([page] { page->MedalTips(); });
    Button* reset = UiKit::MakeSunkenButton(
        root, "Reset", {UiKit::BOTTOM_RIGHT, {-MARGIN, MARGIN}, {BUTTON_WIDTH, BAR_HEIGHT}}, "ButtonRed",
        BUTTON_FONT);
    page->ResetText = UiKit::ButtonLabel(reset);
    reset->AddListener([page] { page->ResetSkills(); });
}

}  // namespace

namespace EvolutionCanvas {

void RegisterTemplates() {
    Prefabs::Register(EVOLUTION_ITEM, BuildEvolutionItem);
    Prefabs::Register(ObjectName::EvolutionDetailPopup, BuildEvolutionDetailPopup);
}

GameObject* BuildPage(GameObject* pages) {
    GameObject* root = UiKit::MakeRect(pages, "Evolution", {UiKit::STRETCH, {}, {}})->gameObject();
    auto* page = root->AddComponent<EvolutionPage>();
    BuildBossButtons(page, root);
    GameObject* grid =
        UiKit::MakeRect(root, "Grid", {UiKit::STRETCH_TOP, {0.0f, -GRID_TOP}, {-2 * MARGIN, COLUMN_HEIGHT}})
            ->gameObject();
    grid->AddComponent<ColumnRow>();
    // Null when the column template has not been registered; the page is then still built, but
    // with an empty grid and EvolutionItemTemplate left as it was.
    page->EvolutionItemPrefab = Prefabs::Find(EVOLUTION_ITEM);
    if (page->EvolutionItemPrefab != nullptr) {
        // As the grid's first child, this column gets x = 0 from ColumnRow, and later ones follow
        // to its right.
        page->EvolutionItemTemplate =
            Prefabs::Instantiate(*page->EvolutionItemPrefab, grid)->GetComponent<EvolutionItemCtrl>();
    }
    BuildMedalsAndReset(page, root);
    return root;
}

}  // namespace EvolutionCanvas
