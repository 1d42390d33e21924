#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdsService.h"
#include "platform/Component.h"
#include "ui/IncomeMeter.h"

class AchievementTableData;
class BulkBuyCtrl;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class UpgradePage;

/// The battle screen's head-up display: coins, gold, level and balls; the five page tabs and
/// the features that open with the levels; the offline earnings at the start; the counters'
/// explanations; the options popup; the rewarded video that pays coins. It makes the popup root
/// and drives the upgrade page on every physics tick.
class BattlePage : public Component {
  public:
    static constexpr size_t PAGE_COUNT = 5;
    static constexpr const char* COUNT_TEXT = "{0} / {1}";
    /// Where the explanation panel hangs below its counter, in world units.
    static constexpr float FIELD_DETAIL_DROP = 1.8f;
    static constexpr float FIELD_DETAIL_FADE = 0.35f;
    /// The request number of the video the screen asks for.
    static constexpr int32_t VIDEO_REQUEST = 1;
    /// Ticks between two looks at the quests for a waiting reward.
    static constexpr int32_t QUEST_LOOK_TICKS = 25;
    /// Seconds the coin counter takes to roll to a new balance.
    static constexpr float COIN_ROLL_SECONDS = 0.3f;
    static constexpr const char* INCOME_KEY = "sk_income_per_second";

    /// The widgets of the screen (observed; the screen's object tree owns them). Pages: ball
    /// shop, upgrades, talents and reborn, evolution, quests; Buttons are their tabs, each with a
    /// text label among its children.
    std::array<GameObject*, PAGE_COUNT> Pages{};
    std::array<Button*, PAGE_COUNT> Buttons{};
    RectTransform* Chart = nullptr;
    Text* LevelText = nullptr;
    Text* CountText = nullptr;
    Image* CoinIcon = nullptr;
    Text* CoinText = nullptr;
    /// Coins per second that damage paid lately, under the coin counter.
    Text* IncomeText = nullptr;
    Image* GoldIcon = nullptr;
    Text* GoldText = nullptr;
    Button* AdsButton = nullptr;
    UpgradePage* TheUpgradePage = nullptr;
    /// The ×1 / ×10 / Max selector of the shop and the upgrade page, shown with them.
    BulkBuyCtrl* Bulk = nullptr;
    /// The upgrade tab's dot: lit when an upgrade became affordable since the page was last seen.
    Image* UpgradePrompt = nullptr;
    /// The quest tab's dot: lit while a quest reward waits to be collected.
    Image* QuestPrompt = nullptr;
    RectTransform* FieldDetail = nullptr;
    Text* FieldDetailText = nullptr;
    /// The notice that stays up while progress cannot be saved, with its "Text".
    RectTransform* SaveNotice = nullptr;
    Text* SaveNoticeText = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void FixedUpdate() override;

    void SetText();
    void SetLevel();
    void SetCount();
    /// Shows page index and greys the tabs of the others; the page already shown stays silent.
    void SwitchPage(size_t index);
    /// Marks a tab as the shown page's or another's. The plate takes the rules' tint; the label of
    /// another page's tab stays light, since dark grey on a dark grey plate cannot be read.
    static void StyleTab(Button* button, bool selected);
    void ShowConfig();
    void InitFeatures();
    /// Unlocks the feature that opens at level, once, with a prompt, and saves.
    void UnlockFeature(int32_t level);
    /// Shows the explanation of "Coin", "Gold", "Count" or "Level" below its counter.
    void ShowFieldDetail(const std::string& label);
    void HideFieldDetail();
    /// Keeps the explanation panel inside the canvas width.
    void LimitFieldDetail();
    /// Shows the save notice, with the reason, while saving fails; hides it once a save succeeds.
    void ShowSaveHealth();
    void ShowVideo();
    void WatchVideo();
    void AdFinished(ShowResult result);
    /// Coins a finished video pays at the current level.
    int64_t AdReward() const;

    /// The balance the coin counter shows now, on its way to the profile's.
    int64_t ShownCoin() const { return _shownCoin; }

  private:
    void OfferOfflineCoins();
    /// Tells the player a fight the last session left running was ended and its gold given back.
    void TellFightRefund();
    void FlyCoins();
    /// Moves the coin counter one tick along its roll to the balance.
    void RollCoin();
    void SetIncome();
    /// The two tab dots, once a tick.
    void ShowPrompts();
    /// Whether a quest step is reached whose reward is not collected.
    bool QuestRewardWaiting() const;

    IncomeMeter _income;
    int64_t _incomeShown = -1;
    /// The kind of save failure the notice was written for; -1 when none is.
    int32_t _noticeShown = -1;
    int64_t _shownCoin = 0;
    int64_t _rollFrom = 0;
    int64_t _rollTo = 0;
    int32_t _rollTicks = 0;
    /// The upgrades (GameData::UpgradePrompt() bits) affordable when the upgrade page was last seen.
    int32_t _seenUpgrades = 0;
    int32_t _questLookTicks = 0;
    bool _questWaiting = false;
    std::vector<const AchievementTableData*> _questSteps;
};
