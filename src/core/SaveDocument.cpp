#include "core/SaveDocument.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "core/ArchiveKey.h"
#include "core/SaveArchive.h"
#include "platform/KeyValueStore.h"

using Json = nlohmann::ordered_json;

namespace {

/// The record of member name, checked; its problems are added to problems.
template <class T, class ReadText>
std::optional<T> CheckedRecord(const Json& document, const char* name, ReadText read,
                               std::vector<std::string>& problems) {
    auto it = document.find(name);
    if (it == document.end() || !it->is_object()) {
        problems.push_back(fmt::format("{}: missing or not an object", name));
        return std::nullopt;
    }
    GameHelper::ArchiveReading<T> reading = read(it->dump());
    for (const std::string& line : reading.repairs) {
        problems.push_back(fmt::format("{}.{}", name, line));
    }
    return reading.repairs.empty() ? std::move(reading.record) : std::nullopt;
}

/// The first key "<key>.before-import[.N]" the store does not hold yet.
std::string FreeBackupKey(KeyValueStore& store, const std::string& key) {
    std::string backup = key + ".before-import";
    for (int32_t n = 1; store.HasKey(backup); ++n) {
        backup = fmt::format("{}.before-import.{}", key, n);
    }
    return backup;
}

}  // namespace

namespace SaveDocument {

std::string Write(const Profile& profile, const Options& options) {
    Json document;
    document["profile"] = Json::parse(GameHelper::ProfileToJson(profile));
    document["options"] = Json::parse(GameHelper::OptionsToJson(options));
    return document.dump(2) + '\n';
}

Reading Read(const std::string& text) {
    Reading reading;
    if (text.size() > MAX_BYTES) {
        reading.problems.push_back(fmt::format("larger than {} bytes", MAX_BYTES));
        return reading;
    }
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        reading.problems.emplace_back("not a JSON object");
        return reading;
    }
    reading.profile =
        CheckedRecord<Profile>(document, "profile", GameHelper::ReadProfileText, reading.problems);
    reading.options =
        CheckedRecord<Options>(document, "options", GameHelper::ReadOptionsText, reading.problems);
    if (!reading.problems.empty()) {
        reading.profile.reset();
        reading.options.reset();
    }
    return reading;
}

std::vector<std::string> Import(KeyValueStore& store, const Profile& profile, const Options& options) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> kept;
    for (const std::string& key : {std::string(ArchiveKey::Profile), std::string(ArchiveKey::Options)}) {
        if (store.HasKey(key)) {
            std::string backup = FreeBackupKey(store, key);
            entries.emplace_back(backup, store.GetString(key));
            kept.push_back(backup);
        }
    }
    entries.emplace_back(ArchiveKey::Profile, GameHelper::ProfileToJson(profile));
    entries.emplace_back(ArchiveKey::Options, GameHelper::OptionsToJson(options));
    store.SetStrings(entries);
    return kept;
}

}  // namespace SaveDocument
