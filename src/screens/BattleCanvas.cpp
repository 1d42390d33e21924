/*
 * Builds the object tree of the battle screen and wires its controls to the page component. Build
 * creates the page first, and the helpers then hang their part under the same root and store
 * pointers to what they made in the page's fields, which later helpers read: the bulk selector has
 * to exist before the shop and upgrade pages receive it. The repeated rows and the ball popup are
 * builder functions registered as prefabs, so registration has to come before Build. Parts that
 * appear only on some event are built here too and start inactive.
 */
#include "screens/BattleCanvas.h"

#include <string>

#include "core/CC.h"
#include "core/ObjectName.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PointerEvents.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"
#include "screens/ChartCanvas.h"
#include "screens/ConfigurationCanvas.h"
#include "screens/EvolutionCanvas.h"
#include "screens/ManualCanvas.h"
#include "screens/QuestCanvas.h"
#include "screens/RowGrid.h"
#include "screens/ScreenLayout.h"
#include "screens/TalentCanvas.h"
#include "screens/UiKit.h"
#include "ui/BallDetailCtrl.h"
#include "ui/BattlePage.h"
#include "ui/BulkBuyCtrl.h"
#include "ui/LauncherItemCtrl.h"
#include "ui/LauncherPage.h"
#include "ui/LevelBannerCtrl.h"
#include "ui/UpgradeItemCtrl.h"
#include "ui/UpgradePage.h"

namespace {

using UiKit::Place;

// RegisterTemplates and the page builders share these keys; a key that differed between them would
// leave a list without its first row.
constexpr const char* LAUNCHER_ITEM = "LauncherItem";
constexpr const char* UPGRADE_ITEM = "UpgradeItem";

constexpr float WIDTH = Canvas::REFERENCE_WIDTH;
constexpr float MARGIN = 8.0f;
constexpr float TAB_HEIGHT = ScreenLayout::TABS_HEIGHT;
// The page panel is raised by TAB_HEIGHT and the tabs sit under it, so together they fill exactly
// ScreenLayout::PAGES_HEIGHT.
constexpr float PAGE_HEIGHT = ScreenLayout::PAGES_HEIGHT - TAB_HEIGHT;

// The HUD's counters shrink to fit their boxes; this is their size while the numbers are short.
constexpr float HUD_FONT = 38.0f;
constexpr float ROW_FONT = 40.0f;
constexpr float UPGRADE_FONT = 27.0f;
constexpr float COST_FONT = 30.0f;
constexpr float TAB_FONT = 38.0f;
constexpr float TITLE_FONT = 56.0f;
constexpr float DETAIL_FONT = 36.0f;
constexpr float FIELD_DETAIL_FONT = 32.0f;
constexpr float BANNER_FONT = 84.0f;
// The middle of the field, above the canvas centre.
constexpr float BANNER_Y = 300.0f;
constexpr Vector2 BANNER_SIZE{900.0f, 170.0f};
constexpr Color BANNER_PLATE = Color::FromBytes(255, 255, 255, 215);
constexpr float SAVE_NOTICE_FONT = 30.0f;
// Loud on purpose: the player must not miss that play is not being kept.
constexpr Color SAVE_NOTICE_COLOR = Color::FromBytes(196, 32, 40, 235);

// Shop rows: one column of six; Remove stands apart at the row's end.
constexpr Vector2 BUY_SIZE{270.0f, 66.0f};
constexpr Vector2 REMOVE_SIZE{140.0f, 56.0f};
constexpr float REMOVE_GAP = 48.0f;
constexpr float REMOVE_FONT = 28.0f;
constexpr Color REMOVE_TINT = Color::FromBytes(200, 170, 170, 255);
// The width leaves one MARGIN on each side, the same inset BuildShopPage gives the list, so a row
// fills its column.
constexpr Vector2 SHOP_ROW{WIDTH - 2 * MARGIN, 78.0f};
constexpr float SHOP_GAP = 4.0f;
// Upgrade rows: the six ball kinds in two columns of three, the tap and laser rows below.
constexpr Vector2 UPGRADE_ROW{(WIDTH - 3 * MARGIN) / 2, 118.0f};
constexpr float UPGRADE_GAP = 6.0f;

// The selector fits the margin between the field's right wall and the canvas edge.
constexpr Vector2 BULK_BUTTON{118.0f, 80.0f};
constexpr float BULK_GAP = 8.0f;
constexpr float BULK_MARGIN = 10.0f;
constexpr float BULK_FONT = 36.0f;

constexpr Color HUD_TEXT = Color::FromBytes(255, 244, 200, 255);
constexpr Color COIN_TEXT = Color::FromBytes(255, 214, 64, 255);
constexpr Color INCOME_TEXT = Color::FromBytes(190, 235, 150, 255);
constexpr float INCOME_FONT = 28.0f;
// The coin counter's two lines and the 2 units under the income add up to the counter's height: 56
// + 34 + 2 = 92. Raising one means lowering the other or growing the HUD's counters.
constexpr float COIN_LINE = 56.0f;
constexpr float INCOME_LINE = 34.0f;
constexpr Color GOLD_TEXT = Color::FromBytes(255, 170, 40, 255);

/// A plain button picture with an icon filling most of it.
Button* MakeIconButton(GameObject* parent, const std::string& name, const Place& place,
                       const std::string& sprite, const std::string& icon, Vector2 iconSize) {
    Button* button = UiKit::MakeSunkenButton(parent, name, place, sprite, ROW_FONT);
    UiKit::MakeIcon(button->gameObject(), "Icon", {UiKit::CENTER, {}, iconSize}, icon);
    return button;
}

// Prefab builder for a shop row. It only lays out the parts and hands them to the LauncherItemCtrl
// on the row's root; no listeners are attached here, so the controller has to give the Detail, Buy
// and Remove buttons their actions.
GameObject* BuildLauncherItem(GameObject* parent) {
    Image* panel = UiKit::MakePanel(parent, "Item1001", {UiKit::TOP_LEFT, {}, SHOP_ROW}, "Panel");
    GameObject* row = panel->gameObject();
    auto* item = row->AddComponent<LauncherItemCtrl>();

    Button* detail = UiKit::MakeSunkenButton(row, "Detail", {UiKit::LEFT, {8.0f, 0.0f}, {72.0f, 72.0f}},
                                             "PanelLight", ROW_FONT);
    item->DetailButton = detail;
    // The photo is a child of the detail button, so the picture itself is the area to press.
    item->Photo = UiKit::MakeIcon(detail->gameObject(), "Photo", {UiKit::CENTER, {}, {60.0f, 60.0f}}, "Ball");
    item->CountText = UiKit::MakeText(row, "Count", {UiKit::LEFT, {92.0f, 0.0f}, {110.0f, 60.0f}}, ROW_FONT,
                                      TextAlignment::Left);
    UiKit::MakeIcon(row, "CoinIcon", {UiKit::LEFT, {206.0f, 10.0f}, {40.0f, 40.0f}}, "IconCoin");
    item->PriceText = UiKit::MakeText(row, "Price", {UiKit::LEFT, {252.0f, 10.0f}, {330.0f, 48.0f}}, ROW_FONT,
                                      TextAlignment::Left, COIN_TEXT);
    item->Progress = UiKit::MakeBar(row, "Bar", {UiKit::BOTTOM_LEFT, {206.0f, 8.0f}, {380.0f, 16.0f}});

    // Placed from the row's right edge: Remove covers 8 to 148, then come 48 units of gap, so Buy
    // ends 140 + 48 + 8 = 196 from the edge. The offset follows REMOVE_SIZE and REMOVE_GAP when
    // they change.
    Button* buy = UiKit::MakeSunkenButton(
        row, "Buy", {UiKit::RIGHT, {-REMOVE_SIZE.x - REMOVE_GAP - 8.0f, 0.0f}, BUY_SIZE}, "ButtonGreen",
        COST_FONT);
    item->CreateButton = buy;
    item->CreateText = UiKit::ButtonLabel(buy);
    // Smaller, paler and set apart from Buy, so a slip of the finger does not reach it.
    Button* remove = UiKit::MakeSunkenButton(row, "Remove", {UiKit::RIGHT, {-8.0f, 0.0f}, REMOVE_SIZE},
                                             "ButtonRed", REMOVE_FONT);
    // The tint goes on the Image of the button's own object, so this relies on MakeSunkenButton
    // putting one there.
    remove->gameObject()->GetComponent<Image>()->Color(REMOVE_TINT);
    item->DeleteButton = remove;
    item->DeleteText = UiKit::ButtonLabel(remove);
    return row;
}

/// One upgrade button: the two-line value text, the price with its coin and the bar.
Button* MakeUpgradeButton(GameObject* inner, const std::string& name, const Place& place, Text** text,
                          Text** cost, Image** bar) {
    Button* button = UiKit::MakeSunkenButton(inner, name, place, "ButtonBlue", UPGRADE_FONT);
    GameObject* object = button->gameObject();
    *text = UiKit::ButtonLabel(button);
    // The label is moved from the place the kit gave it into a strip 58 high at the button's top,
    // which frees the lower part for the coin, the price and the bar.
    auto* textRect = (*text)->Rect();
    textRect->AnchorMin(UiKit::STRETCH_TOP.min);
    textRect->AnchorMax(UiKit::STRETCH_TOP.max);
    textRect->Pivot(UiKit::STRETCH_TOP.pivot);
    textRect->AnchoredPosition({0.0f, -4.0f});
    textRect->SizeDelta({-12.0f, 58.0f});
    // Measured from the bottom edge, the bar covers 6 to 18 and the price line starts at 18, so
    // the two just meet. The price starts at x 48, right of the coin that ends at 42, and its
    // width of the button less 60 leaves 12 free on the right.
    UiKit::MakeIcon(object, "CoinIcon", {UiKit::BOTTOM_LEFT, {12.0f, 20.0f}, {30.0f, 30.0f}}, "IconCoin");
    *cost =
        UiKit::MakeText(object, "Cost", {UiKit::BOTTOM_LEFT, {48.0f, 18.0f}, {place.size.x - 60.0f, 34.0f}},
                        COST_FONT, TextAlignment::Left, COIN_TEXT);
    *bar = UiKit::MakeBar(object, "Bar", {UiKit::STRETCH_BOTTOM, {0.0f, 6.0f}, {-20.0f, 12.0f}});
    return button;
}

/// An upgrade row; with prime, a prime and a power button, else one wide power button.
UpgradeItemCtrl* MakeUpgradeRow(GameObject* parent, const std::string& name, const Place& place,
                                const std::string& icon, bool prime) {
    // The controller sits on the outer rect, while everything visible hangs under Inner, a panel
    // stretched over it. The controller gets Inner as a field of its own and can treat the
    // contents apart from the row that holds its place in the layout.
    GameObject* row = UiKit::MakeRect(parent, name, place)->gameObject();
    auto* item = row->AddComponent<UpgradeItemCtrl>();
    GameObject* inner = UiKit::MakePanel(row, "Inner", {UiKit::STRETCH, {}, {}}, "Panel")->gameObject();
    item->Inner = inner;
    item->Icon = UiKit::MakeIcon(inner, "Icon", {UiKit::LEFT, {10.0f, 0.0f}, {60.0f, 60.0f}}, icon);
    constexpr float left = 80.0f;
    const float room = place.size.x - left - 8.0f;
    // The icon column takes 80 on the left and 8 stay free on the right. A row 500 wide leaves
    // room for 412: one button of 412, or two of (412 - 6) / 2 = 203, which then stand 6 apart
    // because Prime is placed from the left and Power from the right.
    const Vector2 size{prime ? (room - 6.0f) / 2 : room, place.size.y - 8.0f};
    // Without prime the Prime fields keep the component's defaults, so code that handles all rows
    // alike has to allow for a row with no prime button.
    if (prime) {
        item->PrimeButton =
            MakeUpgradeButton(inner, "Prime", {UiKit::LEFT, {left, 0.0f}, size}, &item->PrimeText,
                              &item->PrimeCostText, &item->PrimeCostProgress);
    }
    item->PowerButton = MakeUpgradeButton(inner, "Power", {UiKit::RIGHT, {-8.0f, 0.0f}, size},
                                          &item->PowerText, &item->PowerCostText, &item->PowerCostProgress);
    return item;
}

GameObject* BuildUpgradeItem(GameObject* parent) {
    return MakeUpgradeRow(parent, "Item1001", {UiKit::TOP_LEFT, {}, UPGRADE_ROW}, "Ball", true)->gameObject();
}

// Prefab builder for the ball popup. The parts are stacked by hand from the top edge: photo 60 to
// 240, name 250 to 320, description 330 to 570, then speed, power and number down to 780. Close
// covers 830 to 950 of the 1000 units, so a new line of text has only the 50 units between.
GameObject* BuildBallDetailPopup(GameObject* parent) {
    Image* panel = UiKit::MakePanel(parent, ObjectName::BallDetailPopup,
                                    {UiKit::CENTER, {}, {900.0f, 1000.0f}}, "Popup");
    GameObject* popup = panel->gameObject();
    auto* detail = popup->AddComponent<BallDetailCtrl>();
    detail->Photo = UiKit::MakeIcon(popup, "Photo", {UiKit::TOP, {0.0f, -60.0f}, {180.0f, 180.0f}}, "Ball");
    detail->NameText = UiKit::MakeText(popup, "Name", {UiKit::TOP, {0.0f, -250.0f}, {780.0f, 70.0f}},
                                       TITLE_FONT, TextAlignment::Center, HUD_TEXT);
    detail->DescText =
        UiKit::MakeText(popup, "Desc", {UiKit::TOP, {0.0f, -330.0f}, {780.0f, 240.0f}}, DETAIL_FONT);
    detail->SpeedText =
        UiKit::MakeText(popup, "Speed", {UiKit::TOP, {0.0f, -590.0f}, {780.0f, 60.0f}}, ROW_FONT);
    detail->PowerText =
        UiKit::MakeText(popup, "Power", {UiKit::TOP, {0.0f, -655.0f}, {780.0f, 60.0f}}, ROW_FONT);
    detail->NumberText =
        UiKit::MakeText(popup, "Number", {UiKit::TOP, {0.0f, -720.0f}, {780.0f, 60.0f}}, ROW_FONT);
    Button* close = UiKit::MakeSunkenButton(popup, "Close", {UiKit::BOTTOM, {0.0f, 50.0f}, {380.0f, 120.0f}},
                                            "ButtonBlue", 48.0f);
    detail->CloseText = UiKit::ButtonLabel(close);
    // Capturing the raw pointer works because the button is a child of the popup that carries the
    // controller, so the two belong to the same object tree.
    close->AddListener([detail] { detail->Close(); });
    return popup;
}

/// A counter of the HUD: a panel that explains itself while pressed, with its text and an
/// optional icon.
Text* MakeCounter(BattlePage* page, GameObject* hud, const std::string& label, const Place& place,
                  const std::string& icon, Color color, Image** iconImage) {
    GameObject* counter = UiKit::MakePanel(hud, label, place, "PanelLight")->gameObject();
    counter->GetComponent<Image>()->Color(Color::FromBytes(60, 70, 110, 255));
    float textLeft = 12.0f;
    // An empty icon name means a counter with text alone, as for Level. Count has an icon but
    // passes no iconImage, because the page keeps no pointer to it; Coin and Gold pass one.
    if (!icon.empty()) {
        Image* image = UiKit::MakeIcon(counter, "Icon", {UiKit::LEFT, {10.0f, 0.0f}, {60.0f, 60.0f}}, icon);
        if (iconImage != nullptr) {
            *iconImage = image;
        }
        textLeft = 76.0f;
    }
    // The text is shifted by half of textLeft and narrowed by textLeft + 12. About a centred pivot
    // that leaves textLeft + 6 free on the left and 6 on the right: 82 and 6 beside an icon, 18
    // and 6 without one.
    Text* text =
        UiKit::MakeText(counter, "Text", {UiKit::STRETCH, {textLeft / 2, 0.0f}, {-textLeft - 12.0f, 0.0f}},
                        HUD_FONT, TextAlignment::Center, color);
    // The numbers grow with play; a counter never wraps into a second line.
    text->ShrinkToFit(true);
    // The label serves both as the object's name and as the key given to ShowFieldDetail, so
    // renaming a counter also changes which explanation is asked for. The listener copies the
    // string, since it runs long after the caller's argument is gone.
    auto* events = counter->AddComponent<PointerEvents>();
    events->AddEntry(PointerEventType::PointerDown,
                     [page, label](const PointerEventData&) { page->ShowFieldDetail(label); });
    events->AddEntry(PointerEventType::PointerUp,
                     [page](const PointerEventData&) { page->HideFieldDetail(); });
    return text;
}

// Fills the HUD fields of the page. The counters are placed by hand with 10 units between them:
// Level 16 to 244, Count 254 to 494, Coin 504 to 732, Gold 742 to 942. Widening one means moving
// those to its right, and the options button comes in from the other edge.
void BuildHud(BattlePage* page, GameObject* battle) {
    Image* bar =
        UiKit::MakePanel(battle, "Hud", {UiKit::STRETCH_TOP, {}, {0.0f, ScreenLayout::HUD_HEIGHT}}, "Panel");
    GameObject* hud = bar->gameObject();
    constexpr float top = -14.0f;
    constexpr float height = 92.0f;
    page->LevelText = MakeCounter(page, hud, "Level", {UiKit::TOP_LEFT, {16.0f, top}, {228.0f, height}}, "",
                                  HUD_TEXT, nullptr);
    // The ball icon says what the counter counts.
    page->CountText = MakeCounter(page, hud, "Count", {UiKit::TOP_LEFT, {254.0f, top}, {240.0f, height}},
                                  "Ball1001", HUD_TEXT, nullptr);
    page->CoinText = MakeCounter(page, hud, "Coin", {UiKit::TOP_LEFT, {504.0f, top}, {228.0f, height}},
                                 "IconCoin", COIN_TEXT, &page->CoinIcon);
    // The balance on top, the income of the last seconds in small type under it.
    RectTransform* coin = page->CoinText->Rect();
    // MakeCounter stretched this text over the whole panel; here it is pinned to the top line. The
    // 38 and -88 repeat what MakeCounter derives beside an icon, 76 / 2 and -76 - 12, so the
    // balance and the income stay centred over each other. A change to the icon's inset there has
    // to be made here too.
    coin->AnchorMin(UiKit::STRETCH_TOP.min);
    coin->AnchorMax(UiKit::STRETCH_TOP.max);
    coin->Pivot(UiKit::STRETCH_TOP.pivot);
    coin->AnchoredPosition({38.0f, 0.0f});
    coin->SizeDelta({-88.0f, COIN_LINE});
    // The parent of the text is the counter's panel, so the income becomes a sibling of the
    // balance and lies inside the area that explains itself when pressed.
    page->IncomeText = UiKit::MakeText(page->CoinText->gameObject()->Parent(), "Income",
                                       {UiKit::STRETCH_BOTTOM, {38.0f, 2.0f}, {-88.0f, INCOME_LINE}},
                                       INCOME_FONT, TextAlignment::Center, INCOME_TEXT);
    page->IncomeText->ShrinkToFit(true);
    page->GoldText = MakeCounter(page, hud, "Gold", {UiKit::TOP_LEFT, {742.0f, top}, {200.0f, height}},
                                 "IconGold", GOLD_TEXT, &page->GoldIcon);
    Button* options = MakeIconButton(hud, "Options", {UiKit::TOP_RIGHT, {-16.0f, top}, {height, height}},
                                     "PanelLight", "Options", {72.0f, 72.0f});
    options->AddListener([page] { page->ShowConfig(); });
}

/// The ×1 / ×10 / Max selector, stacked in the margin right of the field just above the pages,
/// where it stays clear of the bricks and of the chart.
BulkBuyCtrl* BuildBulkBuy(BattlePage* page, GameObject* battle) {
    // Three buttons and the two gaps between them: 3 * 80 + 2 * 8 = 256. The loop below places
    // them at 0, -88 and -176, so the last one ends at the rect's lower edge.
    const float height = 3 * BULK_BUTTON.y + 2 * BULK_GAP;
    GameObject* bulk = UiKit::MakeRect(battle, "BulkBuy",
                                       {UiKit::BOTTOM_RIGHT,
                                        {-BULK_MARGIN, ScreenLayout::PAGES_HEIGHT + BULK_MARGIN},
                                        {BULK_BUTTON.x, height}})
                           ->gameObject();
    auto* ctrl = bulk->AddComponent<BulkBuyCtrl>();
    // The loop runs over the controller's Buttons, so this list needs a name for each of them, in
    // the order the controller gives its modes.
    const char* names[] = {"One", "Ten", "Max"};
    for (size_t i = 0; i < ctrl->Buttons.size(); ++i) {
        const float y = -static_cast<float>(i) * (BULK_BUTTON.y + BULK_GAP);
        ctrl->Buttons[i] = UiKit::MakeSunkenButton(bulk, names[i], {UiKit::TOP, {0.0f, y}, BULK_BUTTON},
                                                   "ButtonBlue", BULK_FONT);
    }
    // BuildPages reads this field to give both shopping pages the same selector, so it has to be
    // set before that call.
    page->Bulk = ctrl;
    return ctrl;
}

void BuildSideButtons(BattlePage* page, GameObject* battle) {
    // The video button and the chart share this top line, 16 units under the HUD.
    const float below = -ScreenLayout::HUD_HEIGHT - 16.0f;
    Button* ads = UiKit::MakeSunkenButton(battle, "Ads", {UiKit::TOP_LEFT, {12.0f, below}, {96.0f, 96.0f}},
                                          "Video", ROW_FONT);
    ads->AddListener([page] { page->ShowVideo(); });
    // Hidden at first; it is shown only while a video is ready.
    ads->gameObject()->SetActive(false);
    page->AdsButton = ads;

    page->Chart = ChartCanvas::Build(battle, below);
}

// Builds the ball shop as a single column of rows. The list gets one row here, made from the
// prefab, and the launcher keeps both the prefab and that row, so that it can make the others
// itself.
LauncherPage* BuildShopPage(GameObject* pages, BulkBuyCtrl* bulk) {
    GameObject* shop = UiKit::MakeRect(pages, "Shop", {UiKit::STRETCH, {}, {}})->gameObject();
    auto* launcher = shop->AddComponent<LauncherPage>();
    launcher->Bulk = bulk;
    GameObject* list =
        RowGrid::Add(shop, "List", {UiKit::STRETCH, {}, {-2 * MARGIN, -2 * MARGIN}}, 1, SHOP_ROW, SHOP_GAP);
    launcher->LauncherItemPrefab = Prefabs::Find(LAUNCHER_ITEM);
    // Find gives null when the prefab has not been registered. The page is then still built, but
    // with an empty list and no template row.
    if (launcher->LauncherItemPrefab != nullptr) {
        launcher->LauncherItemTemplate =
            Prefabs::Instantiate(*launcher->LauncherItemPrefab, list)->GetComponent<LauncherItemCtrl>();
    }
    // Over the lower field, pointing up at the bricks; taps go through it.
    Image* finger =
        UiKit::MakeIcon(shop, "HintFinger", {UiKit::TOP, {0.0f, 420.0f}, {170.0f, 170.0f}}, "HintFinger");
    // The positive y lifts the finger 420 units above the page's top edge, onto the field. As a
    // child of the shop it disappears with that page when another tab is chosen.
    finger->gameObject()->SetActive(false);
    launcher->Finger = finger->Rect();
    return launcher;
}

// Builds the upgrade page from two kinds of rows: ball rows that come from the prefab and sit in a
// grid, and the two fixed rows for tap and laser, made directly because there is just one of each.
UpgradePage* BuildUpgradePage(GameObject* pages, BulkBuyCtrl* bulk) {
    GameObject* upgrade = UiKit::MakeRect(pages, "Upgrade", {UiKit::STRETCH, {}, {}})->gameObject();
    auto* page = upgrade->AddComponent<UpgradePage>();
    page->Bulk = bulk;
    // Three rows and two gaps, 3 * 118 + 2 * 6 = 366. The Extra strip starts one margin and one
    // more gap lower, at -8 - 366 - 6 = -380, so it looks like a fourth row of the grid.
    const float ballsHeight = 3 * UPGRADE_ROW.y + 2 * UPGRADE_GAP;
    GameObject* balls =
        RowGrid::Add(upgrade, "Balls", {UiKit::STRETCH_TOP, {0.0f, -MARGIN}, {-2 * MARGIN, ballsHeight}}, 2,
                     UPGRADE_ROW, UPGRADE_GAP);
    page->UpgradeItemPrefab = Prefabs::Find(UPGRADE_ITEM);
    if (page->UpgradeItemPrefab != nullptr) {
        page->UpgradeItemTemplate =
            Prefabs::Instantiate(*page->UpgradeItemPrefab, balls)->GetComponent<UpgradeItemCtrl>();
    }
    GameObject* extra =
        UiKit::MakeRect(
            upgrade, "Extra",
            {UiKit::STRETCH_TOP, {0.0f, -MARGIN - ballsHeight - UPGRADE_GAP}, {-2 * MARGIN, UPGRADE_ROW.y}})
            ->gameObject();
    // The two rows are anchored to opposite ends of a strip WIDTH - 16 wide. As each is (WIDTH -
    // 24) / 2 wide, 8 units stay free between them.
    page->UpgradeItemClick =
        MakeUpgradeRow(extra, "Click", {UiKit::TOP_LEFT, {}, UPGRADE_ROW}, "HintFinger", false);
    page->UpgradeItemLaser =
        MakeUpgradeRow(extra, "Laser", {UiKit::TOP_RIGHT, {}, UPGRADE_ROW}, "Talent1005", false);
    return page;
}

// Fills the page slots in the order of the tabs, since the tab at index i calls SwitchPage(i):
// shop, upgrades, talents, evolution, quests. Moving a page to another slot also moves it to
// another tab, and the badges are tied to slots 1 and 4.
void BuildPages(BattlePage* page, GameObject* battle) {
    Image* back = UiKit::MakePanel(battle, "Pages",
                                   {UiKit::STRETCH_BOTTOM, {0.0f, TAB_HEIGHT}, {0.0f, PAGE_HEIGHT}}, "Panel");
    GameObject* pages = back->gameObject();
    page->Pages[0] = BuildShopPage(pages, page->Bulk)->gameObject();
    // The upgrade page is kept by its own type as well as in the slots, which hold plain objects.
    page->TheUpgradePage = BuildUpgradePage(pages, page->Bulk);
    page->Pages[1] = page->TheUpgradePage->gameObject();
    page->Pages[2] = TalentCanvas::Build(pages);
    page->Pages[3] = EvolutionCanvas::BuildPage(pages);
    page->Pages[4] = QuestCanvas::Build(pages);
    // The shop starts shown, so the screen's first switch to it is silent; the others hidden.
    for (size_t i = 1; i < BattlePage::PAGE_COUNT; ++i) {
        page->Pages[i]->SetActive(false);
    }
}

void BuildTabs(BattlePage* page, GameObject* battle) {
    GameObject* tabs =
        UiKit::MakeRect(battle, "Tabs", {UiKit::STRETCH_BOTTOM, {}, {0.0f, TAB_HEIGHT}})->gameObject();
    // The 4 * 6.0f stands for the gaps between five tabs and does not follow PAGE_COUNT. With a
    // WIDTH of 1040 a tab is (1040 - 16 - 24) / 5 = 200 wide; they start at 8, 214, 420, 626 and
    // 832, and the last ends one margin before the edge.
    constexpr float width = (WIDTH - 2 * MARGIN - 4 * 6.0f) / BattlePage::PAGE_COUNT;
    for (size_t i = 0; i < BattlePage::PAGE_COUNT; ++i) {
        const float x = MARGIN + static_cast<float>(i) * (width + 6.0f);
        Button* tab = UiKit::MakeSunkenButton(tabs, "Tab" + std::to_string(i + 1),
                                              {UiKit::BOTTOM_LEFT, {x, 6.0f}, {width, TAB_HEIGHT - 12.0f}},
                                              "Tab", TAB_FONT);
        // The first tab is styled as chosen to match BuildPages, which leaves only page 0 active.
        BattlePage::StyleTab(tab, i == 0);
        // The index is captured by value, so each tab keeps its own; a reference would dangle once
        // the loop is over.
        tab->AddListener([page, i] { page->SwitchPage(i); });
        page->Buttons[i] = tab;
    }
    // The badges are children of tab buttons, so the loop above must have filled Buttons. Index 1
    // is the upgrade tab and 4 the quest tab; the offset of 6 in both directions lets a badge
    // stick out over the tab's corner.
    page->UpgradePrompt = UiKit::MakeIcon(page->Buttons[1]->gameObject(), "Badge",
                                          {UiKit::TOP_RIGHT, {6.0f, 6.0f}, {36.0f, 36.0f}}, "Badge");
    page->UpgradePrompt->gameObject()->SetActive(false);
    page->QuestPrompt = UiKit::MakeIcon(page->Buttons[4]->gameObject(), "Badge",
                                        {UiKit::TOP_RIGHT, {6.0f, 6.0f}, {36.0f, 36.0f}}, "Badge");
    page->QuestPrompt->gameObject()->SetActive(false);
}

// One panel in the middle of the canvas serves all the counters. MakeCounter's press and release
// listeners call the page's ShowFieldDetail and HideFieldDetail, which work with the text and rect
// stored here.
void BuildFieldDetail(BattlePage* page, GameObject* battle) {
    Image* panel = UiKit::MakeIcon(battle, "FieldDetail", {UiKit::CENTER, {}, {660.0f, 150.0f}}, "Popup");
    panel->Sliced(true);
    GameObject* detail = panel->gameObject();
    detail->AddComponent<CanvasGroup>();
    page->FieldDetailText = UiKit::MakeText(detail, "Text", {UiKit::STRETCH, {}, {-40.0f, -20.0f}},
                                            FIELD_DETAIL_FONT, TextAlignment::Center);
    detail->SetActive(false);
    page->FieldDetail = panel->Rect();
}

/// The banner over the middle of the field; it lets taps through to the bricks below. Its
/// controller sits on an object that stays active, so it hears the bus while the plate is hidden.
void BuildLevelBanner(GameObject* battle) {
    GameObject* banner =
        UiKit::MakeRect(battle, "Banner", {UiKit::CENTER, {0.0f, BANNER_Y}, BANNER_SIZE})->gameObject();
    auto* ctrl = banner->AddComponent<LevelBannerCtrl>();
    Image* plate = UiKit::MakeIcon(banner, "Plate", {UiKit::STRETCH, {}, {}}, "Popup");
    plate->Sliced(true);
    plate->Color(BANNER_PLATE);
    ctrl->Plate = plate->gameObject();
    // The group sits on the plate, so the plate and the title under it can be faded as one.
    ctrl->Group = ctrl->Plate->AddComponent<CanvasGroup>();
    ctrl->Title = UiKit::MakeText(ctrl->Plate, "Title", {UiKit::STRETCH, {}, {-40.0f, 0.0f}}, BANNER_FONT,
                                  TextAlignment::Center, COIN_TEXT);
    // Only the plate is hidden. Deactivating the banner object instead would also silence the
    // controller on it.
    ctrl->Plate->SetActive(false);
}

// Builds the notice as a strip 8 units under the HUD. The page gets its text and its rect and has
// to activate it; nothing here decides when saving has failed.
void BuildSaveNotice(BattlePage* page, GameObject* battle) {
    Image* panel =
        UiKit::MakeIcon(battle, "SaveNotice",
                        {UiKit::TOP, {0.0f, -ScreenLayout::HUD_HEIGHT - 8.0f}, {1040.0f, 84.0f}}, "White");
    panel->Color(SAVE_NOTICE_COLOR);
    page->SaveNoticeText =
        UiKit::MakeText(panel->gameObject(), "Text", {UiKit::STRETCH, {}, {-32.0f, -12.0f}}, SAVE_NOTICE_FONT,
                        TextAlignment::Center);
    panel->gameObject()->SetActive(false);
    page->SaveNotice = panel->Rect();
}

}  // namespace

namespace BattleCanvas {

// Build looks up the shop and upgrade rows by name, so this has to run first. The popups are only
// registered here and are made when something opens them.
void RegisterTemplates() {
    Prefabs::Register(ObjectName::BallDetailPopup, BuildBallDetailPopup);
    Prefabs::Register(LAUNCHER_ITEM, BuildLauncherItem);
    Prefabs::Register(UPGRADE_ITEM, BuildUpgradeItem);
    TalentCanvas::RegisterTemplates();
    Prefabs::Register(ObjectName::ManualPopup, ManualCanvas::BuildManualPopup);
    EvolutionCanvas::RegisterTemplates();
    ConfigurationCanvas::RegisterTemplates();
}

BattlePage* Build() {
    ScreenLayout::SetUpScreen();
    // The scope object lives until the function returns, so the whole tree is made inside it,
    // including the field assignments that follow each AddComponent. Narrowing its block would
    // leave some of that wiring outside.
    BuildScope scope;
    Canvas* canvas = ScreenLayout::MakeCanvas("Canvas");
    GameObject* battle =
        UiKit::MakeRect(canvas->gameObject(), "Battle", {UiKit::STRETCH, {}, {}})->gameObject();
    auto* page = battle->AddComponent<BattlePage>();
    ScreenLayout::AddAdsHelper(battle);
    BuildHud(page, battle);
    BuildSideButtons(page, battle);
    // The result can be dropped because the helper also stores it in the page, where the next call
    // picks it up.
    BuildBulkBuy(page, battle);
    BuildPages(page, battle);
    BuildTabs(page, battle);
    BuildFieldDetail(page, battle);
    BuildLevelBanner(battle);
    BuildSaveNotice(page, battle);
    return page;
}

}  // namespace BattleCanvas
