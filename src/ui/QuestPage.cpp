/*
 * Builds one row per achievement series and keeps it in step with the profile. Start groups the
 * table by series, finds the current step of each and binds a row whose button calls GetReward.
 * After that _step is the page's own record and moves only when a claim succeeds, while
 * FixedUpdate pushes the counters into the rows. The maps are keyed by series, and _order keeps
 * the page order that their sorting would lose.
 */
#include "ui/QuestPage.h"

#include <string>

#include "core/AchievementTableData.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TextFormat.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "rules/PlayerActions.h"
#include "ui/AchieveItemCtrl.h"
#include "ui/UiEffects.h"

namespace {

// A series the profile has not counted yet reads as 0, and the lookup adds no entry to the
// profile.
int64_t CounterOf(int32_t series) {
    const auto& counters = GameData::TheProfile().Counters;
    auto it = counters.find(series);
    return it == counters.end() ? 0 : it->second;
}

}  // namespace

void QuestPage::Awake() {
    NotificationCenter::Instance().Subscribe(NotificationName::NotifySwitchLanguage, this, [this] {
        for (const auto& [series, item] : _items) {
            item->SetText();
        }
    });
}

void QuestPage::OnDestroy() {
    NotificationCenter::Instance().Unsubscribe(this);
}

void QuestPage::Start() {
    for (const auto* row : TableDataManager::GetRows<AchievementTableData>(TableDataSheet::Achievement)) {
        // An existing series keeps its list, and only a new one joins _order: table rows of series
        // 5, 2, 5 give the order 5, 2 and two steps under 5.
        auto [it, added] = _dict.try_emplace(row->Series());
        if (added) {
            _order.push_back(row->Series());
        }
        it->second.push_back(row);
    }
    for (int32_t series : _order) {
        _step[series] = GetSeriesStep(series, _dict[series]);
    }
    for (int32_t series : _order) {
        AchieveItemCtrl* item = nullptr;
        // The first series takes over the row already in the layout; each later one gets a copy
        // under the same parent.
        if (_items.empty()) {
            item = AchieveItemTemplate;
        } else if (AchieveItemPrefab != nullptr && AchieveItemTemplate != nullptr) {
            GameObject* copy =
                Prefabs::Instantiate(*AchieveItemPrefab, AchieveItemTemplate->gameObject()->Parent());
            item = copy->GetComponent<AchieveItemCtrl>();
        }
        if (item == nullptr) {
            // Without a widget the remaining series get no row; Item returns null for them and its
            // callers check for that.
            break;
        }
        item->gameObject()->Name("Series" + std::to_string(series));
        item->SetData(_dict[series], _step[series]);
        item->SetValue(CounterOf(series));
        if (item->AchieveButton != nullptr) {
            // The series is captured by value, as the loop variable is gone by the time of a tap.
            item->AchieveButton->AddListener([this, series] { GetReward(series); });
        }
        _items[series] = item;
    }
}

void QuestPage::FixedUpdate() {
    // Counters that belong to no row are skipped.
    for (const auto& [key, value] : GameData::TheProfile().Counters) {
        if (AchieveItemCtrl* item = Item(key)) {
            item->SetValue(value);
        }
    }
}

size_t QuestPage::GetSeriesStep(int32_t, const Steps& steps) {
    // A collected step stays collected when its counter falls back (the level after a reborn):
    // the row moves past it whatever the counter says, so no step pays twice.
    for (size_t i = 0; i < steps.size(); ++i) {
        // Stops at the first gap: received, received, open gives 2, even if a later step were
        // marked received.
        if (!GameData::TheProfile().GetAchieve(steps[i]->Entry()).Received) {
            return i;
        }
    }
    return steps.size();
}

void QuestPage::GetReward(int32_t series) {
    auto steps = _dict.find(series);
    if (steps == _dict.end()) {
        return;
    }
    const int64_t value = CounterOf(series);
    const size_t step = _step[series];
    // Past the last step the whole series is collected, and the tap does nothing.
    if (step >= steps->second.size()) {
        return;
    }
    const AchievementTableData& data = *steps->second[step];
    // ClaimQuestStep decides whether the step pays. On any refusal _step stays put, so the same
    // step is tried again at the next tap.
    if (PlayerActions::ClaimQuestStep(data) != ActionResult::Done) {
        GameHelper::ShowFloatingTip(gameObject(),
                                    TextFormat::Format(LocalText::ACHIEVE_GET_GEMS(), data.Reward()));
        AudioManager::Instance().LoadSound(SoundName::UI_Click);
        return;
    }
    _step[series] = step + 1;
    if (AchieveItemCtrl* item = Item(series)) {
        // Shows the following step at once; step + 1 may equal the number of steps, which is how
        // SetData is told that all are collected.
        item->SetData(steps->second, step + 1);
        item->SetValue(value);
    }
}

AchieveItemCtrl* QuestPage::Item(int32_t series) const {
    auto it = _items.find(series);
    return it == _items.end() ? nullptr : it->second;
}
