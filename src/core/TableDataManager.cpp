/*
 * Turns the bytes of the table file into rows held in static containers, which the lookups then
 * search. The data is a run of sheets, each a name, a grouped flag, a row count and the rows;
 * Parse sends a sheet to the grouped tables, the texts or the plain tables. Plain rows are owned
 * by one map and listed by pointer in a second, so the two must change together. Faults thrown
 * while reading end in one catch, which words the last error.
 */
#include "core/TableDataManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/AchievementTableData.h"
#include "core/BallTableData.h"
#include "core/BinaryReader.h"
#include "core/BossTableData.h"
#include "core/EvolutionTableData.h"
#include "core/LocalizationTableData.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "util/GameHelper.h"

std::unordered_map<std::string, TableDataManager::Table> TableDataManager::_rawDataDict;
std::unordered_map<std::string, std::vector<const ITableData*>> TableDataManager::_rawDataOrder;
std::unordered_map<std::string, TableDataManager::ArrayTable> TableDataManager::_rawDataArrayDict;
std::vector<std::unique_ptr<ITableData>> TableDataManager::_textRows;
std::string TableDataManager::_lastError;

namespace {

/// A fault of the data itself (as opposed to running out of bytes), stopping the parse.
class DataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace

std::unique_ptr<ITableData> TableDataManager::CreateRow(const std::string& typeName) {
    if (typeName == TableDataSheet::Ball) {
        return std::make_unique<BallTableData>();
    }
    if (typeName == TableDataSheet::Boss) {
        return std::make_unique<BossTableData>();
    }
    if (typeName == TableDataSheet::Talent) {
        return std::make_unique<TalentTableData>();
    }
    if (typeName == TableDataSheet::Evolution) {
        return std::make_unique<EvolutionTableData>();
    }
    if (typeName == TableDataSheet::Achievement) {
        return std::make_unique<AchievementTableData>();
    }
    if (typeName == TableDataSheet::Localization) {
        return std::make_unique<LocalizationTableData>();
    }
    return nullptr;
}

void TableDataManager::Parse(const std::vector<uint8_t>& bytes) {
    // Clearing destroys the rows of an earlier parse, so row and table pointers handed out before
    // this call must not be used after it.
    _rawDataDict.clear();
    _rawDataOrder.clear();
    _rawDataArrayDict.clear();
    TextTable::Clear();
    _textRows.clear();
    _lastError.clear();

    BinaryReader reader(bytes);
    std::string sheet;
    size_t sheetStart = 0;
    int32_t row = -1;
    try {
        while (reader.Remaining() > 0) {
            // -1 means no row has been reached yet; the catch reads it to choose between the
            // header and the row message.
            row = -1;
            sheetStart = reader.Position();
            sheet = reader.ReadString();
            bool grouped = reader.ReadBool();
            int32_t count = reader.ReadInt32();
            // The row made here is dropped at once: it only tests the name, before any row is
            // read, so an unknown sheet is reported as a header fault.
            if (CreateRow(sheet) == nullptr) {
                throw DataError(fmt::format("\"{}\" is not a row type", GameHelper::Printable(sheet)));
            }

            if (grouped) {
                ArrayTable& table = _rawDataArrayDict[sheet];
                std::vector<std::unique_ptr<ITableData>> group;
                auto store = [&table, &group] {
                    int32_t key = group.front()->GetEntry();
                    if (table.contains(key)) {
                        throw DataError(fmt::format("group {} is repeated", key));
                    }
                    table.emplace(key, std::move(group));
                    // A moved-from vector has no promised content, so it is emptied before it
                    // takes the next rows.
                    group.clear();
                };
                for (row = 0; row < count; ++row) {
                    std::unique_ptr<ITableData> data = CreateRow(sheet);
                    data->Load(reader);
                    // A positive entry opens a new group, and rows with 0 or less join the open
                    // one: entries 5, 0, 0, 7, 0 give group 5 with three rows and group 7 with
                    // two.
                    if (data->GetEntry() > 0 && !group.empty()) {
                        store();
                    }
                    group.push_back(std::move(data));
                }
                // No later row closes the last group; a sheet without rows has none to store.
                if (!group.empty()) {
                    store();
                }
            } else if (sheet == TableDataSheet::Localization) {
                for (row = 0; row < count; ++row) {
                    auto text = std::make_unique<LocalizationTableData>();
                    text->Load(reader);
                    // A repeated text key costs only its own row, while a repeated entry or group
                    // key stops the whole parse.
                    if (!TextTable::Add(text->Key(), {text->English(), text->Japanese(), text->Simplified(),
                                                      text->Traditional()})) {
                        spdlog::warn("Text key \"{}\" is repeated in row {}; the row is skipped",
                                     GameHelper::Printable(text->Key()), row);
                        continue;
                    }
                    _textRows.push_back(std::move(text));
                }
            } else {
                // Made even for a count of 0, so a lookup then finds an empty table and not
                // nullptr.
                Table& table = _rawDataDict[sheet];
                std::vector<const ITableData*>& order = _rawDataOrder[sheet];
                for (row = 0; row < count; ++row) {
                    std::unique_ptr<ITableData> data = CreateRow(sheet);
                    data->Load(reader);
                    int32_t entry = data->GetEntry();
                    if (table.contains(entry)) {
                        throw DataError(fmt::format("entry {} is repeated", entry));
                    }
                    // The pointer is taken before the move leaves data null; the row itself stays
                    // where it is on the heap.
                    order.push_back(data.get());
                    table.emplace(entry, std::move(data));
                }
            }
        }
    } catch (const std::runtime_error& error) {
        _lastError = row < 0 ? fmt::format("sheet header at byte {}: {}", sheetStart, error.what())
                             : fmt::format("{} row {}: {}", sheet, row, error.what());
        spdlog::error("Table parse stopped: {}", _lastError);
    }
}

const TableDataManager::Table* TableDataManager::GetRawDataTable(const std::string& key) {
    // find, unlike [], adds no empty table for an unknown name.
    auto it = _rawDataDict.find(key);
    return it == _rawDataDict.end() ? nullptr : &it->second;
}

const TableDataManager::ArrayTable* TableDataManager::GetRawDataArrayTable(const std::string& key) {
    auto it = _rawDataArrayDict.find(key);
    return it == _rawDataArrayDict.end() ? nullptr : &it->second;
}
