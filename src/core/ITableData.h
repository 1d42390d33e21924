#pragma once

#include <cstdint>

class BinaryReader;

/// One row of a game table, read from the table file in its type's fixed field order.
class ITableData {
  public:
    virtual ~ITableData() = default;
    /// Reads the row's fields; throws BinaryReader::Error when the data ends inside the row.
    virtual void Load(BinaryReader& reader) = 0;
    virtual int32_t GetEntry() const = 0;
};
