/*
 * Builds the options popup on demand: RegisterTemplates only stores the builder under the popup's
 * name, and the objects appear when that template is instantiated. The builder adds a
 * ConfigurationCtrl to the popup, hands it the texts it has to fill and makes the buttons call its
 * methods. Rows share one size and step, counted from the top, while the version label and the
 * close button are placed from the bottom. A browser build adds a row whose two buttons go to
 * WebSaveTransfer instead of the controller.
 */
#include "screens/ConfigurationCanvas.h"

#include "core/ObjectName.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/SunkenButton.h"
#include "platform/Text.h"
#include "screens/UiKit.h"
#include "ui/ConfigurationCtrl.h"
#ifdef __EMSCRIPTEN__
#include "core/TableDataManager.h"
#include "screens/web/WebSaveTransfer.h"
#endif

namespace {

using UiKit::Place;

#ifdef __EMSCRIPTEN__
// The browser's popup has one more row: the save's export and import.
constexpr Vector2 POPUP_SIZE{900.0f, 1540.0f};
// Two halves and the gap between them fill one full row: 352 + 16 + 352 = 720.
constexpr Vector2 HALF_ROW_SIZE{352.0f, 116.0f};
#else
// The last row, Restore, ends 976 + 116 = 1092 below the top, and the version label starts at 1400
// - 246 = 1154. One more row needs about one ROW_STEP more height, as in the browser's popup, or
// it runs into that label.
constexpr Vector2 POPUP_SIZE{900.0f, 1400.0f};
#endif
constexpr Vector2 ROW_SIZE{720.0f, 116.0f};
constexpr float ROW_STEP = 136.0f;
constexpr float FIRST_ROW = -160.0f;
constexpr Vector2 PAGER_BUTTON{116.0f, 116.0f};
constexpr Vector2 PAGER_ARROW{80.0f, 80.0f};
constexpr float TITLE_FONT = 56.0f;
constexpr float ROW_FONT = 48.0f;
constexpr float VERSION_FONT = 32.0f;
constexpr Color VERSION_COLOR = Color::FromBytes(170, 184, 220, 255);

// Row 0 starts at -160 and row 5 at -160 - 5 * 136 = -840; a step of 136 under a height of 116
// leaves 20 between rows. Indices must stay unique, since nothing here keeps two rows from
// overlapping.
Place Row(int32_t index) {
    return {UiKit::TOP, {0.0f, FIRST_ROW - static_cast<float>(index) * ROW_STEP}, ROW_SIZE};
}

Button* MakePagerButton(GameObject* parent, const std::string& name, const UiKit::Anchor& anchor,
                        const std::string& arrow) {
    Button* button =
        UiKit::MakeSunkenButton(parent, name, {anchor, {}, PAGER_BUTTON}, "ButtonBlue", ROW_FONT);
    UiKit::MakeIcon(button->gameObject(), "Arrow", {UiKit::CENTER, {}, PAGER_ARROW}, arrow);
    return button;
}

GameObject* BuildConfigurationPopup(GameObject* parent) {
    GameObject* popup =
        UiKit::MakePanel(parent, ObjectName::ConfigurationPopup, {UiKit::CENTER, {}, POPUP_SIZE}, "Popup")
            ->gameObject();
    // Made before the buttons because their listeners capture this pointer. The buttons are
    // descendants of the object that carries it.
    auto* ctrl = popup->AddComponent<ConfigurationCtrl>();
    ctrl->TitleText =
        UiKit::MakeText(popup, "Title", {UiKit::TOP, {0.0f, -40.0f}, {760.0f, 90.0f}}, TITLE_FONT);

    Button* sound = UiKit::MakeSunkenButton(popup, "Sound", Row(0), "ButtonBlue", ROW_FONT);
    ctrl->SwitchSoundText = UiKit::ButtonLabel(sound);
    sound->AddListener([ctrl] { ctrl->SwitchSound(); });
    Button* light = UiKit::MakeSunkenButton(popup, "Light", Row(1), "ButtonBlue", ROW_FONT);
    ctrl->SwitchLightText = UiKit::ButtonLabel(light);
    light->AddListener([ctrl] { ctrl->SwitchLight(); });

    Button* notation = UiKit::MakeSunkenButton(popup, "Notation", Row(2), "ButtonBlue", ROW_FONT);
    ctrl->SwitchNotationText = UiKit::ButtonLabel(notation);
    notation->AddListener([ctrl] { ctrl->SwitchNotation(); });
    Button* effects = UiKit::MakeSunkenButton(popup, "Effects", Row(3), "ButtonBlue", ROW_FONT);
    ctrl->SwitchEffectsText = UiKit::ButtonLabel(effects);
    effects->AddListener([ctrl] { ctrl->SwitchEffects(); });
    Button* frameRate = UiKit::MakeSunkenButton(popup, "FrameRate", Row(4), "ButtonBlue", ROW_FONT);
    ctrl->SwitchFrameRateText = UiKit::ButtonLabel(frameRate);
    frameRate->AddListener([ctrl] { ctrl->SwitchFrameRate(); });

    GameObject* language = UiKit::MakeRect(popup, "Language", Row(5))->gameObject();
    // On a stretched rectangle a negative size is an inset: 2 * (116 + 12) = 256 leaves a field
    // 464 wide in the 720 row, 12 clear of the arrow button on either side.
    Image* field = UiKit::MakeIcon(
        language, "Field", {UiKit::STRETCH, {}, {-2.0f * (PAGER_BUTTON.x + 12.0f), 0.0f}}, "PanelLight");
    field->Sliced(true);
    ctrl->LanguageText =
        UiKit::MakeText(language, "Label", {UiKit::STRETCH, {}, {-2.0f * PAGER_BUTTON.x, 0.0f}}, ROW_FONT,
                        TextAlignment::Center);
    MakePagerButton(language, "Prev", UiKit::LEFT, "ArrowLeft")->AddListener([ctrl] {
        ctrl->PrevLanguage();
    });
    MakePagerButton(language, "Next", UiKit::RIGHT, "Arrow")->AddListener([ctrl] { ctrl->NextLanguage(); });

    Button* restore = UiKit::MakeSunkenButton(popup, "Restore", Row(6), "ButtonRed", ROW_FONT);
    ctrl->RestoreText = UiKit::ButtonLabel(restore);
    restore->AddListener([ctrl] { ctrl->RestoreGame(); });

#ifdef __EMSCRIPTEN__
    // Only the row's position is used; the halves are centred 184 to either side of it, covering
    // -360 to -8 and 8 to 360.
    const Vector2 transfer = Row(7).position;
    Button* exportSave = UiKit::MakeSunkenButton(
        popup, "Export", {UiKit::TOP, {transfer.x - 184.0f, transfer.y}, HALF_ROW_SIZE}, "ButtonBlue",
        ROW_FONT);
    // Set once from the text table while the popup is built, as this label and the import one are
    // not handed to the controller; the table has to be loaded by then.
    UiKit::ButtonLabel(exportSave)->Value(TableDataManager::GetText("sk_save_export"));
    exportSave->AddListener([popup] { WebSaveTransfer::Export(popup); });
    Button* importSave = UiKit::MakeSunkenButton(
        popup, "Import", {UiKit::TOP, {transfer.x + 184.0f, transfer.y}, HALF_ROW_SIZE}, "ButtonBlue",
        ROW_FONT);
    UiKit::ButtonLabel(importSave)->Value(TableDataManager::GetText("sk_save_import"));
    importSave->AddListener([] { WebSaveTransfer::ChooseFile(); });
#endif

    ctrl->VersionText = UiKit::MakeText(popup, "Version", {UiKit::BOTTOM, {0.0f, 196.0f}, {760.0f, 50.0f}},
                                        VERSION_FONT, TextAlignment::Center, VERSION_COLOR);
    ctrl->DebugObject =
        UiKit::MakeRect(popup, "Debug", {UiKit::BOTTOM_LEFT, {24.0f, 24.0f}, {120.0f, 120.0f}})->gameObject();

    Button* close = UiKit::MakeSunkenButton(popup, "Close", {UiKit::BOTTOM, {0.0f, 50.0f}, {380.0f, 120.0f}},
                                            "ButtonGreen", ROW_FONT);
    ctrl->CloseText = UiKit::ButtonLabel(close);
    close->AddListener([ctrl] { ctrl->Close(); });
    return popup;
}

}  // namespace

namespace ConfigurationCanvas {

// The key is also the name the builder gives the popup object, so both come from the same
// constant.
void RegisterTemplates() {
    Prefabs::Register(ObjectName::ConfigurationPopup, BuildConfigurationPopup);
}

}  // namespace ConfigurationCanvas
