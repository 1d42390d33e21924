#pragma once

#include <cstdint>
#include <string>

#include "core/ITableData.h"

/// One step of an achievement series: a counter target and its reward in gems.
class AchievementTableData : public ITableData {
  public:
    void Load(BinaryReader& reader) override;
    int32_t GetEntry() const override { return _entry; }

    int32_t Entry() const { return _entry; }
    const std::string& Id() const { return _id; }
    /// Sprite name of the quest.
    const std::string& Icon() const { return _icon; }
    /// Translated through the current language.
    std::string Description() const;
    const std::string& DescriptionKey() const { return _description; }
    int32_t MaxValue() const { return _maxValue; }
    int32_t Param0() const { return _param0; }
    int32_t Param1() const { return _param1; }
    int32_t Reward() const { return _reward; }
    /// Counter key the steps of this series count.
    int32_t Series() const { return _series; }
    /// True when the target is shown in short number form.
    bool Short() const { return _short; }

  private:
    int32_t _entry = 0;
    std::string _id;
    std::string _icon;
    std::string _description;
    int32_t _maxValue = 0;
    int32_t _param0 = 0;
    int32_t _param1 = 0;
    int32_t _reward = 0;
    int32_t _series = 0;
    bool _short = false;
};
