/*
 * Builds the shop's rows from the profile's launchers and turns button presses into player
 * actions, with their sounds, refusals and popups. Before the first kind is unlocked, brick
 * messages keep a list of standing cells that places the hint finger, and each broken brick counts
 * towards the unlock. After that, buying a ball of one kind opens the next. Rows are found by
 * arithmetic on the kind number, so the order in which Start creates them matters to the later
 * unlocking steps.
 */
#include "ui/LauncherPage.h"

#include <cmath>
#include <cstdlib>

#include "battle/MonoBrick.h"
#include "battle/MonoWorld.h"
#include "core/AssetManager.h"
#include "core/AudioManager.h"
#include "core/BallTableData.h"
#include "core/FeatureMask.h"
#include "core/GameData.h"
#include "core/Launcher.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "core/ObjectName.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/TweenManager.h"
#include "rules/FeatureUnlocks.h"
#include "rules/PlayerActions.h"
#include "rules/World.h"
#include "ui/BallDetailCtrl.h"
#include "ui/BulkBuyCtrl.h"
#include "ui/LauncherItemCtrl.h"
#include "ui/PopupRootCtrl.h"
#include "ui/StandardPopupCtrl.h"
#include "ui/UiEffects.h"

namespace {

// Null for a kind the profile has no record of; callers test it before use.
Launcher* FindLauncher(int32_t entry) {
    auto& launchers = GameData::TheProfile().Launchers;
    auto it = launchers.find(entry);
    return it == launchers.end() ? nullptr : &it->second;
}

void SetShown(Button* button, bool shown) {
    if (button != nullptr) {
        button->gameObject()->SetActive(shown);
    }
}

}  // namespace

// Subscribing here rather than in Start lets bricks created between the two be in the list when
// InitFeatures first places the finger.
void LauncherPage::Awake() {
    auto& bus = NotificationCenter::Instance();
    bus.Subscribe(NotificationName::NotifyCreateBrick, this,
                  [this](const NotifyCreateBrick& brick) { RememberBrick(brick); });
    bus.Subscribe(NotificationName::NotifyDestroyBrick, this,
                  [this](MonoBrick* broken) { CountFirstKindBrick(broken); });
}

void LauncherPage::OnDestroy() {
    NotificationCenter::Instance().Unsubscribe(this);
}

void LauncherPage::RememberBrick(const NotifyCreateBrick& brick) {
    // Once the first kind is open the finger has no more use for the cells, so the list is emptied
    // and stays empty.
    if (GameData::TheProfile().IsFeatureUnlocked(FeatureMask::Ball1)) {
        _cells.clear();
        return;
    }
    _cells.push_back({brick.Col, brick.Row});
    if (Finger != nullptr && Finger->gameObject()->ActiveSelf()) {
        PointFinger();
    }
}

// Drops the broken brick's cell, then either unlocks the first kind and retires the finger or
// moves the finger to another brick. A null brick still counts towards the unlock, but no cell is
// removed for it.
void LauncherPage::CountFirstKindBrick(const MonoBrick* broken) {
    if (GameData::TheProfile().IsFeatureUnlocked(FeatureMask::Ball1)) {
        _cells.clear();
        return;
    }
    if (broken != nullptr) {
        const Vector3 at = broken->gameObject()->Position();
        // Inverts the placement used in PointFinger: a brick at START_X + 3 × BRICK_W gives column
        // 3. Rounding instead of truncating keeps a tiny float error from yielding column 2.
        const auto col = static_cast<int32_t>(std::lround((at.x - MonoWorld::START_X) / MonoWorld::BRICK_W));
        const auto row = static_cast<int32_t>(std::lround((MonoWorld::START_Y - at.y) / MonoWorld::BRICK_H));
        std::erase_if(_cells, [col, row](const Cell& cell) { return cell.col == col && cell.row == row; });
    }
    _clickCount += 1;
    if (FeatureUnlocks::FirstKindOpens(_clickCount)) {
        UnlockFeature(World::NORMAL_BALL_ENTRY);
        if (Finger != nullptr) {
            // The finger's scaling loops without end and sounds at each step, so it is stopped as
            // well as hidden.
            TweenManager::Kill(Finger->gameObject(), false);
            Finger->gameObject()->SetActive(false);
        }
        _cells.clear();
    } else {
        PointFinger();
    }
}

void LauncherPage::PointFinger() {
    // With no cell known the finger stays where it was.
    if (Finger == nullptr || _cells.empty()) {
        return;
    }
    // Twice the distance from the middle, so the two middle columns (3 and 4) rank alike.
    auto fromMiddle = [](const Cell& cell) { return std::abs(2 * cell.col - (World::TOTAL_COL - 1)); };
    const Cell* best = &_cells.front();
    for (const Cell& cell : _cells) {
        // A larger row is lower on the screen and wins outright; the distance from the middle only
        // settles equal rows. With 8 columns, column 3 scores |6 - 7| = 1 and column 0 scores 7,
        // so column 3 wins. On a full tie the earlier cell stays.
        if (cell.row > best->row || (cell.row == best->row && fromMiddle(cell) < fromMiddle(*best))) {
            best = &cell;
        }
    }
    // The picture's top edge a quarter brick above the middle: the drawn fingertip, a little
    // below that edge, rests on the brick's lower half.
    const float x = MonoWorld::START_X + static_cast<float>(best->col) * MonoWorld::BRICK_W;
    const float y = MonoWorld::START_Y - static_cast<float>(best->row) * MonoWorld::BRICK_H;
    Finger->Position({x, y + MonoWorld::BRICK_H * 0.25f, 0.0f});
}

// The first launcher takes the row already in the layout and each later one a copy. Launchers has
// to be walked in kind order without gaps, because InitFeatures and UnlockFeature take row i to be
// kind NORMAL_BALL_ENTRY + i.
void LauncherPage::Start() {
    auto& launchers = GameData::TheProfile().Launchers;
    for (auto& [entry, launcher] : launchers) {
        LauncherItemCtrl* item = nullptr;
        if (_items.empty()) {
            item = LauncherItemTemplate;
        } else if (LauncherItemPrefab != nullptr && LauncherItemTemplate != nullptr) {
            GameObject* parent = LauncherItemTemplate->gameObject()->Parent();
            GameObject* copy = Prefabs::Instantiate(*LauncherItemPrefab, parent);
            copy->Name("Item" + std::to_string(entry));
            item = copy->GetComponent<LauncherItemCtrl>();
        }
        if (item == nullptr) {
            // Stopping, rather than skipping this kind, keeps the rows made so far aligned with
            // their kinds.
            break;
        }
        item->Bulk = Bulk;
        item->Init(launcher);
        Bind(item, entry);
        _items.push_back(item);
    }
    InitFeatures();
}

void LauncherPage::Bind(LauncherItemCtrl* item, int32_t entry) {
    if (item->CreateButton != nullptr) {
        // The selector is read at each press, not when the listener is bound, so one listener
        // serves every amount.
        item->CreateButton->AddListener(
            [this, entry] { CreateBalls(entry, Bulk != nullptr ? Bulk->Most() : 1); });
    }
    if (item->DetailButton != nullptr) {
        item->DetailButton->AddListener([this, entry] { DetailBall(entry); });
    }
    if (item->DeleteButton != nullptr) {
        item->DeleteButton->AddListener([this, entry] { DeleteBall(entry); });
    }
}

void LauncherPage::InitFeatures() {
    const Profile& profile = GameData::TheProfile();
    if (Finger != nullptr) {
        GameObject* finger = Finger->gameObject();
        if (profile.Features == 0) {
            finger->SetActive(true);
            PointFinger();
            TweenManager::Scale(finger, {FINGER_SCALE, FINGER_SCALE, FINGER_SCALE}, FINGER_SECONDS)
                .SetLoops(-1, LoopType::Restart)
                .OnStepComplete([] { AudioManager::Instance().LoadSound(SoundName::Ding); });
        } else {
            finger->SetActive(false);
        }
    }
    // Locked kinds keep their row and detail button; just the buy and remove buttons are hidden.
    for (size_t i = 0; i < _items.size(); ++i) {
        const int32_t entry = World::NORMAL_BALL_ENTRY + static_cast<int32_t>(i);
        const bool unlocked = profile.IsFeatureUnlocked(FeatureUnlocks::BallFeature(entry));
        SetShown(_items[i]->CreateButton, unlocked);
        SetShown(_items[i]->DeleteButton, unlocked);
    }
}

ActionResult LauncherPage::CreateBall(int32_t entry) {
    return CreateBalls(entry, 1);
}

// Hands the purchase to PlayerActions and gives feedback by its result: a click and the next
// kind's unlock, or a tip for the limit or the coins. Other results pass back to the caller
// without a sound or tip.
ActionResult LauncherPage::CreateBalls(int32_t entry, int32_t most) {
    const ActionResult result = PlayerActions::BuyBalls(entry, most);
    switch (result) {
        case ActionResult::Done:
            AudioManager::Instance().LoadSound(SoundName::UI_Click);
            // Requested after every successful purchase; UnlockFeature returns early when Unlock
            // reports nothing new.
            UnlockFeature(entry + 1);
            break;
        case ActionResult::BallLimit:
            GameHelper::ShowRefusal(gameObject(), LocalText::NUMBER_LIMIT_TIPS());
            break;
        case ActionResult::NeedCoin:
            GameHelper::ShowRefusal(gameObject(), LocalText::NEED_MORE_COIN());
            break;
        default:
            break;
    }
    return result;
}

void LauncherPage::DetailBall(int32_t entry) {
    Launcher* launcher = FindLauncher(entry);
    GameObject* form = AssetManager::Instantiate(ObjectName::BallDetailPopup);
    if (launcher == nullptr || form == nullptr) {
        return;
    }
    if (auto* detail = form->GetComponent<BallDetailCtrl>()) {
        detail->Init(*launcher);
    }
    if (PopupRootCtrl* root = PopupRootCtrl::Instance()) {
        root->PushForm(form, false, true, PopupRootCtrl::DEFAULT_ALPHA);
    }
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
}

// Done here means that the question is on screen, not that a ball is gone; the removal happens in
// the confirm handler.
ActionResult LauncherPage::DeleteBall(int32_t entry) {
    Launcher* launcher = FindLauncher(entry);
    if (launcher == nullptr || launcher->Count <= 0) {
        return ActionResult::NothingToRemove;
    }
    const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, entry);
    StandardPopupCtrl* popup = StandardPopupCtrl::Open(
        TableDataManager::GetText(REMOVE_TITLE_KEY),
        TextFormat::Format(TableDataManager::GetText(REMOVE_CONTENT_KEY), row != nullptr ? row->Name() : ""),
        false);
    if (popup == nullptr) {
        return ActionResult::NoScreen;
    }
    // Tested again at the confirm: the ball may have gone meanwhile (a reborn).
    popup->OnConfirm = [entry, popup] {
        if (PlayerActions::RemoveBall(entry) == ActionResult::Done) {
            AudioManager::Instance().LoadSound(SoundName::UI_Click);
        }
        popup->Close();
    };
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    return ActionResult::Done;
}

void LauncherPage::UnlockFeature(int32_t entry) {
    // Unlock's answer guards the rest, so the prompt does not play again for a kind already open.
    if (!FeatureUnlocks::Unlock(FeatureUnlocks::BallFeature(entry))) {
        return;
    }
    const int32_t i = entry - World::NORMAL_BALL_ENTRY;
    // A negative index becomes a huge one in the cast, so this single test covers both ends. It
    // also covers a kind beyond the last row, as when the last kind's purchase asks for entry + 1.
    if (static_cast<size_t>(i) < _items.size()) {
        LauncherItemCtrl* item = _items[static_cast<size_t>(i)];
        SetShown(item->CreateButton, true);
        SetShown(item->DeleteButton, true);
        GameHelper::PlayFeaturePrompt(item->gameObject()->GetComponent<RectTransform>());
    }
}
