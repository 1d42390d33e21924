#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ITableData.h"
#include "core/TextTable.h"
#include "core/kLanguage.h"

/// The game tables and texts parsed from the table file; lives for the whole process.
struct TableDataManager {
    /// Entry to row, in entry order.
    using Table = std::map<int32_t, std::unique_ptr<ITableData>>;
    /// Group key (entry of the group's first row) to the rows of the group.
    using ArrayTable = std::map<int32_t, std::vector<std::unique_ptr<ITableData>>>;

    /// Empties every table and text, then reads the table file. A fault stops the parse and is
    /// logged; the rows read before it stay, and LastError() tells what went wrong.
    static void Parse(const std::vector<uint8_t>& bytes);
    /// "" when the last Parse read the whole file.
    static const std::string& LastError() { return _lastError; }

    /// The plain table of a sheet, or nullptr when the file had none.
    static const Table* GetRawDataTable(const std::string& key);
    /// The grouped table of a sheet, or nullptr when the file had none.
    static const ArrayTable* GetRawDataArrayTable(const std::string& key);

    /// The row of entry in sheet, or nullptr when absent or of another type.
    template <class T>
    static const T* GetRow(const std::string& sheet, int32_t entry) {
        const Table* table = GetRawDataTable(sheet);
        if (table == nullptr) {
            return nullptr;
        }
        auto it = table->find(entry);
        return it == table->end() ? nullptr : dynamic_cast<const T*>(it->second.get());
    }

    /// Every row of sheet that is a T, in the order of the file (the table order the pages and
    /// rules walk: bosses by BossIndex, evolution columns, quest series); empty when the sheet is
    /// absent.
    template <class T>
    static std::vector<const T*> GetRows(const std::string& sheet) {
        std::vector<const T*> rows;
        auto order = _rawDataOrder.find(sheet);
        if (order == _rawDataOrder.end()) {
            return rows;
        }
        for (const ITableData* row : order->second) {
            if (const T* typed = dynamic_cast<const T*>(row)) {
                rows.push_back(typed);
            }
        }
        return rows;
    }

    /// The text of key in the current language; "" when the key is unknown.
    static std::string GetText(const std::string& key) { return TextTable::Get(key); }
    /// The text of key in language; "" when the key is unknown.
    static std::string GetText(const std::string& key, kLanguage language) {
        return TextTable::Get(key, language);
    }
    /// The keys asked for since the last Parse that had no text; each is logged once.
    static const std::set<std::string>& MissingKeys() { return TextTable::MissingKeys(); }
    /// Every text key with its texts in kLanguage order.
    static const std::unordered_map<std::string, std::vector<std::string>>& Texts() {
        return TextTable::Texts();
    }
    /// The text rows that were registered, in file order, with their stored values (for the
    /// table dumper; the game looks texts up by key).
    static const std::vector<std::unique_ptr<ITableData>>& TextRows() { return _textRows; }

    static kLanguage Language() { return TextTable::Language(); }
    /// Changes every later lookup; notifies nobody.
    static void Language(kLanguage value) { TextTable::Language(value); }

  private:
    /// A new row of the named type, or nullptr when the name is not a row type.
    static std::unique_ptr<ITableData> CreateRow(const std::string& typeName);

    static std::unordered_map<std::string, Table> _rawDataDict;
    /// The rows of each plain sheet in the order the file holds them (observed; owned above).
    static std::unordered_map<std::string, std::vector<const ITableData*>> _rawDataOrder;
    static std::unordered_map<std::string, ArrayTable> _rawDataArrayDict;
    static std::vector<std::unique_ptr<ITableData>> _textRows;
    static std::string _lastError;
};
