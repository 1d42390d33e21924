#include "screens/ManualCanvas.h"

#include <string>
#include <vector>

#include "core/ObjectName.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PointerEvents.h"
#include "platform/RectTransform.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"
#include "screens/UiKit.h"
#include "ui/ManualPopupCtrl.h"

namespace {

using UiKit::Place;

constexpr Vector2 POPUP_SIZE{1000.0f, 1600.0f};
constexpr float TITLE_FONT = 56.0f;
constexpr float NAME_FONT = 56.0f;
constexpr float STAT_FONT = 50.0f;
constexpr float PERCENT_FONT = 40.0f;
constexpr float PAGES_FONT = 50.0f;
constexpr float BUTTON_FONT = 48.0f;
constexpr float DETAIL_FONT = 34.0f;

constexpr size_t ABILITY_SLOTS = 6;
constexpr size_t BALL_SLOTS = 6;
constexpr float ABILITY_SIZE = 120.0f;
constexpr float ABILITY_GAP = 40.0f;
constexpr float BALL_SIZE = 110.0f;
constexpr float BALL_GAP = 40.0f;
constexpr float STAT_ICON = 90.0f;
constexpr Vector2 STAT_SIZE{320.0f, 100.0f};
constexpr float STAT_GAP = 120.0f;

constexpr Color TITLE_COLOR = Color::FromBytes(255, 244, 200, 255);
constexpr Color STAT_COLOR = Color::FromBytes(255, 244, 200, 255);

/// At the parent's left edge but placed by its centre, the point the detail panel hangs over.
constexpr UiKit::Anchor LEFT_CENTRED{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 0.5f}};
/// Hangs from its bottom edge, so the panel sits above the point it is moved to.
constexpr UiKit::Anchor ABOVE{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}};

/// Centres the shown children of a row side by side, one cell apart, so a boss with two
/// abilities shows them in the middle rather than in the first two of four places.
class CenteredRow : public Component {
  public:
    float Pitch = 0.0f;

    void Start() override { Arrange(); }
    void Update(float) override { Arrange(); }

  private:
    void Arrange() {
        std::vector<RectTransform*> shown;
        for (const auto& child : gameObject()->Children()) {
            auto* rect = child->GetComponent<RectTransform>();
            if (rect != nullptr && child->ActiveSelf()) {
                shown.push_back(rect);
            }
        }
        const float first = -0.5f * Pitch * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
        for (size_t i = 0; i < shown.size(); ++i) {
            const Vector2 position = shown[i]->AnchoredPosition();
            shown[i]->AnchoredPosition({first + Pitch * static_cast<float>(i), position.y});
        }
    }
};

/// Makes icon take presses: down shows the detail of label, up hides it.
void BindDetail(ManualPopupCtrl* manual, Image* icon, const std::string& label) {
    icon->RaycastTarget(true);
    auto* events = icon->gameObject()->AddComponent<PointerEvents>();
    events->AddEntry(PointerEventType::PointerDown,
                     [manual, label](const PointerEventData&) { manual->ShowDetail(label); });
    events->AddEntry(PointerEventType::PointerUp,
                     [manual](const PointerEventData&) { manual->HideDetail(); });
}

GameObject* MakeRow(GameObject* popup, const std::string& name, const Place& place, float pitch) {
    GameObject* row = UiKit::MakeRect(popup, name, place)->gameObject();
    row->AddComponent<CenteredRow>()->Pitch = pitch;
    return row;
}

/// A stat group: its icon on the left and its number beside it.
Text* MakeStat(ManualPopupCtrl* manual, GameObject* row, const std::string& name, const std::string& sprite,
               const std::string& label, Image** icon) {
    GameObject* group = UiKit::MakeRect(row, name, {UiKit::CENTER, {}, STAT_SIZE})->gameObject();
    *icon =
        UiKit::MakeIcon(group, "Icon", {LEFT_CENTRED, {STAT_ICON / 2, 0.0f}, {STAT_ICON, STAT_ICON}}, sprite);
    BindDetail(manual, *icon, label);
    constexpr float left = STAT_ICON + 14.0f;
    return UiKit::MakeText(group, "Text", {UiKit::LEFT, {left, 0.0f}, {STAT_SIZE.x - left, STAT_ICON}},
                           STAT_FONT, TextAlignment::Left, STAT_COLOR);
}

/// A page button: its arrow and no text.
Button* MakePageButton(GameObject* popup, const std::string& name, float x, const std::string& arrow) {
    Image* image =
        UiKit::MakePanel(popup, name, {UiKit::BOTTOM, {x, 200.0f}, {160.0f, 110.0f}}, "ButtonBlue");
    UiKit::MakeIcon(image->gameObject(), "Arrow", {UiKit::CENTER, {}, {80.0f, 80.0f}}, arrow);
    return image->gameObject()->AddComponent<SunkenButton>();
}

}  // namespace

namespace ManualCanvas {

GameObject* BuildManualPopup(GameObject* parent) {
    GameObject* popup =
        UiKit::MakePanel(parent, ObjectName::ManualPopup, {UiKit::CENTER, {}, POPUP_SIZE}, "Popup")
            ->gameObject();
    auto* manual = popup->AddComponent<ManualPopupCtrl>();

    manual->TitleText = UiKit::MakeText(popup, "Title", {UiKit::TOP, {0.0f, -40.0f}, {800.0f, 90.0f}},
                                        TITLE_FONT, TextAlignment::Center, TITLE_COLOR);

    // A light backing keeps the black silhouette of a hidden boss readable.
    Image* back =
        UiKit::MakeIcon(popup, "PhotoBack", {UiKit::TOP, {0.0f, -150.0f}, {440.0f, 440.0f}}, "PanelLight");
    back->Sliced(true);
    manual->Photo =
        UiKit::MakeIcon(back->gameObject(), "Photo", {UiKit::CENTER, {}, {400.0f, 400.0f}}, "Boss01");
    manual->NameText =
        UiKit::MakeText(popup, "Name", {UiKit::TOP, {0.0f, -610.0f}, {900.0f, 80.0f}}, NAME_FONT);

    // A hidden boss keeps only its lives, which then stand in the middle.
    GameObject* stats =
        MakeRow(popup, "Stats", {UiKit::TOP, {0.0f, -710.0f}, {960.0f, STAT_SIZE.y}}, STAT_SIZE.x + STAT_GAP);
    manual->HealthText = MakeStat(manual, stats, "Health", "IconHealth", "health", &manual->HealthIcon);
    manual->LivesText = MakeStat(manual, stats, "Lives", "IconLives", "lives", &manual->LivesIcon);

    GameObject* abilities = MakeRow(popup, "Abilities", {UiKit::TOP, {0.0f, -850.0f}, {960.0f, ABILITY_SIZE}},
                                    ABILITY_SIZE + ABILITY_GAP);
    for (size_t i = 0; i < ABILITY_SLOTS; ++i) {
        const std::string slot = std::to_string(i);
        Image* icon = UiKit::MakeIcon(abilities, "Ability" + slot,
                                      {UiKit::CENTER, {}, {ABILITY_SIZE, ABILITY_SIZE}}, "AbMirror");
        if (i < ManualPopupCtrl::ABILITY_DETAILS) {
            BindDetail(manual, icon, "a" + slot);
        }
        manual->AbilityIcon.push_back(icon);
    }

    GameObject* balls =
        MakeRow(popup, "Balls", {UiKit::TOP, {0.0f, -1010.0f}, {960.0f, BALL_SIZE}}, BALL_SIZE + BALL_GAP);
    for (size_t i = 0; i < BALL_SLOTS; ++i) {
        const std::string slot = std::to_string(i);
        Image* icon =
            UiKit::MakeIcon(balls, "Ball" + slot, {UiKit::CENTER, {}, {BALL_SIZE, BALL_SIZE}}, "Ball1001");
        BindDetail(manual, icon, "b" + slot);
        manual->BallIcon.push_back(icon);
        // Below its icon, inside the icon's object so the row moves both together.
        manual->BallPercent.push_back(
            UiKit::MakeText(icon->gameObject(), "Percent",
                            {UiKit::BOTTOM, {0.0f, -66.0f}, {BALL_SIZE + BALL_GAP, 60.0f}}, PERCENT_FONT));
    }

    manual->PrevButton = MakePageButton(popup, "Prev", -320.0f, "ArrowLeft");
    manual->PrevButton->AddListener([manual] { manual->Prev(); });
    manual->Pages =
        UiKit::MakeText(popup, "Pages", {UiKit::BOTTOM, {0.0f, 210.0f}, {360.0f, 90.0f}}, PAGES_FONT);
    manual->NextButton = MakePageButton(popup, "Next", 320.0f, "Arrow");
    manual->NextButton->AddListener([manual] { manual->Next(); });

    Button* close = UiKit::MakeSunkenButton(popup, "Close", {UiKit::BOTTOM, {0.0f, 50.0f}, {380.0f, 120.0f}},
                                            "ButtonBlue", BUTTON_FONT);
    manual->CloseText = UiKit::ButtonLabel(close);
    close->AddListener([manual] { manual->Close(); });

    // Made last so that it draws over every icon; it never takes the press of the icon below.
    Image* panel = UiKit::MakeIcon(popup, "DetailPanel", {ABOVE, {}, {600.0f, 190.0f}}, "Popup");
    panel->Sliced(true);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->BlocksRaycasts(false);
    manual->DetailPanel = group;
    manual->DetailText =
        UiKit::MakeText(panel->gameObject(), "Text", {UiKit::STRETCH, {}, {-48.0f, -28.0f}}, DETAIL_FONT);
    panel->gameObject()->SetActive(false);
    return popup;
}

}  // namespace ManualCanvas
