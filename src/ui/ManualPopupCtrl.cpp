/*
 * Fills one set of widgets from the boss at _index and refills it whenever the page changes. Start
 * loads the table and picks the first page; Prev and Next move _index within the table, and Init
 * redraws everything from it. Init also leaves _diff and _abilities behind in icon order, and
 * ShowDetail reads them by slot, so a pressed icon is explained by the same entry that was drawn
 * there.
 */
#include "ui/ManualPopupCtrl.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "battle/AbilityHelper.h"
#include "core/AssetAddress.h"
#include "core/AudioManager.h"
#include "core/BallTableData.h"
#include "core/BossTableData.h"
#include "core/CC.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/SoundName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/TweenManager.h"
#include "platform/UiTween.h"
#include "rules/World.h"
#include "ui/PopupRootCtrl.h"
#include "util/GameHelper.h"

namespace {

// The damage percentage that counts as no difference; a ball kind with it gets no icon.
constexpr int32_t NEUTRAL_PERCENT = 100;

void Show(const Component* widget, bool shown) {
    if (widget != nullptr) {
        widget->gameObject()->SetActive(shown);
    }
}

/// The parent object a group of icons is shown or hidden with.
void ShowParent(const Component* widget, bool shown) {
    if (widget != nullptr && widget->gameObject()->Parent() != nullptr) {
        widget->gameObject()->Parent()->SetActive(shown);
    }
}

void SetText(Text* text, std::string value) {
    if (text != nullptr) {
        text->Value(std::move(value));
    }
}

const Sprite* SheetSprite(const std::string& name) {
    return SpriteSheet::GetSprite(AssetAddress::AllSheet, name);
}

// Larger than the slot counts it is compared with, so a label that does not parse also fails the
// range tests in ShowDetail.
constexpr size_t NO_SLOT = SIZE_MAX;

/// The slot digit of a label such as "a2" or "b5"; NO_SLOT unless label is prefix and one digit.
size_t SlotOf(const std::string& label, char prefix) {
    if (label.size() != 2 || label[0] != prefix || label[1] < '0' || label[1] > '9') {
        return NO_SLOT;
    }
    return static_cast<size_t>(label[1] - '0');
}

/// Shifts panel sideways so that it stays inside its parent (an icon near the popup's edge).
void KeepInsideParent(RectTransform* panel) {
    const RectTransform* parent = panel->ParentRect();
    if (parent == nullptr) {
        return;
    }
    const Rect inside = parent->CanvasRect();
    const Rect rect = panel->CanvasRect();
    float shift = 0.0f;
    // A panel as wide as its parent or wider is centred; otherwise only the edge that sticks out
    // is corrected. With the parent from 0 to 10 and the panel at 8 with width 4, the shift is 0 +
    // 10 - 8 - 4 = -2.
    if (rect.width >= inside.width) {
        shift = inside.Center().x - rect.Center().x;
    } else if (rect.x < inside.x) {
        shift = inside.x - rect.x;
    } else if (rect.x + rect.width > inside.x + inside.width) {
        shift = inside.x + inside.width - rect.x - rect.width;
    }
    const float scale = parent->CanvasScale().x;
    if (shift != 0.0f && scale != 0.0f) {
        // The shift is measured on the canvas while the anchored position is scaled by the parent:
        // at scale 0.5, -2 becomes -4. The test above keeps a zero scale out of the division.
        panel->AnchoredPosition(panel->AnchoredPosition() + Vector2(shift / scale, 0.0f));
    }
}

}  // namespace

const BallDiffComparer ManualPopupCtrl::_ballDiffComparer;

void ManualPopupCtrl::Start() {
    SetText(TitleText, LocalText::MANUAL());
    SetText(CloseText, LocalText::CLOSE());
    _list = TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss);
    const int32_t next = NextBoss();
    // With 10 bosses all beaten the stored index is 10, past the table, so page 0 opens. An empty
    // table also gives 0, which Init then rejects.
    _index = next < static_cast<int32_t>(_list.size()) ? next : 0;
    Init();
}

int32_t ManualPopupCtrl::NextBoss() {
    return std::max(GameData::TheProfile().BossIndex, 0);
}

void ManualPopupCtrl::Init() {
    if (_index < 0 || _index >= static_cast<int32_t>(_list.size())) {
        return;
    }
    const BossTableData& boss = *_list[static_cast<size_t>(_index)];

    if (Photo != nullptr) {
        Photo->Sprite(SheetSprite(boss.Icon()));
    }
    SetText(NameText, boss.Name());
    SetText(HealthText, GameHelper::ShortNumber(boss.Health()));
    SetText(LivesText, std::to_string(boss.Lives()));

    _diff.clear();
    const std::vector<int32_t>& balls = boss.Balls();
    // The place in the list gives the ball kind: {100, 150, 80} yields NORMAL_BALL_ENTRY + 1 with
    // 150 and NORMAL_BALL_ENTRY + 2 with 80.
    for (size_t i = 0; i < balls.size(); ++i) {
        if (balls[i] != NEUTRAL_PERCENT) {
            _diff.emplace_back(World::NORMAL_BALL_ENTRY + static_cast<int32_t>(i), balls[i]);
        }
    }
    std::sort(_diff.begin(), _diff.end(), _ballDiffComparer);

    // Walks the icon slots, not the entries, so slots used by the page before are hidden when this
    // boss has fewer; entries beyond the last slot are not drawn.
    for (size_t j = 0; j < BallIcon.size(); ++j) {
        Text* percent = j < BallPercent.size() ? BallPercent[j] : nullptr;
        const bool used = j < _diff.size();
        if (used) {
            const auto [kind, value] = _diff[j];
            const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, kind);
            if (BallIcon[j] != nullptr) {
                BallIcon[j]->Sprite(row != nullptr ? SheetSprite(row->Icon()) : nullptr);
            }
            if (percent != nullptr) {
                percent->Value(fmt::format(PERCENT_TEXT, value));
                // 100 itself was filtered out above, so green means more damage than normal and
                // red less.
                percent->Color(value >= NEUTRAL_PERCENT ? CC::GREEN_GRAY : CC::RED_GRAY);
            }
        }
        Show(BallIcon[j], used);
        Show(percent, used);
    }

    GameHelper::GetAbilityList(boss, _abilities);
    for (size_t j = 0; j < AbilityIcon.size(); ++j) {
        const bool used = j < _abilities.size();
        if (used && AbilityIcon[j] != nullptr) {
            AbilityIcon[j]->Sprite(SheetSprite(_abilities[j].Icon));
        }
        Show(AbilityIcon[j], used);
    }

    // With the next boss at 2, pages 0 to 2 are revealed and 3 onward are silhouettes. The widgets
    // were filled in either way; only tint and visibility depend on this.
    const bool revealed = _index <= NextBoss();
    if (Photo != nullptr) {
        Photo->Color(revealed ? SHOWN_PHOTO : HIDDEN_PHOTO);
    }
    Show(NameText, revealed);
    if (!AbilityIcon.empty()) {
        ShowParent(AbilityIcon[0], revealed);
    }
    if (!BallIcon.empty()) {
        ShowParent(BallIcon[0], revealed);
    }
    ShowParent(HealthIcon, revealed);

    SetText(Pages, fmt::format(PAGES_TEXT, _index + 1, _list.size()));
    Show(PrevButton, _index != 0);
    // The list has at least one entry here, since Init returns early otherwise; with a single boss
    // both buttons are hidden.
    Show(NextButton, _index != static_cast<int32_t>(_list.size()) - 1);
}

void ManualPopupCtrl::Prev() {
    if (_index > 0) {
        --_index;
        Init();
    }
}

void ManualPopupCtrl::Next() {
    if (_index < static_cast<int32_t>(_list.size()) - 1) {
        ++_index;
        Init();
    }
}

void ManualPopupCtrl::Close() {
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    if (PopupRootCtrl* root = PopupRootCtrl::Instance()) {
        root->PopForm(gameObject());
    }
}

void ManualPopupCtrl::ShowDetail(const std::string& label) {
    if (DetailPanel == nullptr) {
        return;
    }
    std::string text;
    const Component* anchor = nullptr;
    // A label such as "a4" parses to 4, fails the range test and matches no later branch, so
    // anchor stays null and the text is not replaced.
    if (const size_t k = SlotOf(label, 'a'); k < ABILITY_DETAILS) {
        // An empty slot has no ability to tell of.
        if (k < _abilities.size() && k < AbilityIcon.size()) {
            text = GameHelper::GetAbilityDescription(_abilities[k].Entry);
            anchor = AbilityIcon[k];
        }
    } else if (const size_t b = SlotOf(label, 'b'); b < BALL_DETAILS) {
        if (b < _diff.size() && b < BallIcon.size()) {
            const auto [kind, value] = _diff[b];
            const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, kind);
            text = TextFormat::Format(LocalText::BOSS_VS_BALL(), row != nullptr ? row->Name() : "", value);
            anchor = BallIcon[b];
        }
    } else if (label == "lives") {
        text = LocalText::BOSS_LIVES();
        anchor = LivesIcon;
    } else if (label == "health") {
        text = LocalText::BOSS_HEALTH();
        anchor = HealthIcon;
    }

    GameObject* panel = DetailPanel->gameObject();
    auto* rect = panel->GetComponent<RectTransform>();
    const auto* anchorRect =
        anchor != nullptr ? anchor->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (anchorRect != nullptr && rect != nullptr) {
        SetText(DetailText, text);
        // The move comes first because KeepInsideParent measures the panel where it stands; it
        // corrects sideways only.
        rect->Position(anchorRect->Position() + DETAIL_OFFSET);
        KeepInsideParent(rect);
    }
    TweenManager::Kill(panel);
    // The fade starts from zero on each press, even when the panel is already visible for another
    // icon.
    DetailPanel->Alpha(0.0f);
    UiTween::Fade(DetailPanel, 1.0f, DETAIL_FADE);
    panel->SetActive(true);
}

void ManualPopupCtrl::HideDetail() {
    if (DetailPanel != nullptr) {
        // Text and position are kept, so a later label without an anchor brings back the last
        // detail.
        DetailPanel->gameObject()->SetActive(false);
    }
}
