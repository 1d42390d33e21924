#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class AchieveItemCtrl;
class AchievementTableData;
struct Prefab;

/// The quest page: one row per achievement series (the series is the key of the profile
/// counter it tracks), in the order the series first appear in the table. A row shows the
/// series' current step; a tap collects a reached step's gems, one step per tap.
class QuestPage : public Component {
  public:
    using Steps = std::vector<const AchievementTableData*>;

    /// The row of the first series, placed by the layout (observed).
    AchieveItemCtrl* AchieveItemTemplate = nullptr;
    /// The template the first row was built from; the other rows are built from it under the
    /// same parent.
    const Prefab* AchieveItemPrefab = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    /// The rows follow the counters.
    void FixedUpdate() override;

    /// The first step of the series not yet collected, reached or not (a collected step stays
    /// behind the row when its counter falls back); the number of steps when all are collected.
    static size_t GetSeriesStep(int32_t series, const Steps& steps);
    /// A tap on the row of series: collects its current step when reached, else tells its reward.
    void GetReward(int32_t series);

    /// The series in page order and the row of a series, or null (observed).
    const std::vector<int32_t>& Series() const { return _order; }
    AchieveItemCtrl* Item(int32_t series) const;

  private:
    std::vector<int32_t> _order;
    std::map<int32_t, Steps> _dict;
    std::map<int32_t, size_t> _step;
    std::map<int32_t, AchieveItemCtrl*> _items;
};
