#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ITableData.h"

/// How one property is encoded in the table file.
enum class FieldType {
    Int32,
    Float,
    Bool,
    String,
    /// int32 count, then that many bytes.
    Bytes,
    /// int32 count, then that many int32 values.
    Int32List,
};

/// One property of a row type: its name in the sources and dumps, its encoding, and how to read
/// its stored value back from a loaded row.
struct FieldSpec {
    std::string name;
    FieldType type;
    std::function<nlohmann::ordered_json(const ITableData&)> stored;
};

/// The properties of one row type in file order.
struct SheetSpec {
    std::string name;
    std::vector<FieldSpec> fields;
};

/// The layouts of the six row types, shared by the builder and the dumper.
struct TableSchema {
    /// Every row type, in the order dumps list them.
    static const std::vector<SheetSpec>& Sheets();
    /// The layout of a row type, or nullptr when the name is not one.
    static const SheetSpec* Find(const std::string& name);
};
