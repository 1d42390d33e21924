/*
 * Turns the running damage counters of the profile into three charts that share one row of
 * pillars. Notifications copy the counters into baselines, and Sample() subtracts a baseline, or
 * an older sample, from the current counters before ShowValues() scales the pillars. Only the
 * chart selected by _index is computed. Prev() and Next() change that index and leave the
 * redrawing of the pillars to the next sample.
 */
#include "ui/ChartCtrl.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/AudioManager.h"
#include "core/BallTableData.h"
#include "core/CounterKey.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/Text.h"
#include "rules/World.h"
#include "ui/PillarItemCtrl.h"

namespace {

constexpr Color DOT_SHOWN{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color DOT_HIDDEN{0.5f, 0.5f, 0.5f, 1.0f};

// Damage over seconds, rounded up; a rate beyond 64 bits is held at the largest one.
int64_t Rate(int64_t damage, float seconds) {
    // Rounded up, so 101 damage over 2 seconds shows as 51 and a small positive rate does not drop
    // to 0.
    const double rate = std::ceil(static_cast<float>(damage) / seconds);
    // As a double the largest int64_t becomes 2^63, one more than the type can hold. The test
    // therefore has to be >=, since casting 2^63 itself back would be undefined.
    constexpr double limit = static_cast<double>(std::numeric_limits<int64_t>::max());
    if (rate >= limit) {
        return std::numeric_limits<int64_t>::max();
    }
    if (rate <= -limit) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(rate);
}

}  // namespace

void ChartCtrl::Awake() {
    namespace N = NotificationName;
    NotificationCenter& bus = NotificationCenter::Instance();
    bus.Subscribe(N::NotifySwitchLanguage, this, [this] { SetTitle(); });
    // A level start and a new boss move the same baseline, so the second chart counts from zero
    // again at either.
    bus.Subscribe(N::NotifyStartLevel, this, [this] { _gateStart = GetBallDamages(); });
    bus.Subscribe(N::NotifyCreateBoss, this, [this] { _gateStart = GetBallDamages(); });
    bus.Subscribe(N::NotifyReborn, this, [this] { _totalStart = GetBallDamages(); });
}

void ChartCtrl::OnDestroy() {
    // The callbacks capture this, so they must be gone before the object is.
    NotificationCenter::Instance().Unsubscribe(this);
}

void ChartCtrl::Start() {
    SetTitle();
    for (size_t i = 0; i < KIND_COUNT; ++i) {
        const int32_t kind = World::NORMAL_BALL_ENTRY + static_cast<int32_t>(i);
        PillarItemCtrl* pillar = nullptr;
        // The first pillar is the template itself; the others are built from the prefab under the
        // same parent.
        if (i == 0) {
            pillar = PillarItemTemplate;
        } else if (PillarItemPrefab != nullptr && PillarItemTemplate != nullptr) {
            GameObject* copy =
                Prefabs::Instantiate(*PillarItemPrefab, PillarItemTemplate->gameObject()->Parent());
            pillar = copy->GetComponent<PillarItemCtrl>();
        }
        if (pillar == nullptr) {
            // Stops instead of skipping one, so that _pillars[j] is always the pillar of kind j,
            // which ShowValues() relies on.
            break;
        }
        pillar->gameObject()->Name("Pillar" + std::to_string(kind));
        if (const auto* row = TableDataManager::GetRow<BallTableData>(TableDataSheet::Ball, kind)) {
            pillar->SetColor(row->Color());
        }
        pillar->SetValue(0, 0);
        _pillars.push_back(pillar);
    }
}

void ChartCtrl::FixedUpdate() {
    // The cooldown begins at zero, so the first tick samples at once.
    _samplingCooldown -= GameLoop::FIXED_DELTA;
    if (_samplingCooldown > 0.0f) {
        return;
    }
    _samplingCooldown = DAMAGE_SAMPLING_INTERVAL;
    Sample();
}

void ChartCtrl::Sample() {
    const Damages d = GetBallDamages();
    const float t = GameLoop::FixedTime();
    switch (_index) {
        case CHART_TOTAL:
            for (size_t i = 0; i < KIND_COUNT; ++i) {
                _total[i] = d[i] - _totalStart[i];
            }
            ShowValues(_total);
            break;
        case CHART_GATE:
            for (size_t i = 0; i < KIND_COUNT; ++i) {
                _gate[i] = d[i] - _gateStart[i];
            }
            ShowValues(_gate);
            break;
        case CHART_DPS:
            // The current counters are compared with the oldest sample before they are queued
            // themselves. A full queue of ten thus spans 10 × 0.2 = 2 seconds: 500 more damage in
            // that time shows as 250. Until it fills the window is shorter, and the first sample
            // after a restart shows nothing.
            if (!_damageQueue.empty()) {
                const Damages& o = _damageQueue.front();
                const float seconds = t - _timeQueue.front();
                for (size_t i = 0; i < KIND_COUNT; ++i) {
                    _dps[i] = Rate(d[i] - o[i], seconds);
                }
                ShowValues(_dps);
            }
            _damageQueue.push_back(d);
            _timeQueue.push_back(t);
            // Both queues are pushed and popped together, so their fronts belong to the same
            // sample.
            if (_damageQueue.size() > DAMAGE_SAMPLING_NUMBER) {
                _damageQueue.pop_front();
                _timeQueue.pop_front();
            }
            break;
        default:
            break;
    }
}

void ChartCtrl::ShowValues(const Damages& values) {
    int64_t max = 0;
    for (int64_t value : values) {
        if (value > max) {
            max = value;
        }
    }
    // Runs over the pillars, not the values, because Start() may have made fewer than KIND_COUNT.
    for (size_t j = 0; j < _pillars.size(); ++j) {
        _pillars[j]->SetValue(values[j], max, DAMAGE_SAMPLING_INTERVAL);
    }
}

ChartCtrl::Damages ChartCtrl::GetBallDamages() {
    const auto& counters = GameData::TheProfile().Counters;
    Damages damages{};
    for (size_t i = 0; i < KIND_COUNT; ++i) {
        // Relies on the damage keys being consecutive in kind order. A kind without a counter yet
        // reads as 0.
        auto it = counters.find(CounterKey::NORMAL_BALL_DAMAGE + static_cast<int32_t>(i));
        damages[i] = it == counters.end() ? 0 : it->second;
    }
    return damages;
}

void ChartCtrl::Prev() {
    _index = _index == 0 ? CHART_COUNT - 1 : _index - 1;
    SetTitle();
    AudioManager::Instance().LoadSound(SoundName::UI_Switch);
}

void ChartCtrl::Next() {
    _index = _index == CHART_COUNT - 1 ? 0 : _index + 1;
    SetTitle();
    AudioManager::Instance().LoadSound(SoundName::UI_Switch);
}

void ChartCtrl::SetTitle() {
    if (ChartTitleText != nullptr) {
        switch (_index) {
            case CHART_TOTAL:
                ChartTitleText->Value(LocalText::TOTAL_DAMAGE());
                break;
            case CHART_GATE:
                ChartTitleText->Value(LocalText::DAMAGE_PER_LEVEL());
                break;
            case CHART_DPS:
                ChartTitleText->Value(LocalText::DAMAGE_PER_SECOND());
                break;
            default:
                ChartTitleText->Value("");
                break;
        }
    }
    for (size_t i = 0; i < Dots.size(); ++i) {
        if (Dots[i] != nullptr) {
            Dots[i]->Color(static_cast<int32_t>(i) == _index ? DOT_SHOWN : DOT_HIDDEN);
        }
    }
    // Samples are queued only while this chart is up, so leftovers would stretch the window over
    // the time another chart was shown. A language change calls this too and also restarts the
    // window.
    if (_index == CHART_DPS) {
        _damageQueue.clear();
        _timeQueue.clear();
    }
}
