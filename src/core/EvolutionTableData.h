#pragma once

#include <cstdint>
#include <string>

#include "core/ITableData.h"

/// One node of the evolution tree (entry 1001..1024), bought with medals.
class EvolutionTableData : public ITableData {
  public:
    void Load(BinaryReader& reader) override;
    int32_t GetEntry() const override { return _entry; }

    int32_t Entry() const { return _entry; }
    int32_t Column() const { return _column; }
    int32_t Row() const { return _row; }
    /// Entry that must be evolved first, 0 for none.
    int32_t Need() const { return _need; }
    /// Medals to evolve.
    int32_t Cost() const { return _cost; }
    int32_t Param0() const { return _param0; }
    int32_t Param1() const { return _param1; }
    /// Stored name, not translated.
    const std::string& Name() const { return _name; }
    /// Translated through the current language.
    std::string Description() const;
    const std::string& DescriptionKey() const { return _description; }

  private:
    int32_t _entry = 0;
    int32_t _column = 0;
    int32_t _row = 0;
    int32_t _need = 0;
    int32_t _cost = 0;
    int32_t _param0 = 0;
    int32_t _param1 = 0;
    std::string _name;
    std::string _description;
};
