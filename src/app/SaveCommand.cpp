#include "app/SaveCommand.h"

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/AssetsLocation.h"
#include "core/ArchiveKey.h"
#include "core/AssetAddress.h"
#include "core/SaveArchive.h"
#include "core/TableDataManager.h"
#include "platform/KeyValueStore.h"
#include "util/BoundedJson.h"
#include "util/GameHelper.h"

using Json = nlohmann::ordered_json;

namespace {

/// A save document is two small records; anything far larger was not written by export.
constexpr std::uintmax_t MAX_DOCUMENT_BYTES = 4 * 1024 * 1024;

/// Opens the save and parses the tables the checks of the records need. A save that does not
/// exist is refused: a mistyped path must not make folders and a fresh save.
KeyValueStore& OpenSave(const SaveOptions& options) {
    const std::string path = options.savePath.empty() ? KeyValueStore::DefaultPath() : options.savePath;
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        throw std::runtime_error(fmt::format("there is no save at {}", path));
    }
    std::filesystem::path tables =
        std::filesystem::path(ResolveAssetsDir(options.assetsDir)) / AssetAddress::AllTables;
    std::ifstream file(tables, std::ios::binary);
    if (!file) {
        throw std::runtime_error(fmt::format("cannot read the tables {}", tables.string()));
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    TableDataManager::Parse(bytes);
    if (!TableDataManager::LastError().empty()) {
        throw std::runtime_error(fmt::format("{}: {}", tables.string(), TableDataManager::LastError()));
    }
    KeyValueStore& store = KeyValueStore::Instance();
    store.Open(path);
    return store;
}

/// The stored profile as the game would load it: the main text, else its backup, else defaults.
Profile StoredProfile(KeyValueStore& store, std::ostream& err) {
    for (const std::string& key : {std::string(ArchiveKey::Profile), GameHelper::PROFILE_BACKUP_KEY}) {
        if (!store.HasKey(key)) {
            continue;
        }
        GameHelper::ArchiveReading<Profile> reading = GameHelper::ReadProfileText(store.GetString(key));
        if (!reading.record) {
            err << "brickstorm save export: " << key << " is not readable\n";
            continue;
        }
        for (const std::string& line : reading.repairs) {
            err << "brickstorm save export: " << key << ": " << line << '\n';
        }
        return std::move(*reading.record);
    }
    return Profile();
}

Options StoredOptions(KeyValueStore& store, std::ostream& err) {
    if (store.HasKey(ArchiveKey::Options)) {
        GameHelper::ArchiveReading<Options> reading =
            GameHelper::ReadOptionsText(store.GetString(ArchiveKey::Options));
        if (reading.record) {
            for (const std::string& line : reading.repairs) {
                err << "brickstorm save export: " << ArchiveKey::Options << ": " << line << '\n';
            }
            return *reading.record;
        }
        err << "brickstorm save export: " << ArchiveKey::Options << " is not readable\n";
    }
    return Options();
}

std::string ReadDocument(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error(fmt::format("{} is not a readable file", path));
    }
    if (std::filesystem::file_size(path, error) > MAX_DOCUMENT_BYTES) {
        throw std::runtime_error(fmt::format("{} is larger than {} bytes", path, MAX_DOCUMENT_BYTES));
    }
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The record of member name, checked; its problems are added to problems.
template <class T, class Read>
std::optional<T> CheckedRecord(const Json& document, const char* name, Read read,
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

/// Members of given that written lacks, by their path: what the game would drop. Maps are
/// followed into their entries.
void UnknownMembers(const Json& given, const Json& written, const std::string& path,
                    std::vector<std::string>& unknown) {
    for (const auto& [name, value] : given.items()) {
        const std::string where = path + GameHelper::Printable(name);
        auto it = written.find(name);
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
    for (int32_t n = 1; store.HasKey(backup); ++n) {
        backup = fmt::format("{}.before-import.{}", key, n);
    }
    return backup;
}

}  // namespace

int RunSaveExport(const SaveOptions& options, std::ostream& out, std::ostream& err) {
    try {
        KeyValueStore& store = OpenSave(options);
        Json document = GameHelper::RecordsDocument(GameHelper::ProfileToJson(StoredProfile(store, err)),
                                                    GameHelper::OptionsToJson(StoredOptions(store, err)));
        store.Close();
        out << document.dump(2) << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << "brickstorm save export: " << e.what() << '\n';
        return 1;
    }
}

int RunSaveImport(const SaveOptions& options, std::ostream& out, std::ostream& err) {
    try {
        // The file is checked before the save is even opened: a refused import touches nothing.
        const std::string text = ReadDocument(options.file);
        if (!GameHelper::NestsWithin(text)) {
            err << "brickstorm save import: " << options.file << " nests arrays or objects deeper than "
                << GameHelper::MAX_JSON_DEPTH << " levels\n";
            return 1;
        }
        Json document = Json::parse(text, nullptr, false);
        if (document.is_discarded() || !document.is_object()) {
            err << "brickstorm save import: " << options.file << " is not a JSON object\n";
            return 1;
        }
        // An export made before the format had a version is of the first.
        const Json version = document.value("version", Json(1));
        if (!version.is_number_integer() || version.get<int64_t>() < 1 ||
            version.get<int64_t>() > GameHelper::RECORDS_FORMAT_VERSION) {
            err << "brickstorm save import: " << options.file << ": version " << version.dump()
                << " is not one this game reads (1.." << GameHelper::RECORDS_FORMAT_VERSION
                << "); it was written by a later game\n";
            return 1;
        }
        KeyValueStore& store = OpenSave(options);
        std::vector<std::string> problems;
        std::optional<Profile> profile =
            CheckedRecord<Profile>(document, "profile", GameHelper::ReadProfileText, problems);
        std::optional<Options> settings =
            CheckedRecord<Options>(document, "options", GameHelper::ReadOptionsText, problems);
        if (profile && settings) {
            // A member this game does not know would be dropped without a word.
            std::vector<std::string> unknown;
            UnknownMembers(document,
                           GameHelper::RecordsDocument(GameHelper::ProfileToJson(*profile),
                                                       GameHelper::OptionsToJson(*settings)),
                           "", unknown);
            for (const std::string& member : unknown) {
                problems.push_back(fmt::format("{}: not a member this game knows", member));
            }
        }
        if (!problems.empty()) {
            for (const std::string& problem : problems) {
                err << "brickstorm save import: " << options.file << ": " << problem << '\n';
            }
            err << "brickstorm save import: nothing was imported\n";
            store.Close();
            return 1;
        }

        std::vector<std::pair<std::string, std::string>> entries;
        std::vector<std::string> kept;
        for (const std::string& key : {std::string(ArchiveKey::Profile), std::string(ArchiveKey::Options)}) {
            if (store.HasKey(key)) {
                std::string backup = FreeBackupKey(store, key);
                entries.emplace_back(backup, store.GetString(key));
                kept.push_back(backup);
            }
        }
        entries.emplace_back(ArchiveKey::Profile, GameHelper::ProfileToJson(*profile));
        entries.emplace_back(ArchiveKey::Options, GameHelper::OptionsToJson(*settings));
        store.SetStrings(entries);
        store.Close();
        out << "imported " << options.file;
        if (!kept.empty()) {
            out << "; the records it replaced are kept as " << kept.front();
            for (size_t i = 1; i < kept.size(); ++i) {
                out << " and " << kept[i];
            }
        }
        out << '\n';
        return 0;
    } catch (const std::exception& e) {
        err << "brickstorm save import: " << e.what() << '\n';
        return 1;
    }
}
