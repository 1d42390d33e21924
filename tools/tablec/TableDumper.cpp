/*
 * Loads table bytes through TableDataManager and prints what it then holds as JSON, sheet by sheet
 * in schema order, followed by the texts. Dump reads the file and hands its bytes to DumpBytes,
 * which does the rest. Parse must run before any lookup, as the rows come from the manager's
 * static state. A fault is reported after the JSON has been built, so whatever was loaded still
 * shows.
 */
#include "TableDumper.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TableSchema.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "rules/TableDataCheck.h"

using nlohmann::ordered_json;

namespace {

ordered_json RowJson(const SheetSpec& sheet, const ITableData& row) {
    ordered_json json = ordered_json::object();
    for (const FieldSpec& field : sheet.fields) {
        // Reads the value back from the loaded row, so the dump shows what the parse stored;
        // ordered_json keeps the schema's field order.
        json[field.name] = field.stored(row);
    }
    return json;
}

}  // namespace

int TableDumper::Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    std::error_code code;
    // Checked before opening because on some platforms a folder opens as a stream and fails only
    // when read.
    if (!std::filesystem::is_regular_file(file, code)) {
        err << file.string() << ": "
            << (std::filesystem::is_directory(file, code) ? "is a folder, not a table file"
                                                          : "cannot be read")
            << '\n';
        return 1;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file.string() << ": cannot be read\n";
        return 1;
    }
    // Stream buffer iterators copy raw bytes without skipping whitespace, which formatted reading
    // would do.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        err << file.string() << ": cannot be read\n";
        return 1;
    }
    return DumpBytes(bytes, file.string(), out, err);
}

int TableDumper::DumpBytes(const std::vector<uint8_t>& bytes, const std::string& name, std::ostream& out,
                           std::ostream& err) {
    // The result is not looked at here; LastError() is asked for it further down.
    TableDataManager::Parse(bytes);

    ordered_json sheets = ordered_json::object();
    for (const SheetSpec& sheet : TableSchema::Sheets()) {
        if (sheet.name == TableDataSheet::Localization && !TableDataManager::TextRows().empty()) {
            ordered_json rows = ordered_json::object();
            for (const auto& row : TableDataManager::TextRows()) {
                rows[std::to_string(row->GetEntry())] = RowJson(sheet, *row);
            }
            // A braced list of name and value pairs becomes a JSON object.
            sheets[sheet.name] = {{"grouped", false}, {"rows", rows}};
        }
        // A null table means the sheet has no plain rows loaded, so it gets no key in the output.
        if (const TableDataManager::Table* table = TableDataManager::GetRawDataTable(sheet.name)) {
            ordered_json rows = ordered_json::object();
            for (const auto& [entry, row] : *table) {
                rows[std::to_string(entry)] = RowJson(sheet, *row);
            }
            sheets[sheet.name] = {{"grouped", false}, {"rows", rows}};
        }
        if (const TableDataManager::ArrayTable* table = TableDataManager::GetRawDataArrayTable(sheet.name)) {
            ordered_json groups = ordered_json::object();
            for (const auto& [key, rows] : *table) {
                ordered_json list = ordered_json::array();
                for (const auto& row : rows) {
                    list.push_back(RowJson(sheet, *row));
                }
                // JSON keys are strings, so group 5 with three rows becomes "5" with an array of
                // three objects.
                groups[std::to_string(key)] = list;
            }
            // A file may hold the same sheet both plain and grouped; keep both visible.
            std::string name = sheets.contains(sheet.name) ? sheet.name + " (grouped)" : sheet.name;
            sheets[name] = {{"grouped", true}, {"groups", groups}};
        }
    }

    const auto& texts = TableDataManager::Texts();
    // Copied into a std::map so the texts print in key order, whatever order Texts() yields.
    std::map<std::string, std::vector<std::string>> sorted(texts.begin(), texts.end());
    ordered_json result = {{"sheets", sheets}, {"texts", sorted}};
    // The game refuses what its start-up check refuses; so does the dump, after showing it.
    std::string fault = TableDataManager::LastError();
    // The check runs only after a parse without error, so a parse fault is the one reported.
    if (fault.empty()) {
        fault = TableDataCheck::Check();
    }
    if (!fault.empty()) {
        result["error"] = fault;
    }
    // Bytes that are not UTF-8 print as U+FFFD; the check above names where they are.
    out << result.dump(2, ' ', false, ordered_json::error_handler_t::replace) << '\n';
    if (!fault.empty()) {
        err << name << ": " << fault << '\n';
        return 1;
    }
    return 0;
}
