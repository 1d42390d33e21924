/*
 * Builds the shared interface objects from code and hands their builder functions to Prefabs under
 * ObjectName keys. Each builder makes one object tree under the given parent and returns its top
 * object. Where a controller is attached, the builder adds it, fills its widget pointers and
 * connects presses to its methods, so the caller has no wiring left to do. The interface templates
 * go through UiKit, while the coin is a plain object with a SpriteRenderer.
 */
#include "screens/UiTemplates.h"

#include "core/ObjectName.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PointerEvents.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"
#include "screens/UiKit.h"
#include "ui/FeaturePromptCtrl.h"
#include "ui/FloatingTipsCtrl.h"
#include "ui/PopupRootCtrl.h"
#include "ui/StandardPopupCtrl.h"

namespace {

using UiKit::Place;

constexpr Vector2 STANDARD_POPUP_SIZE{900.0f, 640.0f};
constexpr Vector2 CLOSE_SIZE{90.0f, 90.0f};
constexpr Vector2 CLOSE_POSITION{-24.0f, -24.0f};
constexpr float TITLE_FONT = 56.0f;
constexpr float CONTENT_FONT = 42.0f;
constexpr float BUTTON_FONT = 48.0f;
constexpr float TIP_FONT = 48.0f;
constexpr Color TIP_COLOR = Color::FromBytes(255, 244, 200, 255);
constexpr Color TIP_PLATE_COLOR = Color::FromBytes(255, 255, 255, 230);
constexpr Color PROMPT_COLOR = Color::FromBytes(255, 214, 64, 255);
constexpr Vector2 COIN_SIZE{0.5f, 0.5f};
// Flying coins draw over the field's bricks, balls and effects.
constexpr int32_t COIN_SORTING_ORDER = 10;

/// The title and the close button along the top of a popup frame.
Text* AddFrameTitleAndClose(GameObject* frame, SunkenButton** close) {
    // TOP also puts the pivot on the title's top edge, so y -40 with height 90 covers 40 to 130
    // units below the frame's top.
    Text* title = UiKit::MakeText(frame, "Title", {UiKit::TOP, {0.0f, -40.0f}, {700.0f, 90.0f}}, TITLE_FONT);
    *close = UiKit::MakeSunkenButton(frame, "Close", {UiKit::TOP_RIGHT, CLOSE_POSITION, CLOSE_SIZE}, "Close",
                                     BUTTON_FONT);
    return title;
}

// The controller sits on the root and the mask is its child, so popups pushed later can share the
// same root. Both rects stretch with a zero margin and cover the whole parent.
GameObject* BuildPopupRoot(GameObject* parent) {
    GameObject* root = UiKit::MakeRect(parent, ObjectName::PopupRoot, {UiKit::STRETCH, {}, {}})->gameObject();
    Image* mask = UiKit::MakePanel(root, "Mask", {UiKit::STRETCH, {}, {}}, "White");
    // MakePanel gives a nine-sliced picture; the mask is one flat black tint, so slicing is turned
    // off and only the alpha matters.
    mask->Sliced(false);
    mask->Color({0.0f, 0.0f, 0.0f, PopupRootCtrl::DEFAULT_ALPHA});
    auto* ctrl = root->AddComponent<PopupRootCtrl>();
    ctrl->Mask = mask;
    // The hook and the captured ctrl are components of the same root object, so the raw pointer is
    // held by something that belongs to the same tree.
    root->AddComponent<PointerEvents>()->AddEntry(
        PointerEventType::PointerDown, [ctrl](const PointerEventData& data) { ctrl->PointerOutside(data); });
    return root;
}

// The frame is 640 high. Measured from its bottom, the confirm button covers 50 to 170, the
// content 190 to 490 (centre 320 + 20, half height 150) and the title 510 to 600, leaving 20 units
// between them. A change to one height has to keep these bands apart.
GameObject* BuildStandardPopup(GameObject* parent) {
    GameObject* popup =
        UiKit::MakePanel(parent, ObjectName::StandardPopup, {UiKit::CENTER, {}, STANDARD_POPUP_SIZE}, "Popup")
            ->gameObject();
    auto* ctrl = popup->AddComponent<StandardPopupCtrl>();
    // Filled in by AddFrameTitleAndClose, and needed below for both the listener and the
    // controller's CloseButton.
    SunkenButton* close = nullptr;
    ctrl->Title = AddFrameTitleAndClose(popup, &close);
    ctrl->Content =
        UiKit::MakeText(popup, "Content", {UiKit::CENTER, {0.0f, 20.0f}, {780.0f, 300.0f}}, CONTENT_FONT);
    Button* confirm = UiKit::MakeSunkenButton(
        popup, "Confirm", {UiKit::BOTTOM, {0.0f, 50.0f}, {380.0f, 120.0f}}, "ButtonGreen", BUTTON_FONT);
    // The label starts empty; it is handed to the controller, since this template sets no wording
    // of its own.
    ctrl->ConfirmText = UiKit::ButtonLabel(confirm);
    confirm->AddListener([ctrl] { ctrl->Confirm(); });
    close->AddListener([ctrl] { ctrl->Close(); });
    ctrl->CloseButton = close->gameObject();
    return popup;
}

GameObject* BuildFloatingTips(GameObject* parent) {
    GameObject* tip =
        UiKit::MakeRect(parent, ObjectName::FloatingTips, {UiKit::CENTER, {}, {1000.0f, 120.0f}})
            ->gameObject();
    auto* ctrl = tip->AddComponent<FloatingTipsCtrl>();
    // A tip is made only of widgets that let pointers through, so it does not block presses on
    // what lies under it. The plate starts with zero size around the centre, unlike the text,
    // which follows the tip's own rect.
    ctrl->Plate = UiKit::MakeIcon(tip, "Plate", {UiKit::CENTER, {}, {}}, "Popup");
    ctrl->Plate->Sliced(true);
    ctrl->Plate->Color(TIP_PLATE_COLOR);
    // With STRETCH the size is a margin added to the parent's, so minus twice the padding leaves
    // PLATE_PADDING.x free on the left and on the right.
    ctrl->Tips =
        UiKit::MakeText(tip, "Tips", {UiKit::STRETCH, {}, {-2.0f * FloatingTipsCtrl::PLATE_PADDING.x, 0.0f}},
                        TIP_FONT, TextAlignment::Center, TIP_COLOR);
    return tip;
}

// The frame picture is itself the template's top object, with no container around it, so the
// controller shares an object with the Image. MakeIcon keeps the prompt from taking presses meant
// for the widget it marks.
GameObject* BuildFeaturePrompt(GameObject* parent) {
    Image* frame =
        UiKit::MakeIcon(parent, ObjectName::FeaturePrompt, {UiKit::CENTER, {}, {100.0f, 100.0f}}, "Frame");
    frame->Sliced(true);
    frame->Color(PROMPT_COLOR);
    frame->gameObject()->AddComponent<FeaturePromptCtrl>();
    return frame->gameObject();
}

GameObject* BuildCoin(GameObject* parent) {
    GameObject* coin = GameObject::Create(ObjectName::Coin, parent);
    auto* render = coin->AddComponent<SpriteRenderer>();
    // SheetSprite gives null when the sheet or the name is absent; the size is therefore set
    // explicitly instead of being taken from the picture.
    render->Sprite(UiKit::SheetSprite("Coin"));
    render->Size(COIN_SIZE);
    render->SortingOrder(COIN_SORTING_ORDER);
    return coin;
}

}  // namespace

// Each key is the same constant the builder names its object with, so a template's key and its
// object's name stay equal. A new template needs both a builder above and a line here.
void RegisterUiTemplates() {
    Prefabs::Register(ObjectName::PopupRoot, BuildPopupRoot);
    Prefabs::Register(ObjectName::StandardPopup, BuildStandardPopup);
    Prefabs::Register(ObjectName::FloatingTips, BuildFloatingTips);
    Prefabs::Register(ObjectName::FeaturePrompt, BuildFeaturePrompt);
    Prefabs::Register(ObjectName::Coin, BuildCoin);
}
