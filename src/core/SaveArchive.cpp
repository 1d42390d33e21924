/*
 * Turns the profile and the options into JSON text, stores them under their keys and reads them
 * back with repairs. A load parses the text, merges it into default values, runs Check and then
 * chooses between the record, a mend from the backup, the backup itself and defaults. A save
 * writes the profile together with the text of the save before it as backup, and from time to time
 * puts both records into a second file beside the store. The session's SaveRecord ties this
 * together: it holds the last good text, the failures and the saves held back during a batch.
 */
#include "core/SaveArchive.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "core/ArchiveKey.h"
#include "core/GameData.h"
#include "core/GameSession.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "platform/SyncedFile.h"
#include "util/BoundedJson.h"
#include "util/GameHelper.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr int32_t SAVE_ATTEMPTS = 2;

/// What this session's saves have left behind.
SaveRecord& Record() {
    // The state belongs to the current session, so replacing the session also replaces the last
    // good text, the failure list and the batch depth.
    return GameSession::Current().Saves;
}

/// The second copy of a larger file than this was not written by the game.
constexpr std::uintmax_t MAX_COPY_BYTES = 4 * 1024 * 1024;

/// Lines of the members the reader could not take as they stood.
using Repairs = std::vector<std::string>;

/// A stored value as a log shows it: short, whatever its size.
std::string Shown(const Json& value) {
    constexpr size_t MAX_SHOWN = 40;
    // The replace handler swaps invalid UTF-8 for a substitute character; with the default handler
    // dump would throw in the middle of reporting a repair.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() <= MAX_SHOWN ? text : text.substr(0, MAX_SHOWN) + "...";
}

template <class T>
const char* TypeName() {
    if constexpr (std::is_same_v<T, bool>) {
        return "true or false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "a text";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        // The last two names are told apart by T alone, so another member type would need its own
        // branch here and in ReadMember.
        return "a 32-bit whole number";
    } else {
        return "a 64-bit whole number";
    }
}

template <class T>
std::optional<T> ReadInteger(const Json& value) {
    // The library parses non-negative whole numbers as unsigned, and is_number_integer is true for
    // those too, so this test must come first. For int32_t, 3000000000 is above 2147483647 and
    // gives nothing, instead of wrapping to a negative number.
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(number);
        }
        return std::nullopt;
    }
    // Negative numbers arrive here, so -5 is read. A number written with a fraction or exponent,
    // such as 5.0, is a float to the library and gives nothing.
    if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max()) {
            return static_cast<T>(number);
        }
    }
    return std::nullopt;
}

/// Sets field from member name when present and of the field's type; a member of another type
/// keeps the field and is noted under the member's path.
template <class T>
void ReadMember(const Json& object, const char* name, T& field, Repairs& repairs, const std::string& path) {
    auto it = object.find(name);
    // A missing member is no repair: the field keeps its default and the text still counts as
    // clean.
    if (it == object.end()) {
        return;
    }
    bool read = false;
    // Types are matched strictly: 1 is not taken for true, nor "5" for 5.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) {
            field = it->template get<bool>();
            read = true;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) {
            field = it->template get<std::string>();
            read = true;
        }
    } else {
        if (auto number = ReadInteger<T>(*it)) {
            field = *number;
            read = true;
        }
    }
    // The field has not been touched on this path, so dumping it shows the value that stays in
    // use.
    if (!read) {
        repairs.push_back(fmt::format("{}{}: {} is not {}; kept {}", path, name, Shown(*it), TypeName<T>(),
                                      Json(field).dump()));
    }
}

std::optional<int32_t> ParseKey(const std::string& text) {
    int32_t key = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    // The whole text must be used up: "12x", " 5", "+5" and an empty key are refused. "-3" passes
    // and is left to Profile::Check(), while "07" yields 7, the same key as "7".
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return key;
}

/// A Launcher or Achieve: made from its "Entry" (the map key when that is missing), then the rest.
Launcher ReadLauncher(const Json& object, int32_t key, Repairs& repairs, const std::string& path) {
    int32_t entry = key;
    ReadMember(object, "Entry", entry, repairs, path);
    // Entry may disagree with the map key at this point; Profile::Check() settles that in favour
    // of the key.
    Launcher launcher(entry);
    ReadMember(object, "Prime", launcher.Prime, repairs, path);
    ReadMember(object, "Power", launcher.Power, repairs, path);
    ReadMember(object, "Count", launcher.Count, repairs, path);
    return launcher;
}

Achieve ReadAchieve(const Json& object, int32_t key, Repairs& repairs, const std::string& path) {
    int32_t entry = key;
    ReadMember(object, "Entry", entry, repairs, path);
    Achieve achieve(entry);
    ReadMember(object, "Progress", achieve.Progress, repairs, path);
    ReadMember(object, "Received", achieve.Received, repairs, path);
    return achieve;
}

/// Merges the member name into map: entries of the text replace those of the same key, the
/// rest stay. Entries with a key that is not a number or a value of the wrong type are skipped
/// and noted.
template <class V, class Read>
void MergeMap(const Json& object, const char* name, std::map<int32_t, V>& map, Repairs& repairs, Read read) {
    auto it = object.find(name);
    if (it == object.end()) {
        return;
    }
    if (!it->is_object()) {
        repairs.push_back(fmt::format("{}: {} is not an object; kept the defaults", name, Shown(*it)));
        // The entries already in the map stay, which for a new Profile are the launchers and
        // counters of its constructor.
        return;
    }
    for (const auto& [text, value] : it->items()) {
        std::optional<int32_t> key = ParseKey(text);
        // A key is text from the file like any value: a newline or an escape in it must not reach
        // a log line as it stands.
        std::string path = fmt::format("{}.{}", name, GameHelper::Printable(text));
        if (!key) {
            repairs.push_back(fmt::format("{}: the key is not a 32-bit whole number; dropped", path));
            continue;
        }
        // The path is handed on with a dot, so a bad field inside an entry is reported as, for
        // example, "Launchers.1001.Count".
        if (std::optional<V> item = read(value, *key, repairs, path + ".")) {
            // Replaces a default entry of the same key. When two texts parse to one key, the one
            // met later wins.
            map.insert_or_assign(*key, std::move(*item));
        } else {
            repairs.push_back(fmt::format("{}: {} is not of the member's type; dropped", path, Shown(value)));
        }
    }
}

template <class T>
std::optional<T> ReadNumber(const Json& value, int32_t, Repairs&, const std::string&) {
    // The unused parameters give this the same call shape as the launcher and achievement readers,
    // so MergeMap can take either. It notes nothing itself, as MergeMap writes the line for an
    // empty result.
    return ReadInteger<T>(value);
}

/// Longest player name kept; the game never writes one, so a longer one was not made by it.
constexpr size_t MAX_USER_NAME = 64;

// Starts from a new player, so whatever the text lacks keeps its starting value. Only types and
// the length of the name are checked here; ranges are left to Profile::Check(), which
// ReadProfileText runs next.
Profile ReadProfile(const Json& json, Repairs& repairs) {
    Profile profile;
    ReadMember(json, "UserName", profile.UserName, repairs, "");
    if (profile.UserName.size() > MAX_USER_NAME) {
        repairs.push_back(
            fmt::format("UserName: {} bytes long; cut to {}", profile.UserName.size(), MAX_USER_NAME));
        profile.UserName.resize(MAX_USER_NAME);
        // A cut through a multi-byte character would leave text that cannot be written back.
        while (!profile.UserName.empty() &&
               (static_cast<unsigned char>(profile.UserName.back()) & 0x80) != 0) {
            // Bytes of a multi-byte UTF-8 character have their top bit set, so the loop stops at
            // the last ASCII byte; a name without one ends up empty.
            profile.UserName.pop_back();
        }
    }
    ReadMember(json, "Timestamp", profile.Timestamp, repairs, "");
    ReadMember(json, "Level", profile.Level, repairs, "");
    ReadMember(json, "Coin", profile.Coin, repairs, "");
    ReadMember(json, "Gold", profile.Gold, repairs, "");
    ReadMember(json, "Gems", profile.Gems, repairs, "");
    ReadMember(json, "Medals", profile.Medals, repairs, "");
    ReadMember(json, "ClickLevel", profile.ClickLevel, repairs, "");
    ReadMember(json, "LaserLevel", profile.LaserLevel, repairs, "");
    ReadMember(json, "BossIndex", profile.BossIndex, repairs, "");
    ReadMember(json, "Features", profile.Features, repairs, "");
    ReadMember(json, "BossFight", profile.BossFight, repairs, "");
    MergeMap(json, "Launchers", profile.Launchers, repairs,
             [](const Json& value, int32_t key, Repairs& found,
                const std::string& path) -> std::optional<Launcher> {
                 // An empty result makes MergeMap report the entry and leave a default launcher of
                 // that key in place.
                 if (!value.is_object()) {
                     return std::nullopt;
                 }
                 return ReadLauncher(value, key, found, path);
             });
    MergeMap(json, "Talents", profile.Talents, repairs, ReadNumber<int32_t>);
    MergeMap(json, "Evolutions", profile.Evolutions, repairs, ReadNumber<int32_t>);
    MergeMap(json, "Counters", profile.Counters, repairs, ReadNumber<int64_t>);
    MergeMap(json, "Achievements", profile.Achievements, repairs,
             [](const Json& value, int32_t key, Repairs& found,
                const std::string& path) -> std::optional<Achieve> {
                 if (!value.is_object()) {
                     return std::nullopt;
                 }
                 return ReadAchieve(value, key, found, path);
             });
    return profile;
}

Options ReadOptions(const Json& json, Repairs& repairs) {
    Options options;
    // Read through an integer because ReadMember knows no enums. A number that is no known
    // language gets through and is left to Options::Check().
    auto language = static_cast<int32_t>(options.Language);
    ReadMember(json, "Language", language, repairs, "");
    options.Language = static_cast<kLanguage>(language);
    ReadMember(json, "SoundEnabled", options.SoundEnabled, repairs, "");
    ReadMember(json, "LightEnabled", options.LightEnabled, repairs, "");
    ReadMember(json, "ScientificNotation", options.ScientificNotation, repairs, "");
    ReadMember(json, "ReducedEffects", options.ReducedEffects, repairs, "");
    ReadMember(json, "FrameRateCap", options.FrameRateCap, repairs, "");
    return options;
}

// Room for a late game's profile text, so writing it grows the string once or not at all.
constexpr size_t PROFILE_TEXT_RESERVE = 8192;

void AppendNumber(std::string& out, int64_t value) {
    // format_int writes into a buffer of its own, so no temporary string is made per number.
    const fmt::format_int text(value);
    out.append(text.data(), text.size());
}

/// ,"name":value; the names are plain ASCII and need no escapes.
void AppendMember(std::string& out, std::string_view name, int64_t value) {
    // Starts with a comma, so the caller must already have written a first member: UserName for
    // the profile, Entry for launchers and achievements.
    out += ",\"";
    out += name;
    out += "\":";
    AppendNumber(out, value);
}

/// A map as an object whose members are named by the keys in decimal, in key order.
template <class V, class Write>
void AppendMap(std::string& out, const std::map<int32_t, V>& map, Write write) {
    // Counts 3 and 0 under the keys 1001 and 1002 come out as {"1001":3,"1002":0}, and an empty
    // map as {}. The fixed key order lets equal maps give equal text, which ProfileChanged relies
    // on.
    out += '{';
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += '"';
        AppendNumber(out, key);
        out += "\":";
        write(out, value);
    }
    out += '}';
}

/// Keeps a stored text under "<key>.<suffix>" (or the first free "<key>.<suffix>.N"), unless one
/// of those already holds the same text; returns that key.
std::string KeepAside(KeyValueStore& store, const std::string& key, const std::string& text,
                      const char* suffix = "broken") {
    std::string backup = fmt::format("{}.{}", key, suffix);
    // With the suffix "broken" the names tried are key.broken, key.broken.1, key.broken.2 and so
    // on. Loading the same damaged text again finds its earlier copy and adds no further one.
    for (int32_t n = 1; store.HasKey(backup); ++n) {
        if (store.GetString(backup) == text) {
            return backup;
        }
        backup = fmt::format("{}.{}.{}", key, suffix, n);
    }
    store.SetString(backup, text);
    return backup;
}

/// The object a text holds; nothing when it is not a JSON object or nests too deep to parse.
std::optional<Json> ParseObject(const std::string& text) {
    Json json = GameHelper::ParseBoundedJson(text);
    // A text that parses but holds an array or a bare number is refused too, since the readers
    // look up members by name.
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    return json;
}

void LogRepairs(const std::string& key, const std::vector<std::string>& repairs) {
    for (const std::string& line : repairs) {
        spdlog::warn("Archive \"{}\": {}", key, line);
    }
}

bool ReadsClean(const Json& json) {
    // Goes through text and the same reader as a load, so clean means here what it means in
    // LoadProfile: readable and without a single repair.
    GameHelper::ArchiveReading<Profile> reading = GameHelper::ReadProfileText(json.dump());
    return reading.record && reading.repairs.empty();
}

/// The clean backup with every member of the damaged text laid over it that keeps it clean; a map
/// is taken entry by entry. The members that stayed the backup's are added to taken.
Json MergeOverBackup(const Json& damaged, const Json& backup, std::vector<std::string>& taken) {
    // The result stays clean at each step, because a change is taken over only after the whole
    // record has passed with it. The members are tried in the order of the damaged text, and each
    // trial reads the complete profile again.
    Json merged = backup;
    for (const auto& [name, value] : damaged.items()) {
        Json trial = merged;
        // A member is first tried whole. If the damaged text has a Level of -5, Check would repair
        // it, so the trial fails and the backup's Level stays.
        trial[name] = value;
        if (ReadsClean(trial)) {
            merged = std::move(trial);
            continue;
        }
        auto known = merged.find(name);
        // Single entries can be merged only when both sides hold an object; otherwise the backup's
        // state stands for the whole member.
        if (!value.is_object() || known == merged.end() || !known->is_object()) {
            taken.push_back(GameHelper::Printable(name));
            continue;
        }
        for (const auto& [entry, item] : value.items()) {
            Json entryTrial = merged;
            // Each entry is laid over the backup's map, so one bad launcher does not cost the good
            // ones, and entries that only the backup has remain.
            entryTrial[name][entry] = item;
            if (ReadsClean(entryTrial)) {
                merged = std::move(entryTrial);
            } else {
                taken.push_back(
                    fmt::format("{}.{}", GameHelper::Printable(name), GameHelper::Printable(entry)));
            }
        }
    }
    return merged;
}

/// The backup on file, read. One that is not readable or needs repairs is kept aside first,
/// since the next save replaces it.
GameHelper::ArchiveReading<Profile> ReadBackup(KeyValueStore& store, std::optional<std::string>& text) {
    const std::string& key = GameHelper::PROFILE_BACKUP_KEY;
    if (!store.HasKey(key)) {
        return {};
    }
    // The text is handed out even if the reading fails, so callers must look at the reading before
    // they use it.
    text = store.GetString(key);
    GameHelper::ArchiveReading<Profile> reading = GameHelper::ReadProfileText(*text);
    // A backup that needed repairs still returns its record, which LoadProfile can fall back on
    // but does not merge with.
    if (!reading.record || !reading.repairs.empty()) {
        std::string aside = KeepAside(store, key, *text);
        spdlog::warn("Archive \"{}\" is {}; kept it as \"{}\"", key,
                     reading.record ? "damaged" : "not readable", aside);
        LogRepairs(key, reading.repairs);
    }
    return reading;
}

/// Goes on from the backup's record; a clean backup stays the next save's backup.
void UseBackup(GameHelper::ArchiveReading<Profile> backup, const std::optional<std::string>& backupText) {
    // The caller must have made sure that backup.record holds a value. After a repaired backup
    // lastGood stays empty, so the next save has no earlier text to write as backup.
    if (backup.repairs.empty()) {
        Record().lastGood = backupText;
    }
    GameData::TheProfile() = std::move(*backup.record);
}

void LoadProfile(const std::string& key) {
    SaveRecord& saves = Record();
    KeyValueStore& store = KeyValueStore::Instance();
    // Cleared before anything is read, so a load that ends without a clean text cannot leave the
    // text of an earlier load to be written as backup.
    saves.lastGood.reset();
    saves.keepBackup = false;
    std::optional<std::string> backupText;
    GameHelper::ArchiveReading<Profile> backup = ReadBackup(store, backupText);
    const bool backupClean = backup.record && backup.repairs.empty();
    if (!store.HasKey(key)) {
        // Only damage removes the record and leaves its backup: a wipe takes both.
        if (backup.record) {
            spdlog::warn("Archive \"{}\" is missing; went back to the backup \"{}\"", key,
                         GameHelper::PROFILE_BACKUP_KEY);
            UseBackup(std::move(backup), backupText);
        }
        // With neither a record nor a readable backup, TheProfile() is left as it stands.
        return;
    }
    std::string text = store.GetString(key);
    GameHelper::ArchiveReading<Profile> reading = GameHelper::ReadProfileText(text);
    // Only a text that needed no repair becomes lastGood, as that is what the next save writes as
    // the backup.
    if (reading.record && reading.repairs.empty()) {
        saves.lastGood = text;
        GameData::TheProfile() = std::move(*reading.record);
        return;
    }
    // Done before the profile is replaced: the next save overwrites this key, and the copy then
    // holds the only trace of the damaged text.
    std::string aside = KeepAside(store, key, text);
    // No record means that the text was not a JSON object at all, so there are no members to
    // merge. Even a backup that needed repairs is then preferred to defaults.
    if (!reading.record) {
        if (backup.record) {
            spdlog::warn(
                "Archive \"{}\" is not readable; kept it as \"{}\" and went back to the backup \"{}\"", key,
                aside, GameHelper::PROFILE_BACKUP_KEY);
            UseBackup(std::move(backup), backupText);
            return;
        }
        spdlog::warn(
            "Archive \"{}\" is not readable and has no readable backup; kept it as \"{}\" and using defaults",
            key, aside);
        GameData::TheProfile() = Profile();
        return;
    }
    LogRepairs(key, reading.repairs);
    // A clean backup guarantees that backupText is set and parses, and reading.record guarantees
    // the same for text, so the dereferences below hold.
    if (backupClean) {
        std::vector<std::string> taken;
        Json merged = MergeOverBackup(*ParseObject(text), *ParseObject(*backupText), taken);
        for (const std::string& member : taken) {
            spdlog::warn("Archive \"{}\": {} taken from the backup \"{}\"", key, member,
                         GameHelper::PROFILE_BACKUP_KEY);
        }
        // Read again from the merged JSON, so the profile put to use is the mended one and not the
        // record that Check had clamped.
        reading = GameHelper::ReadProfileText(merged.dump());
        // A repaired record must never replace the good one it was mended from; a copy of that
        // one is kept too, for the sessions after this one rotate the backup again.
        saves.keepBackup = true;
        std::string kept = KeepAside(store, GameHelper::PROFILE_BACKUP_KEY, *backupText, "before-repair");
        spdlog::warn("Archive \"{}\" stays as it is this session and is kept as \"{}\"",
                     GameHelper::PROFILE_BACKUP_KEY, kept);
    }
    spdlog::warn("Archive \"{}\" needed {} repairs; the stored text is kept as \"{}\"", key,
                 reading.repairs.size(), aside);
    // lastGood stays empty on this path, so the first save writes the profile alone. Later saves
    // do have a lastGood, and after a merge it is keepBackup that stops them from replacing the
    // backup.
    GameData::TheProfile() = std::move(*reading.record);
}

void LoadOptions(const std::string& key) {
    KeyValueStore& store = KeyValueStore::Instance();
    if (!store.HasKey(key)) {
        // Nothing stored leaves TheOptions() as it stands.
        return;
    }
    std::string text = store.GetString(key);
    GameHelper::ArchiveReading<Options> reading = GameHelper::ReadOptionsText(text);
    if (!reading.record) {
        // Options have no backup of their own, so an unreadable text leads straight to defaults,
        // with the text set aside before the next save overwrites it.
        std::string aside = KeepAside(store, key, text);
        spdlog::warn("Archive \"{}\" is not readable; kept it as \"{}\" and using defaults", key, aside);
        GameData::TheOptions() = Options();
        return;
    }
    if (!reading.repairs.empty()) {
        std::string aside = KeepAside(store, key, text);
        LogRepairs(key, reading.repairs);
        spdlog::warn("Archive \"{}\" needed {} repairs; the stored text is kept as \"{}\"", key,
                     reading.repairs.size(), aside);
    }
    GameData::TheOptions() = *reading.record;
}

void NoteFailure(const std::string& key, const StoreError& error) {
    SaveRecord& saves = Record();
    // failures counts up and is not reset by a later success, while failing is cleared once no key
    // is left in failedKeys.
    ++saves.health.failures;
    saves.health.failing = true;
    saves.health.kind = error.GetKind();
    saves.health.reason = error.what();
    saves.failedKeys.insert(key);
    spdlog::error("Saving \"{}\" failed: {}", key, error.what());
}

/// Writes the record of key once; throws StoreError.
void Store(const std::string& key) {
    SaveRecord& saves = Record();
    KeyValueStore& store = KeyValueStore::Instance();
    // Keys other than the profile's are treated as the options, so SaveArchive filters out unknown
    // ones before it calls this.
    if (key == ArchiveKey::Profile) {
        // The stamp goes into the live profile before the text is made, so memory and store carry
        // the same time.
        GameData::TheProfile().Timestamp = (saves.realTimeStamps ? Device::SystemNow() : Device::Now()).Ticks;
        std::string text = GameHelper::ProfileToJson(GameData::TheProfile());
        std::vector<std::pair<std::string, std::string>> entries;
        // Moves the previous text to the backup key. An unchanged text is skipped, as it would
        // make the backup a mere duplicate of the record.
        if (saves.lastGood && *saves.lastGood != text && !saves.keepBackup) {
            entries.emplace_back(GameHelper::PROFILE_BACKUP_KEY, *saves.lastGood);
        }
        entries.emplace_back(key, text);
        // Record and backup go to the store in one call. If it throws, the lines below are not
        // reached, so lastGood still names the earlier text and the second attempt writes the same
        // backup.
        store.SetStrings(entries);
        saves.lastGood = std::move(text);
        ++saves.saveCount;
        const auto now = std::chrono::steady_clock::now();
        // An empty lastCopy makes the copy due at once; after that it waits SECOND_COPY_SECONDS.
        // The steady clock keeps a change of the device's time from hurrying or stalling it.
        if (!saves.lastCopy ||
            now - *saves.lastCopy >= std::chrono::duration<double>(GameHelper::SECOND_COPY_SECONDS)) {
            // Must follow the update of lastGood, because the copy is written from that text and
            // not from the live profile.
            GameHelper::WriteSecondCopy();
        }
    } else {
        store.SetString(key, GameHelper::OptionsToJson(GameData::TheOptions()));
    }
}

}  // namespace

namespace GameHelper {

Json RecordsDocument(const std::string& profileText, const std::string& optionsText) {
    Json document;
    document["version"] = RECORDS_FORMAT_VERSION;
    // parse throws on malformed text; WriteSecondCopy catches that together with file errors.
    document["profile"] = Json::parse(profileText);
    document["options"] = Json::parse(optionsText);
    return document;
}

std::string SecondCopyPath(const std::string& savePath) {
    return savePath + ".last-good";
}

void WriteSecondCopy() {
    SaveRecord& saves = Record();
    KeyValueStore& store = KeyValueStore::Instance();
    // A store in memory has no file to put a copy beside. While keepBackup is set the existing
    // copy is left alone too, so a mended record does not replace it.
    if (store.Path() == ":memory:" || !saves.lastGood || saves.keepBackup) {
        return;
    }
    // Set before the attempt, so a failing disk is tried again after the interval and not on each
    // save.
    saves.lastCopy = std::chrono::steady_clock::now();
    try {
        std::string options = store.GetString(ArchiveKey::Options);
        // Options that were never stored or cannot be parsed are replaced by the live ones, since
        // RestoreSecondCopy refuses a document without an options object.
        if (!ParseObject(options)) {
            options = OptionsToJson(GameData::TheOptions());
        }
        SyncedFile::Replace(SecondCopyPath(store.Path()),
                            RecordsDocument(*saves.lastGood, options).dump() + '\n');
    } catch (const std::exception& error) {
        spdlog::warn("The second copy of the records was not written: {}", error.what());
    }
}

bool RestoreSecondCopy() {
    KeyValueStore& store = KeyValueStore::Instance();
    const std::string path = SecondCopyPath(store.Path());
    std::error_code error;
    // file_size returns the largest possible value on error, so a file whose size cannot be read
    // fails the limit as well.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > MAX_COPY_BYTES) {
        spdlog::error("No second copy of the records at {}; the game starts afresh", path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<Json> document = ParseObject(text);
    // Dereferences document, so it may be called only after the test for an empty document. It
    // returns a copy of the member, or nothing when that is not an object.
    auto member = [&document](const char* name) {
        auto it = document->find(name);
        return it != document->end() && it->is_object() ? std::optional<Json>(*it) : std::nullopt;
    };
    auto version = document ? document->find("version") : Json::iterator();
    // The order matters: the empty document is ruled out first, then the missing version, and only
    // then is version dereferenced.
    if (!document || version == document->end() || *version != RECORDS_FORMAT_VERSION || !member("profile") ||
        !member("options")) {
        spdlog::error("The second copy of the records {} is not readable; the game starts afresh", path);
        return false;
    }
    // Both records go back in one call, so profile and options come from the same copy. Only the
    // outer shape has been checked; types and ranges are dealt with when LoadArchive reads the
    // records.
    store.SetStrings(
        {{ArchiveKey::Profile, member("profile")->dump()}, {ArchiveKey::Options, member("options")->dump()}});
    spdlog::warn("The records were put back from their second copy {}", path);
    return true;
}

std::string ProfileToJson(const Profile& profile) {
    // Saved several times a second in a long run: written straight out, as the JSON library's
    // compact dump of the same members in the same order would write them.
    std::string out;
    out.reserve(PROFILE_TEXT_RESERVE);
    out += "{\"UserName\":";
    // The name is the only free text in the profile and may need escapes. dump throws on invalid
    // UTF-8, which is why ReadProfile does not leave half a character at the end of a cut name.
    out += Json(profile.UserName).dump();
    AppendMember(out, "Timestamp", profile.Timestamp);
    AppendMember(out, "Level", profile.Level);
    AppendMember(out, "Coin", profile.Coin);
    AppendMember(out, "Gold", profile.Gold);
    AppendMember(out, "Gems", profile.Gems);
    AppendMember(out, "Medals", profile.Medals);
    AppendMember(out, "ClickLevel", profile.ClickLevel);
    AppendMember(out, "LaserLevel", profile.LaserLevel);
    AppendMember(out, "BossIndex", profile.BossIndex);
    AppendMember(out, "Features", profile.Features);
    // Written only during a fight, so every other save reads as it always did.
    if (profile.BossFight != 0) {
        AppendMember(out, "BossFight", profile.BossFight);
    }
    out += ",\"Launchers\":";
    // Member names must match those in ReadLauncher, which ignores names it does not know. A
    // renamed field would load as its default without a repair line.
    AppendMap(out, profile.Launchers, [](std::string& text, const Launcher& launcher) {
        text += "{\"Entry\":";
        AppendNumber(text, launcher.Entry);
        AppendMember(text, "Prime", launcher.Prime);
        AppendMember(text, "Power", launcher.Power);
        AppendMember(text, "Count", launcher.Count);
        text += '}';
    });
    out += ",\"Talents\":";
    AppendMap(out, profile.Talents, AppendNumber);
    out += ",\"Evolutions\":";
    AppendMap(out, profile.Evolutions, AppendNumber);
    out += ",\"Counters\":";
    AppendMap(out, profile.Counters, AppendNumber);
    out += ",\"Achievements\":";
    AppendMap(out, profile.Achievements, [](std::string& text, const Achieve& achieve) {
        text += "{\"Entry\":";
        AppendNumber(text, achieve.Entry);
        AppendMember(text, "Progress", achieve.Progress);
        text += achieve.Received ? ",\"Received\":true}" : ",\"Received\":false}";
    });
    out += '}';
    return out;
}

std::string OptionsToJson(const Options& options) {
    Json json;
    // Written as a number, as ReadOptions expects. The ordered JSON type keeps the members in the
    // order they are assigned here.
    json["Language"] = static_cast<int32_t>(options.Language);
    json["SoundEnabled"] = options.SoundEnabled;
    json["LightEnabled"] = options.LightEnabled;
    json["ScientificNotation"] = options.ScientificNotation;
    json["ReducedEffects"] = options.ReducedEffects;
    json["FrameRateCap"] = options.FrameRateCap;
    return json.dump();
}

// The result has three states: no record for an unreadable text, a record with repairs for a
// damaged one, and a record without repairs for a clean one. The tables must be parsed beforehand,
// because Check drops entries that have no row.
ArchiveReading<Profile> ReadProfileText(const std::string& text) {
    ArchiveReading<Profile> reading;
    std::optional<Json> json = ParseObject(text);
    if (!json) {
        return reading;
    }
    Profile profile = ReadProfile(*json, reading.repairs);
    // The reader's lines come before those of Check, so a wrong type is listed ahead of a value
    // out of range.
    for (std::string& line : profile.Check()) {
        reading.repairs.push_back(std::move(line));
    }
    reading.record = std::move(profile);
    return reading;
}

// Same three states as ReadProfileText, with Options::Check() as the second step.
ArchiveReading<Options> ReadOptionsText(const std::string& text) {
    ArchiveReading<Options> reading;
    std::optional<Json> json = ParseObject(text);
    if (!json) {
        return reading;
    }
    Options options = ReadOptions(*json, reading.repairs);
    for (std::string& line : options.Check()) {
        reading.repairs.push_back(std::move(line));
    }
    reading.record = options;
    return reading;
}

bool SaveArchive(const std::string& key) {
    SaveRecord& saves = Record();
    // An unknown key returns false but is not recorded as a failure, so there is nothing for
    // RetryFailedSaves to try again.
    if (key != ArchiveKey::Profile && key != ArchiveKey::Options) {
        return false;
    }
    for (int32_t attempt = 1;; ++attempt) {
        try {
            Store(key);
            // The failing state ends only when no key is left. If profile and options have both
            // failed, saving the profile alone still leaves the health failing.
            saves.failedKeys.erase(key);
            if (saves.failedKeys.empty()) {
                saves.health.failing = false;
                saves.health.reason.clear();
            }
            return true;
        } catch (const StoreError& error) {
            // The first StoreError falls through to another round; the second is recorded and
            // gives false. Exceptions of other types are not caught here and reach the caller.
            if (attempt == SAVE_ATTEMPTS) {
                NoteFailure(key, error);
                return false;
            }
        }
    }
}

void AskSave(const std::string& key) {
    SaveRecord& saves = Record();
    // Outside a batch the save runs before this returns. The result is dropped, so a failure shows
    // up only in Health().
    if (saves.batchDepth == 0) {
        SaveArchive(key);
        return;
    }
    // A key asked for several times in a batch is saved once, with the state at the release, and
    // keys keep the order in which they were first asked for.
    if (std::find(saves.asked.begin(), saves.asked.end(), key) == saves.asked.end()) {
        saves.asked.push_back(key);
    }
}

void HoldSaves() {
    // Batches nest, so each call needs one matching ReleaseSaves, or DropHeldSaves after an error;
    // otherwise AskSave keeps collecting keys and saves nothing.
    ++Record().batchDepth;
}

void ReleaseSaves() {
    SaveRecord& saves = Record();
    // The first test keeps an unmatched release from taking the depth below 0. From depth 2 the
    // call goes to 1 and returns; from 1 it goes to 0 and the saves run.
    if (saves.batchDepth == 0 || --saves.batchDepth > 0) {
        return;
    }
    // Taken first: the loop walks a list that no save it makes can change.
    const std::vector<std::string> asked = std::move(saves.asked);
    // A moved-from vector is valid but its content is not specified, so it is emptied explicitly.
    saves.asked.clear();
    for (const std::string& key : asked) {
        SaveArchive(key);
    }
}

// Ends one level like ReleaseSaves but writes nothing, so the stored records keep the state from
// before the batch. Keys asked for at outer levels are forgotten too.
void DropHeldSaves() {
    SaveRecord& saves = Record();
    if (saves.batchDepth == 0) {
        return;
    }
    --saves.batchDepth;
    for (const std::string& key : saves.asked) {
        spdlog::error("{} was not saved after an error: the record may stand half-changed", key);
    }
    saves.asked.clear();
}

void LoadArchive(const std::string& key) {
    if (key == ArchiveKey::Profile) {
        LoadProfile(key);
    } else if (key == ArchiveKey::Options) {
        LoadOptions(key);
    }
}

int64_t SaveCount() {
    return Record().saveCount;
}

const SaveHealth& Health() {
    return Record().health;
}

// Unlike NoteFailure this records no key, since no particular record failed. The next successful
// save therefore clears the failing state, unless other keys are still waiting.
void ReportSaveFailure(const StoreError& error) {
    SaveRecord& saves = Record();
    ++saves.health.failures;
    saves.health.failing = true;
    saves.health.kind = error.GetKind();
    saves.health.reason = error.what();
    spdlog::error("The save cannot be written: {}", error.what());
}

bool RetryFailedSaves() {
    SaveRecord& saves = Record();
    // True means that nothing is outstanding, so it is also the answer when no save had failed.
    if (!saves.health.failing) {
        return true;
    }
    if (saves.failedKeys.empty()) {
        // Only the start-up check failed; a profile save shows whether the store takes writes now.
        saves.failedKeys.insert(ArchiveKey::Profile);
    }
    // A copy is walked because SaveArchive erases from failedKeys on success, which would
    // invalidate the iterator of a loop over the set itself.
    std::set<std::string> keys = saves.failedKeys;
    for (const std::string& key : keys) {
        SaveArchive(key);
    }
    return !saves.health.failing;
}

bool ProfileChanged() {
    SaveRecord& saves = Record();
    // Without a good text there is nothing to compare with, so the profile counts as changed.
    if (!saves.lastGood) {
        return true;
    }
    Profile stamped = GameData::TheProfile();
    std::optional<Json> last = ParseObject(*saves.lastGood);
    if (last) {
        // The copy takes over the stored time, so the passing of time alone is no change and the
        // live profile keeps its stamp.
        stamped.Timestamp = last->value("Timestamp", int64_t{0});
    }
    // Compares byte for byte. A stored text with the same values but other spacing or member order
    // therefore counts as changed.
    return ProfileToJson(stamped) != *saves.lastGood;
}

void UseRealTimeStamps(bool real) {
    // Decides whether later profile saves are stamped from Device::SystemNow() or Device::Now(); a
    // stamp already written is not altered.
    Record().realTimeStamps = real;
}

void ForgetStoredProfile() {
    SaveRecord& saves = Record();
    // Otherwise the next save would write the forgotten profile as the new game's backup. The
    // records in the store itself are not touched here.
    saves.lastGood.reset();
    saves.keepBackup = false;
    // Nor through the second copy: it goes, and the next save writes the new game's at once.
    saves.lastCopy.reset();
    const std::string& path = KeyValueStore::Instance().Path();
    if (path != ":memory:") {
        // A copy that does not exist is no error for remove, and other failures are ignored so
        // that a new game can still start.
        std::error_code ignored;
        std::filesystem::remove(SecondCopyPath(path), ignored);
    }
}

}  // namespace GameHelper
