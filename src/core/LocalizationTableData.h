/*
 * Holds one row of the text table, filled by a single Load() and from then on read through const
 * accessors.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/ITableData.h"

/// One text key with its four translations (file order: English, Simplified, Traditional,
/// Japanese).
class LocalizationTableData : public ITableData {
  public:
    void Load(BinaryReader& reader) override;
    int32_t GetEntry() const override { return _entry; }

    int32_t Entry() const { return _entry; }
    // This and the four text accessors return references into the row, valid while it lives and
    // changed by another Load().
    const std::string& Key() const { return _key; }
    bool Ref() const { return _ref; }
    const std::string& English() const { return _english; }
    const std::string& Simplified() const { return _simplified; }
    const std::string& Traditional() const { return _traditional; }
    const std::string& Japanese() const { return _japanese; }

  private:
    int32_t _entry = 0;
    std::string _key;
    bool _ref = false;
    std::string _english;
    std::string _simplified;
    std::string _traditional;
    std::string _japanese;
};
