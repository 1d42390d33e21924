/*
 * Holds the numbers, icon name and text keys of one talent row. Load fills the fields once from
 * the file, and the const getters then hand them out; the two description getters go through
 * TableDataManager on each call, so they follow a change of language.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/ITableData.h"

/// One talent (entry 1001..1005), bought with gems.
class TalentTableData : public ITableData {
  public:
    void Load(BinaryReader& reader) override;
    int32_t GetEntry() const override { return _entry; }

    int32_t Entry() const { return _entry; }
    /// Sprite name of the talent.
    const std::string& Icon() const { return _icon; }
    int32_t Cost() const { return _cost; }
    int32_t CostMul() const { return _costMul; }
    int32_t Param() const { return _param; }
    int32_t ParamAdd() const { return _paramAdd; }
    int32_t ParamMul() const { return _paramMul; }
    int32_t MaxLevel() const { return _maxLevel; }
    /// Translated through the current language.
    std::string Description() const;
    // The key as stored, not the text; TextFormat::Check uses it to look the text up in each
    // language.
    const std::string& DescriptionKey() const { return _description; }
    /// Translated through the current language.
    std::string MaxDesc() const;
    const std::string& MaxDescKey() const { return _maxDesc; }

  private:
    int32_t _entry = 0;
    std::string _icon;
    int32_t _cost = 0;
    int32_t _costMul = 0;
    int32_t _param = 0;
    int32_t _paramAdd = 0;
    int32_t _paramMul = 0;
    int32_t _maxLevel = 0;
    std::string _description;
    std::string _maxDesc;
};
