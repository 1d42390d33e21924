#include "core/SaveArchive.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "core/ArchiveKey.h"
#include "core/GameData.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"

using Json = nlohmann::ordered_json;

namespace {

int64_t g_saveCount = 0;

template <class T>
std::optional<T> ReadInteger(const Json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(number);
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max()) {
            return static_cast<T>(number);
        }
    }
    return std::nullopt;
}

/// Sets field from member name when present and of the field's type.
template <class T>
void ReadMember(const Json& object, const char* name, T& field) {
    auto it = object.find(name);
    if (it == object.end()) {
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            field = it->template get<bool>();
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) {
            field = it->template get<std::string>();
        }
    } else {
        if (auto number = ReadInteger<T>(*it)) {
            field = *number;
        }
    }
}

std::optional<int32_t> ParseKey(const std::string& text) {
    int32_t key = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return key;
}

/// A Launcher or Achieve: made from its "Entry" (the map key when that is missing), then the rest.
Launcher ReadLauncher(const Json& object, int32_t key) {
    int32_t entry = key;
    ReadMember(object, "Entry", entry);
    Launcher launcher(entry);
    ReadMember(object, "Prime", launcher.Prime);
    ReadMember(object, "Power", launcher.Power);
    ReadMember(object, "Count", launcher.Count);
    return launcher;
}

Achieve ReadAchieve(const Json& object, int32_t key) {
    int32_t entry = key;
    ReadMember(object, "Entry", entry);
    Achieve achieve(entry);
    ReadMember(object, "Progress", achieve.Progress);
    ReadMember(object, "Received", achieve.Received);
    return achieve;
}

/// Merges the member name into map: entries of the text replace those of the same key, the
/// rest stay. Entries with a key that is not a number or a value of the wrong type are skipped.
template <class V, class Read>
void MergeMap(const Json& object, const char* name, std::map<int32_t, V>& map, Read read) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_object()) {
        return;
    }
    for (const auto& [text, value] : it->items()) {
        std::optional<int32_t> key = ParseKey(text);
        if (!key) {
            continue;
        }
        if (std::optional<V> item = read(value, *key)) {
            map.insert_or_assign(*key, std::move(*item));
        }
    }
}

template <class T>
std::optional<T> ReadNumber(const Json& value, int32_t) {
    return ReadInteger<T>(value);
}

Profile ReadProfile(const Json& json) {
    Profile profile;
    ReadMember(json, "UserName", profile.UserName);
    ReadMember(json, "Timestamp", profile.Timestamp);
    ReadMember(json, "Level", profile.Level);
    ReadMember(json, "Coin", profile.Coin);
    ReadMember(json, "Gold", profile.Gold);
    ReadMember(json, "Gems", profile.Gems);
    ReadMember(json, "Medals", profile.Medals);
    ReadMember(json, "ClickLevel", profile.ClickLevel);
    ReadMember(json, "LaserLevel", profile.LaserLevel);
    ReadMember(json, "BossIndex", profile.BossIndex);
    ReadMember(json, "Features", profile.Features);
    MergeMap(json, "Launchers", profile.Launchers,
             [](const Json& value, int32_t key) -> std::optional<Launcher> {
                 if (!value.is_object()) {
                     return std::nullopt;
                 }
                 return ReadLauncher(value, key);
             });
    MergeMap(json, "Talents", profile.Talents, ReadNumber<int32_t>);
    MergeMap(json, "Evolutions", profile.Evolutions, ReadNumber<int32_t>);
    MergeMap(json, "Counters", profile.Counters, ReadNumber<int64_t>);
    MergeMap(json, "Achievements", profile.Achievements,
             [](const Json& value, int32_t key) -> std::optional<Achieve> {
                 if (!value.is_object()) {
                     return std::nullopt;
                 }
                 return ReadAchieve(value, key);
             });
    return profile;
}

Options ReadOptions(const Json& json) {
    Options options;
    auto language = static_cast<int32_t>(options.Language);
    ReadMember(json, "Language", language);
    options.Language = static_cast<kLanguage>(language);
    ReadMember(json, "SoundEnabled", options.SoundEnabled);
    ReadMember(json, "LightEnabled", options.LightEnabled);
    return options;
}

template <class V, class Write>
Json WriteMap(const std::map<int32_t, V>& map, Write write) {
    Json object = Json::object();
    for (const auto& [key, value] : map) {
        object[std::to_string(key)] = write(value);
    }
    return object;
}

/// Keeps an unreadable archive text under a backup key that holds nothing else yet.
void KeepBroken(KeyValueStore& store, const std::string& key, const std::string& text) {
    std::string backup = key + ".broken";
    for (int32_t n = 1; store.HasKey(backup); ++n) {
        if (store.GetString(backup) == text) {
            spdlog::warn("Archive \"{}\" is not readable; a copy is already kept as \"{}\"; using defaults",
                         key, backup);
            return;
        }
        backup = fmt::format("{}.broken.{}", key, n);
    }
    store.SetString(backup, text);
    spdlog::warn("Archive \"{}\" is not readable; kept it as \"{}\" and using defaults", key, backup);
}

/// The stored object under key; nullopt when the key is absent; an empty object (after keeping
/// the text aside) when the text is not a JSON object.
std::optional<Json> ReadStored(const std::string& key) {
    KeyValueStore& store = KeyValueStore::Instance();
    if (!store.HasKey(key)) {
        return std::nullopt;
    }
    std::string text = store.GetString(key);
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        KeepBroken(store, key, text);
        return Json::object();
    }
    return json;
}

}  // namespace

namespace GameHelper {

std::string ProfileToJson(const Profile& profile) {
    Json json;
    json["UserName"] = profile.UserName;
    json["Timestamp"] = profile.Timestamp;
    json["Level"] = profile.Level;
    json["Coin"] = profile.Coin;
    json["Gold"] = profile.Gold;
    json["Gems"] = profile.Gems;
    json["Medals"] = profile.Medals;
    json["ClickLevel"] = profile.ClickLevel;
    json["LaserLevel"] = profile.LaserLevel;
    json["BossIndex"] = profile.BossIndex;
    json["Features"] = profile.Features;
    json["Launchers"] = WriteMap(profile.Launchers, [](const Launcher& launcher) {
        return Json{{"Entry", launcher.Entry},
                    {"Prime", launcher.Prime},
                    {"Power", launcher.Power},
                    {"Count", launcher.Count}};
    });
    json["Talents"] = WriteMap(profile.Talents, [](int32_t level) { return Json(level); });
    json["Evolutions"] = WriteMap(profile.Evolutions, [](int32_t value) { return Json(value); });
    json["Counters"] = WriteMap(profile.Counters, [](int64_t value) { return Json(value); });
    json["Achievements"] = WriteMap(profile.Achievements, [](const Achieve& achieve) {
        return Json{{"Entry", achieve.Entry}, {"Progress", achieve.Progress}, {"Received", achieve.Received}};
    });
    return json.dump();
}

std::string OptionsToJson(const Options& options) {
    Json json;
    json["Language"] = static_cast<int32_t>(options.Language);
    json["SoundEnabled"] = options.SoundEnabled;
    json["LightEnabled"] = options.LightEnabled;
    return json.dump();
}

void SaveArchive(const std::string& key) {
    try {
        if (key == ArchiveKey::Profile) {
            GameData::TheProfile.Timestamp = Device::Now().Ticks;
            KeyValueStore::Instance().SetString(key, ProfileToJson(GameData::TheProfile));
            ++g_saveCount;
        } else if (key == ArchiveKey::Options) {
            KeyValueStore::Instance().SetString(key, OptionsToJson(GameData::TheOptions));
        }
    } catch (const std::runtime_error& error) {
        spdlog::error("Saving \"{}\" failed: {}", key, error.what());
    }
}

void LoadArchive(const std::string& key) {
    if (key == ArchiveKey::Profile) {
        if (std::optional<Json> json = ReadStored(key)) {
            GameData::TheProfile = ReadProfile(*json);
            GameData::TheProfile.Check();
        }
    } else if (key == ArchiveKey::Options) {
        if (std::optional<Json> json = ReadStored(key)) {
            GameData::TheOptions = ReadOptions(*json);
            GameData::TheOptions.Check();
        }
    }
}

int64_t SaveCount() {
    return g_saveCount;
}

}  // namespace GameHelper
