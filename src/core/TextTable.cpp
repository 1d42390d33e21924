/*
 * Holds each key's texts in one static table and hands out copies by key and language. Lookups
 * that find nothing return an empty string and note the key.
 */
#include "core/TextTable.h"

#include <spdlog/spdlog.h>

#include <utility>

std::unordered_map<std::string, std::vector<std::string>> TextTable::_texts;
std::set<std::string> TextTable::_missingKeys;
kLanguage TextTable::_language = kLanguage::English;

void TextTable::Clear() {
    _texts.clear();
    _missingKeys.clear();
}

// emplace leaves an existing key's texts alone, so the first row wins and the caller gets false.
bool TextTable::Add(const std::string& key, std::vector<std::string> texts) {
    return _texts.emplace(key, std::move(texts)).second;
}

std::string TextTable::Get(const std::string& key) {
    return Get(key, _language);
}

std::string TextTable::Get(const std::string& key, kLanguage language) {
    auto it = _texts.find(key);
    auto index = static_cast<size_t>(language);
    // The end test must come before the size test, which reads through the iterator.
    if (it == _texts.end() || language < kLanguage::English || index >= it->second.size()) {
        // Once per key, or a missing label would flood the log every tick.
        if (_missingKeys.insert(key).second) {
            spdlog::warn("No text for the key \"{}\" in language {}", key, static_cast<int32_t>(language));
        }
        return "";
    }
    return it->second[index];
}
