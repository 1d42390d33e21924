/*
 * Turns the two records into one JSON text, checks such a text back into records, and puts records
 * into a store. Reading is all or nothing: every check adds its lines to one problem list, and a
 * single line there empties both records. Import does no checking of its own, so it relies on
 * being given the records of a reading without problems.
 */
#include "core/SaveDocument.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "core/ArchiveKey.h"
#include "core/SaveArchive.h"
#include "platform/KeyValueStore.h"
#include "util/BoundedJson.h"
#include "util/GameHelper.h"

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
    // The member goes back to text so that the archive's own reader checks it, with the same
    // ranges as a normal load.
    GameHelper::ArchiveReading<T> reading = read(it->dump());
    for (const std::string& line : reading.repairs) {
        problems.push_back(fmt::format("{}.{}", name, line));
    }
    // A repaired record is usable but no longer what the document said, so it is withheld and only
    // its repair lines are passed on.
    return reading.repairs.empty() ? std::move(reading.record) : std::nullopt;
}

/// Members of given that written lacks, by their path: what the game would drop. Maps are
/// followed into their entries.
void UnknownMembers(const Json& given, const Json& written, const std::string& path,
                    std::vector<std::string>& unknown) {
    for (const auto& [name, value] : given.items()) {
        const std::string where = path + GameHelper::Printable(name);
        auto it = written.find(name);
        // Only names are compared, not values, and arrays are not entered. If written lacks "b" in
        // "profile", a given "b": {"c": 2} is reported once as "profile.b", without a line for
        // "c".
        if (it == written.end()) {
            unknown.push_back(where);
        } else if (value.is_object() && it->is_object()) {
            UnknownMembers(value, *it, where + ".", unknown);
        }
    }
}

/// The first key "<key>.before-import[.N]" the store does not hold yet.
std::string FreeBackupKey(KeyValueStore& store, const std::string& key) {
    std::string backup = key + ".before-import";
    // With "K.before-import" and "K.before-import.1" both held, the loop tries each in turn and
    // ends with "K.before-import.2", so no earlier backup is overwritten.
    for (int32_t n = 1; store.HasKey(backup); ++n) {
        backup = fmt::format("{}.before-import.{}", key, n);
    }
    return backup;
}

}  // namespace

namespace SaveDocument {

std::string Write(const Profile& profile, const Options& options) {
    return GameHelper::RecordsDocument(GameHelper::ProfileToJson(profile), GameHelper::OptionsToJson(options))
               .dump(2) +
           '\n';
}

Reading Read(const std::string& text) {
    Reading reading;
    if (text.size() > MAX_BYTES) {
        reading.problems.push_back(fmt::format("larger than {} bytes", MAX_BYTES));
        return reading;
    }
    // Bounded before the parser recurses: a deep enough document overflows its stack.
    if (!GameHelper::NestsWithin(text)) {
        reading.problems.push_back(
            fmt::format("nests arrays or objects deeper than {} levels", GameHelper::MAX_JSON_DEPTH));
        return reading;
    }
    // With exceptions turned off, malformed text gives a discarded value instead of throwing; a
    // valid array or bare number is caught by the object test.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        reading.problems.emplace_back("not a JSON object");
        return reading;
    }
    // An export made before the format had a version is of the first.
    const Json version = document.value("version", Json(1));
    // The type test must come first, since converting a string would throw. While the format
    // version is 1, the number 1 passes; 0, 2, 1.0 and "1" do not.
    if (!version.is_number_integer() || version.get<int64_t>() < 1 ||
        version.get<int64_t>() > GameHelper::RECORDS_FORMAT_VERSION) {
        reading.problems.push_back(
            fmt::format("version {} is not one this game reads (1..{}); it was written "
                        "by a later game",
                        version.dump(), GameHelper::RECORDS_FORMAT_VERSION));
        return reading;
    }
    // Both records are checked even when the first fails, so one reading lists the problems of
    // both.
    reading.profile =
        CheckedRecord<Profile>(document, "profile", GameHelper::ReadProfileText, reading.problems);
    reading.options =
        CheckedRecord<Options>(document, "options", GameHelper::ReadOptionsText, reading.problems);
    if (reading.profile && reading.options) {
        // A member this game does not know would be dropped without a word.
        std::vector<std::string> unknown;
        // The accepted records are written out again and the whole document is held against the
        // result, so stray top-level members are found too.
        UnknownMembers(document,
                       GameHelper::RecordsDocument(GameHelper::ProfileToJson(*reading.profile),
                                                   GameHelper::OptionsToJson(*reading.options)),
                       "", unknown);
        for (const std::string& member : unknown) {
            reading.problems.push_back(fmt::format("{}: not a member this game knows", member));
        }
    }
    // Unknown members turn up after both records are already filled in, so they have to be cleared
    // here.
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
            // A key the store lacks gets no backup, so importing into an empty store returns an
            // empty list.
            entries.emplace_back(backup, store.GetString(key));
            kept.push_back(backup);
        }
    }
    entries.emplace_back(ArchiveKey::Profile, GameHelper::ProfileToJson(profile));
    entries.emplace_back(ArchiveKey::Options, GameHelper::OptionsToJson(options));
    // Backups and replacements go in the same call, so a replaced text is not lost between two
    // writes.
    store.SetStrings(entries);
    return kept;
}

}  // namespace SaveDocument
