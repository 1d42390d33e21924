#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "rules/World.h"

class Image;
class PillarItemCtrl;
class Text;
struct Prefab;

/// The damage chart beside the field: one pillar per ball kind, paging through the damage
/// since the last rebirth, the damage of this level or boss fight, and the damage per second.
/// It reads the profile's per-kind damage counters every 0.2 s and shows the differences.
class ChartCtrl : public Component {
  public:
    static constexpr int32_t CHART_TOTAL = 0;
    static constexpr int32_t CHART_GATE = 1;
    static constexpr int32_t CHART_DPS = 2;
    static constexpr int32_t CHART_COUNT = 3;
    /// Samples kept for the per-second chart.
    static constexpr size_t DAMAGE_SAMPLING_NUMBER = 10;
    static constexpr float DAMAGE_SAMPLING_INTERVAL = 0.2f;
    static constexpr size_t KIND_COUNT = World::BALL_ENTRY_COUNT;

    using Damages = std::array<int64_t, KIND_COUNT>;

    /// The widgets of the panel (observed; the panel's object tree owns them): the title, one
    /// page dot per chart, and the first pillar, also the template of the others.
    Text* ChartTitleText = nullptr;
    std::array<Image*, CHART_COUNT> Dots{};
    PillarItemCtrl* PillarItemTemplate = nullptr;
    /// The template the first pillar was built from.
    const Prefab* PillarItemPrefab = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    /// Samples the counters every 0.2 s and redraws the pillars.
    void FixedUpdate() override;

    /// The damage counters of the six ball kinds, in kind order.
    static Damages GetBallDamages();
    void Prev();
    void Next();
    /// The title and dots of the chart shown; showing the per-second chart restarts its window.
    void SetTitle();

    int32_t Index() const { return _index; }
    /// The pillars in kind order (observed).
    const std::vector<PillarItemCtrl*>& Pillars() const { return _pillars; }

  private:
    void Sample();
    /// Every pillar against the largest value (and 0), tweened over one sampling period.
    void ShowValues(const Damages& values);

    std::vector<PillarItemCtrl*> _pillars;
    int32_t _index = CHART_TOTAL;
    float _samplingCooldown = 0.0f;
    Damages _totalStart{};
    Damages _total{};
    Damages _gateStart{};
    Damages _gate{};
    std::deque<Damages> _damageQueue;
    std::deque<float> _timeQueue;
    Damages _dps{};
};
