/*
 * Turns a folder of JSON sources into one run of bytes, with the layouts in TableSchema deciding
 * which properties a row may hold and in what order they are stored. Build lists and sorts the
 * sources, then BuildFile appends each one as a block to a single BinaryWriter, with WriteField
 * encoding the values. The uniqueness sets are shared across files, so a sheet split over several
 * sources is checked as a whole. A SourceError gains its row in BuildFile and its file name in
 * Build, which returns it as text before the output is opened.
 */
#include "TableBuilder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "BinaryWriter.h"
#include "TableSchema.h"
#include "core/TableDataSheet.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

/// A fault in one source file; the message says where.
class SourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Accepts only JSON integers, so 3.0 is refused although its value is whole; property serves the
// message alone.
int32_t ToInt32(const ordered_json& value, const std::string& property) {
    if (!value.is_number_integer()) {
        throw SourceError(fmt::format("\"{}\" must be an integer", property));
    }
    // The parser keeps non-negative integers as uint64_t, and these are compared unsigned: read as
    // int64_t, 18446744073709551615 would become -1 and pass. So 2147483647 is accepted,
    // 2147483648 is refused, and -2147483648 is accepted on the signed side.
    if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()}
                                   : (value.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                      value.get<int64_t>() > std::numeric_limits<int32_t>::max())) {
        throw SourceError(fmt::format("\"{}\" does not fit in 32 bits", property));
    }
    return static_cast<int32_t>(value.get<int64_t>());
}

// Appends the bare value without a name or type tag, so a reader depends on the schema's field
// order. A throw may leave half a field in the writer, which does not matter because Build then
// returns without using the bytes.
void WriteField(BinaryWriter& writer, const FieldSpec& field, const ordered_json& value) {
    const std::string& name = field.name;
    switch (field.type) {
        case FieldType::Int32:
            writer.WriteInt32(ToInt32(value, name));
            break;
        case FieldType::Float:
            if (!value.is_number()) {
                throw SourceError(fmt::format("\"{}\" must be a number", name));
            }
            // Past the float's range the value would be stored as infinity, which the game refuses.
            if (!(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max())) {
                throw SourceError(fmt::format("\"{}\" is {}, past what a float holds", name, value.dump()));
            }
            // Integers are numbers too, so 3 is stored as 3.0f, and a double such as 0.1 is
            // rounded to float precision.
            writer.WriteFloat(value.get<float>());
            break;
        case FieldType::Bool:
            if (!value.is_boolean()) {
                throw SourceError(fmt::format("\"{}\" must be true or false", name));
            }
            writer.WriteBool(value.get<bool>());
            break;
        case FieldType::String:
            if (!value.is_string()) {
                throw SourceError(fmt::format("\"{}\" must be a string", name));
            }
            writer.WriteString(value.get<std::string>());
            break;
        case FieldType::Bytes:
        case FieldType::Int32List: {
            if (!value.is_array()) {
                throw SourceError(fmt::format("\"{}\" must be an array", name));
            }
            // The count goes first so a reader knows where the list ends; an empty array is just a
            // count of 0.
            writer.WriteInt32(static_cast<int32_t>(value.size()));
            for (const ordered_json& item : value) {
                // Both list types go through ToInt32, so 1.5 is refused here, while 300 gets past
                // this line and fails only in a byte list.
                int32_t number = ToInt32(item, name);
                if (field.type == FieldType::Int32List) {
                    writer.WriteInt32(number);
                } else if (number < 0 || number > 255) {
                    throw SourceError(fmt::format("\"{}\" holds {}, which is not a byte", name, number));
                } else {
                    writer.WriteByte(static_cast<uint8_t>(number));
                }
            }
            break;
        }
    }
}

/// What must stay unique across all sources of one sheet, so the game's parse reads every row.
struct SheetKeys {
    std::set<int32_t> entries;
    // Kept apart from entries, so a sheet may use 5 both as a plain entry and as a group key.
    std::set<int32_t> groups;
    std::set<std::string> texts;
};

// Appends one source as a block: sheet name, grouped flag, row count, then the fields row by row.
// Two sources for one sheet give two blocks, and keys carries what the earlier one used.
void BuildFile(const fs::path& path, BinaryWriter& writer, std::map<std::string, SheetKeys>& keys) {
    std::ifstream in(path);
    if (!in) {
        throw SourceError("cannot be read");
    }
    ordered_json source;
    try {
        source = ordered_json::parse(in);
    } catch (const ordered_json::parse_error& error) {
        throw SourceError(error.what());
    }
    if (!source.is_object() || !source.contains("sheet") || !source["sheet"].is_string()) {
        throw SourceError("needs a \"sheet\" naming the row type");
    }
    std::string sheetName = source["sheet"].get<std::string>();
    const SheetSpec* sheet = TableSchema::Find(sheetName);
    if (sheet == nullptr) {
        throw SourceError(fmt::format("\"{}\" is not a row type", sheetName));
    }
    bool grouped = source.value("grouped", false);
    if (!source.contains("rows") || !source["rows"].is_array()) {
        throw SourceError("needs an array \"rows\"");
    }
    const ordered_json& rows = source["rows"];
    // Plain text rows must be unique by Key; a grouped Localization sheet follows the group rule
    // below instead.
    bool texts = sheetName == TableDataSheet::Localization && !grouped;
    SheetKeys& used = keys[sheetName];

    writer.WriteString(sheetName);
    writer.WriteBool(grouped);
    writer.WriteInt32(static_cast<int32_t>(rows.size()));
    // Starts closed for each source, so the first row of a file opens its own group even when an
    // earlier file ended inside one.
    bool groupOpen = false;
    for (size_t index = 0; index < rows.size(); ++index) {
        const ordered_json& row = rows[index];
        try {
            if (!row.is_object()) {
                throw SourceError("is not an object");
            }
            for (const auto& item : row.items()) {
                const std::string& property = item.key();
                // Unknown names are refused rather than skipped: a misspelled "Ref" in a text row
                // would otherwise silently be stored as false.
                bool known = std::any_of(sheet->fields.begin(), sheet->fields.end(),
                                         [&](const FieldSpec& field) { return field.name == property; });
                if (!known) {
                    throw SourceError(fmt::format("\"{}\" is not a property of {}", property, sheetName));
                }
            }
            for (const FieldSpec& field : sheet->fields) {
                if (row.contains(field.name)) {
                    // The contains test must come first, because operator[] on a const object may
                    // not be given a missing key.
                    WriteField(writer, field, row[field.name]);
                } else if (sheetName == TableDataSheet::Localization && field.name == "Entry") {
                    // Text rows are found by key; their entry is only their place in the file.
                    writer.WriteInt32(static_cast<int32_t>(index + 1));
                } else if (sheetName == TableDataSheet::Localization && field.name == "Ref") {
                    writer.WriteBool(false);
                } else {
                    throw SourceError(fmt::format("\"{}\" is missing", field.name));
                }
            }
            if (texts) {
                std::string key = row.value("Key", "");
                if (!used.texts.insert(key).second) {
                    throw SourceError(fmt::format("text key \"{}\" is repeated", key));
                }
            } else if (row.contains("Entry")) {
                // Read only after the field loop, so the value has already been through
                // WriteField.
                int32_t entry = row["Entry"].get<int32_t>();
                if (!grouped && !used.entries.insert(entry).second) {
                    throw SourceError(fmt::format("entry {} is repeated", entry));
                }
                // A grouped sheet opens a group with its first row and with every positive entry.
                if (grouped && (!groupOpen || entry > 0)) {
                    // Rows with entry 0 or below join the open group and are not recorded: entries
                    // 5, 0, 0, 7 record groups 5 and 7. A file that begins with 0 records group 0.
                    if (!used.groups.insert(entry).second) {
                        throw SourceError(fmt::format("group {} is repeated", entry));
                    }
                    groupOpen = true;
                }
            }
        } catch (const SourceError& error) {
            // Rows are counted from 1, giving for example "row 3 (entry 12): "Name" is missing".
            // The entry is printed with dump() because it may be the very value that has the wrong
            // type.
            std::string label = fmt::format("row {}", index + 1);
            if (row.is_object() && row.contains("Entry")) {
                label += fmt::format(" (entry {})", row["Entry"].dump());
            } else if (row.is_object() && row.contains("Key")) {
                label += fmt::format(" (key {})", row["Key"].dump());
            }
            throw SourceError(fmt::format("{}: {}", label, error.what()));
        }
    }
}

}  // namespace

std::string TableBuilder::Build(const fs::path& sourceDir, const fs::path& output) {
    std::vector<fs::path> files;
    std::error_code code;
    // Looks at this folder only, not its subfolders. If it cannot be opened, code is set and the
    // loop body never runs.
    for (const fs::directory_entry& item : fs::directory_iterator(sourceDir, code)) {
        if (item.is_regular_file() && item.path().extension() == ".json") {
            files.push_back(item.path());
        }
    }
    if (code) {
        return fmt::format("{}: {}", sourceDir.string(), code.message());
    }
    if (files.empty()) {
        return fmt::format("{}: no table sources (*.json)", sourceDir.string());
    }
    // Directory order is unspecified; sorting makes the same sources give the same bytes, since
    // blocks follow file order.
    std::sort(files.begin(), files.end());

    BinaryWriter writer;
    std::map<std::string, SheetKeys> keys;
    for (const fs::path& file : files) {
        try {
            BuildFile(file, writer, keys);
        } catch (const SourceError& error) {
            return fmt::format("{}: {}", file.filename().string(), error.what());
        }
    }

    // Opened only once every source has passed, because trunc empties an existing table file at
    // once.
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    const std::vector<uint8_t>& bytes = writer.Bytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        return fmt::format("{}: cannot be written", output.string());
    }
    return "";
}
