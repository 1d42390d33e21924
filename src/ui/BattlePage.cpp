/*
 * Runs the main battle screen: the counters at the top, the tabs with their pages, the prompts and
 * the popups opened from here. Awake subscribes to events that change texts or unlock tabs, and
 * Start sets up the popup root, the first page and any news from the last session. FixedUpdate
 * polls what changes often, such as coins, income, the video button and the save state. Texts
 * written on a change remember their last value, and SetText resets that memory when the language
 * changes.
 */
#include "ui/BattlePage.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

#include "core/AchievementTableData.h"
#include "core/AssetAddress.h"
#include "core/AssetManager.h"
#include "core/AudioManager.h"
#include "core/CC.h"
#include "core/FeatureMask.h"
#include "core/GameConstant.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/ObjectName.h"
#include "core/SaveArchive.h"
#include "core/SoundName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UiTween.h"
#include "rules/FeatureUnlocks.h"
#include "rules/Payouts.h"
#include "rules/World.h"
#include "ui/BulkBuyCtrl.h"
#include "ui/PopupRootCtrl.h"
#include "ui/RewardedAdsHelper.h"
#include "ui/StandardPopupCtrl.h"
#include "ui/UiEffects.h"
#include "ui/UpgradePage.h"
#include "util/GameHelper.h"

namespace {

/// The tab each feature that opens with a level shows; the chart has none.
struct FeatureTab {
    int32_t feature;
    size_t tab;
};

// The tab numbers index both Buttons and Pages. InitFeatures spells out the same pairs, so a
// change here has to be made there too. Tab 0 is missing because it needs no unlock.
constexpr FeatureTab FEATURE_TABS[] = {
    {FeatureMask::Upgrade, 1},
    {FeatureMask::Talent, 2},
    {FeatureMask::Evolution, 3},
    {FeatureMask::Quest, 4},
};

constexpr const char* TAB_SPRITE = "Tab";
constexpr const char* TAB_SELECTED_SPRITE = "TabActive";

/// The tab labels in page order.
std::string (*const TAB_LABELS[BattlePage::PAGE_COUNT])() = {
    LocalText::LAUNCH, LocalText::UPGRADE, LocalText::REBORN, LocalText::EVOLUTE, LocalText::ACHIEVEMENT,
};

// The result is null for a missing button as well as for one without a text, so callers make a
// single check.
Text* TabLabel(const Button* button) {
    return button != nullptr ? button->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
}

void SetShown(const Component* widget, bool shown) {
    if (widget != nullptr) {
        widget->gameObject()->SetActive(shown);
    }
}

RectTransform* RectOf(const Component* widget) {
    return widget != nullptr ? widget->gameObject()->GetComponent<RectTransform>() : nullptr;
}

/// The income label for a rate of coins a second, in the current language.
std::string IncomeLine(int64_t rate) {
    return TextFormat::Format(TableDataManager::GetText(BattlePage::INCOME_KEY),
                              GameHelper::ShortNumber(rate));
}

}  // namespace

// The callbacks capture this, and the page is also given as their owner so that OnDestroy can
// remove them by it.
void BattlePage::Awake() {
    namespace N = NotificationName;
    NotificationCenter& bus = NotificationCenter::Instance();
    bus.Subscribe(N::NotifySwitchLanguage, this, [this] { SetText(); });
    bus.Subscribe(N::NotifyStartLevel, this, [this] {
        SetLevel();
        UnlockFeature(GameData::TheProfile().Level);
    });
    bus.Subscribe(N::NotifyCreateBall, this, [this] { SetCount(); });
    bus.Subscribe(N::NotifyDestroyBall, this, [this] { SetCount(); });
    bus.Subscribe(N::NotifyReborn, this, [this] {
        // The field starts over with no balls: the old run's pay is not this one's income.
        _income.Restart();
        SetIncome();
        SetCount();
    });
    // The count text shows the maximum as well, so a change in this talent matters even though no
    // ball was created or destroyed.
    bus.Subscribe(N::NotifyTalent, this, [this](int32_t talent) {
        if (talent == World::TALENT_BALLS) {
            SetCount();
        }
    });
}

void BattlePage::OnDestroy() {
    // Without this the bus would go on calling callbacks that point to a destroyed page.
    NotificationCenter::Instance().Unsubscribe(this);
}

// The popup root comes first because the offers further down open popups. It is placed beside the
// page, as the last child of the same parent, and stays inactive until it is needed.
void BattlePage::Start() {
    GameObject* parent = gameObject()->Parent();
    if (GameObject* root = AssetManager::Instantiate(ObjectName::PopupRoot)) {
        root->SetParent(parent, false);
        root->SetAsLastSibling();
        root->SetActive(false);
    }
    // Starting all three at the saved balance keeps the counter from rolling up from zero when the
    // page opens.
    _shownCoin = _rollFrom = _rollTo = GameData::TheProfile().Coin;
    _questSteps = TableDataManager::GetRows<AchievementTableData>(TableDataSheet::Achievement);
    SetText();
    SwitchPage(0);
    if (TheUpgradePage != nullptr) {
        TheUpgradePage->Init();
    }
    if (GameData::OfflineCoin() > 0) {
        OfferOfflineCoins();
    }
    if (GameData::FightRefund() > 0) {
        TellFightRefund();
    }
    // Shows the tabs from the saved unlocks without a prompt; only UnlockFeature announces one.
    InitFeatures();
}

// The coins are paid in OnConfirm and not when the popup opens. Hence the last argument is true,
// where TellFightRefund passes false to leave the close button in place.
void BattlePage::OfferOfflineCoins() {
    StandardPopupCtrl* popup = StandardPopupCtrl::Open(
        LocalText::OFFLINE_TITLE(),
        TextFormat::Format(LocalText::OFFLINE_CONTENT(), GameHelper::ShortNumber(GameData::OfflineCoin())),
        true);
    if (popup == nullptr) {
        return;
    }
    popup->OnConfirm = [this, popup] {
        Payouts::CollectOfflineCoin();
        FlyCoins();
        popup->Close();
    };
}

void BattlePage::TellFightRefund() {
    // The gold is back already; the popup only tells, so its close button may stay.
    StandardPopupCtrl* popup =
        StandardPopupCtrl::Open(LocalText::FIGHT_REFUND_TITLE(),
                                TextFormat::Format(LocalText::FIGHT_REFUND_CONTENT(),
                                                   GameHelper::ShortNumber(GameData::FightRefund())),
                                false);
    // Cleared only after the amount has gone into the text, and cleared even when no popup could
    // be opened, so the same refund is told at most once.
    GameData::FightRefund() = 0;
    if (popup != nullptr) {
        popup->OnConfirm = [popup] { popup->Close(); };
    }
}

// Callers pay through Payouts first, then start this flight from the origin to the coin icon.
// Without an icon the flight also ends at the origin.
void BattlePage::FlyCoins() {
    const Vector3 end = CoinIcon != nullptr ? CoinIcon->Rect()->Position() : Vector3();
    GameHelper::AbsorbingCoins(Vector3(), end, static_cast<int32_t>(GameConstant::ADS_COIN));
}

// The order matters within a tick: the roll advances before the coin text is written, and the
// income is sampled before its label is refreshed.
void BattlePage::FixedUpdate() {
    const Profile& profile = GameData::TheProfile();
    RollCoin();
    if (CoinText != nullptr) {
        CoinText->Number(_shownCoin, GameHelper::ShortNumber);
    }
    _income.Sample(GameData::DamageCoin());
    SetIncome();
    if (GoldText != nullptr) {
        GoldText->Number(profile.Gold, GameHelper::ShortNumber);
    }
    if (AdsButton != nullptr) {
        GameObject* ads = AdsButton->gameObject();
        // The prompt plays only on the step from hidden to shown. Without the ActiveSelf check it
        // would start again on every tick while a video is on offer.
        if (!FeatureUnlocks::VideoOffered(AdsService::Instance().IsReady(RewardedAdsHelper::placementId))) {
            ads->SetActive(false);
        } else if (!ads->ActiveSelf()) {
            ads->SetActive(true);
            GameHelper::PlayFeaturePrompt(RectOf(AdsButton));
        }
    }
    if (TheUpgradePage != nullptr) {
        TheUpgradePage->Tick();
    }
    ShowPrompts();
    ShowSaveHealth();
}

// Both values are bit sets. If 0110 is affordable and 0011 was seen, the seen set shrinks to 0010,
// and the remaining 0100 turns the prompt on. When 0010 later becomes unaffordable it leaves the
// seen set and can prompt again.
void BattlePage::ShowPrompts() {
    const int32_t affordable = GameData::UpgradePrompt();
    // One that went out of reach is forgotten, so its coming back in reach is news again.
    _seenUpgrades &= affordable;
    // While the upgrade page is open the player sees every offer, so new ones count as seen at
    // once.
    if (Pages[1] != nullptr && Pages[1]->ActiveSelf()) {
        _seenUpgrades = affordable;
    }
    SetShown(UpgradePrompt, (affordable & ~_seenUpgrades) != 0);
    // The search walks all quest steps, so it runs once in QUEST_LOOK_TICKS and its answer is kept
    // between runs. The line below still checks the page on each tick, so opening the quests hides
    // the prompt without waiting for the next search.
    if (--_questLookTicks <= 0) {
        _questLookTicks = QUEST_LOOK_TICKS;
        _questWaiting = QuestRewardWaiting();
    }
    SetShown(QuestPrompt, _questWaiting && Pages[4] != nullptr && !Pages[4]->ActiveSelf());
}

// A step is waiting when its series counter has reached Param0 and it has not been received. A
// missing achievement record counts as not received, but a missing counter means there is no
// progress to reward.
bool BattlePage::QuestRewardWaiting() const {
    const Profile& profile = GameData::TheProfile();
    for (const AchievementTableData* step : _questSteps) {
        auto counter = profile.Counters.find(step->Series());
        auto achieve = profile.Achievements.find(step->Entry());
        const bool received = achieve != profile.Achievements.end() && achieve->second.Received;
        if (!received && counter != profile.Counters.end() && counter->second >= step->Param0()) {
            return true;
        }
    }
    return false;
}

// Setting _noticeShown back to -1 once saving works again makes the next failure write its text,
// even if it is of the same kind as before.
void BattlePage::ShowSaveHealth() {
    const GameHelper::SaveHealth& health = GameHelper::Health();
    SetShown(SaveNotice, health.failing);
    if (!health.failing || SaveNoticeText == nullptr) {
        _noticeShown = -1;
        return;
    }
    // Written once per kind of failure (and language), not on every tick it lasts.
    if (_noticeShown == static_cast<int32_t>(health.kind)) {
        return;
    }
    _noticeShown = static_cast<int32_t>(health.kind);
    std::string reason;
    switch (health.kind) {
        case StoreError::Kind::ReadOnly:
            reason = LocalText::SAVE_READ_ONLY();
            break;
        case StoreError::Kind::Locked:
            reason = LocalText::SAVE_LOCKED();
            break;
        case StoreError::Kind::Full:
            reason = LocalText::SAVE_DISK_FULL();
            break;
        case StoreError::Kind::Damaged:
        case StoreError::Kind::Other:
            reason = LocalText::SAVE_UNREACHABLE();
            break;
    }
    SaveNoticeText->Value(LocalText::SAVE_FAILED() + " " + reason);
}

// Moves the shown coins towards the balance in a straight line over COIN_ROLL_SECONDS. From 1000
// to 1600, a quarter of the way shows 1150. If the balance then becomes 2000, the next roll starts
// at 1150. Spending works the same way with a negative span.
void BattlePage::RollCoin() {
    const int64_t coin = GameData::TheProfile().Coin;
    // A new balance starts a new roll from what is shown, so the counter never jumps back.
    if (coin != _rollTo) {
        _rollFrom = _shownCoin;
        _rollTo = coin;
        _rollTicks = 0;
    }
    if (_shownCoin == _rollTo) {
        return;
    }
    _rollTicks += 1;
    const double t = std::min(1.0, _rollTicks * double{GameLoop::FIXED_DELTA} / COIN_ROLL_SECONDS);
    // The subtraction is done in floating point because the difference of two int64 values can
    // overflow.
    const long double span = static_cast<long double>(_rollTo) - static_cast<long double>(_rollFrom);
    // The last step takes the target itself, so rounding cannot leave the counter a few coins off
    // and the roll does end.
    _shownCoin = t >= 1.0 ? _rollTo : _rollFrom + static_cast<int64_t>(span * t);
}

void BattlePage::SetIncome() {
    const int64_t rate = _income.PerSecond();
    // This runs on every tick, so an unchanged rate is dropped before any text is formatted.
    if (IncomeText == nullptr || rate == _incomeShown) {
        return;
    }
    _incomeShown = rate;
    IncomeText->Number(rate, IncomeLine);
}

void BattlePage::SetText() {
    // A rate of -1 and a kind of -1 stand for nothing written yet. They must be reset before
    // SetIncome, or an unchanged rate would keep the old language. The save notice follows on the
    // next tick.
    _incomeShown = -1;
    _noticeShown = -1;
    SetIncome();
    SetLevel();
    SetCount();
    if (Bulk != nullptr) {
        Bulk->SetText();
    }
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        if (Text* label = TabLabel(Buttons[i])) {
            label->Value(TAB_LABELS[i]());
        }
    }
}

void BattlePage::SetLevel() {
    if (LevelText != nullptr) {
        LevelText->Value(TextFormat::Format(LocalText::LEVEL_N(), GameData::TheProfile().Level));
    }
}

void BattlePage::SetCount() {
    if (CountText != nullptr) {
        CountText->Value(fmt::format(COUNT_TEXT, GameData::TheProfile().BallCount(), World::BallMaxCount()));
    }
}

void BattlePage::StyleTab(Button* button, bool selected) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->gameObject()->GetComponent<Image>()) {
        image->Color(selected ? Colors::White : CC::DARK_GRAY);
        const char* name = selected ? TAB_SELECTED_SPRITE : TAB_SPRITE;
        // If the sheet lacks the sprite the tab keeps its present picture, and the colours alone
        // mark the selection.
        if (const Sprite* sprite = SpriteSheet::GetSprite(AssetAddress::AllSheet, name)) {
            image->Sprite(sprite);
        }
    }
    if (Text* label = TabLabel(button)) {
        label->Color(selected ? Colors::White : CC::TAB_IDLE_LABEL);
    }
}

// Only pages whose state differs from the wanted one are touched, so pressing the tab that is
// already open neither restyles it nor plays the sound. Missing pages are passed over.
void BattlePage::SwitchPage(size_t index) {
    assert(index < PAGE_COUNT);
    // The amount selector serves the two pages that buy with coins.
    SetShown(Bulk, index <= 1);
    // Does at once what ShowPrompts would do on the next tick, so the prompt does not linger over
    // the opened page.
    if (index == 1) {
        _seenUpgrades = GameData::UpgradePrompt();
        SetShown(UpgradePrompt, false);
    }
    for (size_t i = 0; i < PAGE_COUNT; ++i) {
        GameObject* page = Pages[i];
        if (page == nullptr) {
            continue;
        }
        if (i == index && !page->ActiveSelf()) {
            page->SetActive(true);
            StyleTab(Buttons[i], true);
            AudioManager::Instance().LoadSound(SoundName::UI_Switch);
        } else if (i != index && page->ActiveSelf()) {
            page->SetActive(false);
            StyleTab(Buttons[i], false);
        }
    }
}

void BattlePage::ShowConfig() {
    GameObject* form = AssetManager::Instantiate(ObjectName::ConfigurationPopup);
    if (form == nullptr) {
        return;
    }
    if (PopupRootCtrl* root = PopupRootCtrl::Instance()) {
        root->PushForm(form, false, true, PopupRootCtrl::DEFAULT_ALPHA);
    }
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
}

void BattlePage::InitFeatures() {
    const Profile& profile = GameData::TheProfile();
    SetShown(Chart, profile.IsFeatureUnlocked(FeatureMask::Chart));
    SetShown(Buttons[0], true);
    SetShown(Buttons[1], profile.IsFeatureUnlocked(FeatureMask::Upgrade));
    SetShown(Buttons[2], profile.IsFeatureUnlocked(FeatureMask::Talent));
    SetShown(Buttons[3], profile.IsFeatureUnlocked(FeatureMask::Evolution));
    SetShown(Buttons[4], profile.IsFeatureUnlocked(FeatureMask::Quest));
}

// Goes on only when Unlock reports success, so a level that brings nothing new causes no prompt.
// The chart has no tab and is therefore handled apart from the table.
void BattlePage::UnlockFeature(int32_t level) {
    const int32_t feature = FeatureUnlocks::LevelFeature(level);
    if (!FeatureUnlocks::Unlock(feature)) {
        return;
    }
    RectTransform* target = feature == FeatureMask::Chart ? Chart : nullptr;
    for (const FeatureTab& shown : FEATURE_TABS) {
        if (shown.feature == feature) {
            target = RectOf(Buttons[shown.tab]);
        }
    }
    if (target != nullptr) {
        // The target is made visible first, because the prompt is meant to point at something the
        // player can see.
        target->gameObject()->SetActive(true);
        GameHelper::PlayFeaturePrompt(target);
    }
}

void BattlePage::ShowFieldDetail(const std::string& label) {
    if (FieldDetail == nullptr) {
        return;
    }
    struct Detail {
        const char* label;
        std::string (*text)();
        const Component* anchor;
    };
    // Built on each call because the anchors are widgets of this page; the texts are kept as
    // functions so that only the chosen one is fetched, in the current language.
    const Detail details[] = {
        {"Coin", LocalText::COIN_DETAIL, CoinIcon},
        {"Gold", LocalText::GOLD_DETAIL, GoldIcon},
        {"Count", LocalText::COUNT_DETAIL, CountText},
        {"Level", LocalText::LEVEL_DETAIL, LevelText},
    };
    for (const Detail& detail : details) {
        RectTransform* anchor = RectOf(detail.anchor);
        if (label == detail.label && anchor != nullptr) {
            if (FieldDetailText != nullptr) {
                FieldDetailText->Value(detail.text());
            }
            // The y axis points up, so the negative offset places the panel below the widget it
            // explains.
            FieldDetail->Position(anchor->Position() + Vector3(0.0f, -FIELD_DETAIL_DROP, 0.0f));
        }
    }
    // The limit has to come after the move, since it corrects the position just set.
    LimitFieldDetail();
    if (auto* group = FieldDetail->gameObject()->GetComponent<CanvasGroup>()) {
        group->Alpha(0.0f);
        UiTween::Fade(group, 1.0f, FIELD_DETAIL_FADE);
    }
    FieldDetail->gameObject()->SetActive(true);
}

void BattlePage::HideFieldDetail() {
    if (FieldDetail != nullptr) {
        FieldDetail->gameObject()->SetActive(false);
    }
}

// Keeps the panel within the root's width, with x measured from the centre. For a root 1000 wide
// and a panel 300 wide, an x of 420 would reach 570, so it is pulled back to 500 - 150 = 350; on
// the left, -420 becomes -350. The y position is not changed.
void BattlePage::LimitFieldDetail() {
    auto* root = gameObject()->Root()->GetComponent<RectTransform>();
    if (FieldDetail == nullptr || root == nullptr) {
        return;
    }
    Vector2 position = FieldDetail->AnchoredPosition();
    const float half = FieldDetail->Size().x / 2.0f;
    const float halfRoot = root->Size().x / 2.0f;
    if (position.x + half > halfRoot) {
        position.x = halfRoot - half;
    } else if (position.x - half < -halfRoot) {
        position.x = half - halfRoot;
    }
    FieldDetail->AnchoredPosition(position);
}

void BattlePage::ShowVideo() {
    StandardPopupCtrl* popup = StandardPopupCtrl::Open(
        LocalText::ADS_TITLE(),
        TextFormat::Format(LocalText::ADS_CONTENT(), GameHelper::ShortNumber(AdReward())), false);
    if (popup != nullptr) {
        // Confirming only asks for the video. The reward waits for the result that reaches
        // AdFinished, which can come after this popup has closed.
        popup->OnConfirm = [this, popup] {
            WatchVideo();
            popup->Close();
        };
    }
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
}

void BattlePage::WatchVideo() {
    if (RewardedAdsHelper* ads = RewardedAdsHelper::Instance()) {
        ads->ShowRewardedAds(VIDEO_REQUEST, [this](ShowResult result) { AdFinished(result); });
    }
}

// Finished is the only result that pays; the other two are just logged. The payment comes before
// the coin flight, so the balance does not depend on the animation.
void BattlePage::AdFinished(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            spdlog::error("Video failed to show");
            break;
        case ShowResult::Skipped:
            spdlog::warn("Video was skipped - Do NOT reward the player");
            break;
        case ShowResult::Finished:
            Payouts::PayVideo();
            FlyCoins();
            break;
    }
}

int64_t BattlePage::AdReward() const {
    return Payouts::VideoReward();
}
