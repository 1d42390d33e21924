#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/kLanguage.h"

/// The texts of the table file by key, in the four languages, and the language lookups use.
/// TableDataManager fills it at each parse and answers for it; the table rows read their names
/// through it, so they need nothing of the parse that makes them.
struct TextTable {
    /// Forgets every text and every missing key.
    static void Clear();
    /// Adds the texts of key in kLanguage order; false, changing nothing, when key has texts.
    static bool Add(const std::string& key, std::vector<std::string> texts);

    /// The text of key in the current language; "" when the key is unknown.
    static std::string Get(const std::string& key);
    /// The text of key in language; "" when the key is unknown.
    static std::string Get(const std::string& key, kLanguage language);
    /// The keys asked for since the last Clear that had no text; each is logged once.
    static const std::set<std::string>& MissingKeys() { return _missingKeys; }
    /// Every text key with its texts in kLanguage order.
    static const std::unordered_map<std::string, std::vector<std::string>>& Texts() { return _texts; }

    static kLanguage Language() { return _language; }
    /// Changes every later lookup; notifies nobody.
    static void Language(kLanguage value) { _language = value; }

  private:
    static std::unordered_map<std::string, std::vector<std::string>> _texts;
    static std::set<std::string> _missingKeys;
    static kLanguage _language;
};
