/*
 * Moves a save's records out to a document and back in. Both commands go through OpenSave, which
 * loads the tables before the store, because the checks of the records depend on them. Export
 * reads the stored texts, closes the store and prints the document on out, with repairs and
 * unreadable records told on err. Import reads and checks the whole document first and replaces
 * the records only when no problem was found. Either way an exception ends as one line on err and
 * exit code 1.
 */
#include "app/SaveCommand.h"

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/AssetsLocation.h"
#include "core/ArchiveKey.h"
#include "core/AssetAddress.h"
#include "core/SaveArchive.h"
#include "core/SaveDocument.h"
#include "core/TableDataManager.h"
#include "core/UpgradeReach.h"
#include "platform/KeyValueStore.h"
#include "rules/WorldReach.h"
#include "util/GameHelper.h"

namespace {

/// Opens the save and parses the tables the checks of the records need. A save that does not
/// exist is refused: a mistyped path must not make folders and a fresh save.
KeyValueStore& OpenSave(const SaveOptions& options) {
    const std::string path = options.savePath.empty() ? KeyValueStore::DefaultPath() : options.savePath;
    std::error_code missing;
    // The overload with an error code makes a path that can't be examined count as missing instead
    // of throwing a filesystem error.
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
    // Parse reports trouble through LastError, so it must be asked before the tables are relied
    // on.
    if (!TableDataManager::LastError().empty()) {
        throw std::runtime_error(fmt::format("{}: {}", tables.string(), TableDataManager::LastError()));
    }
    UpgradeReach::Use(&WorldReach::Instance());
    KeyValueStore& store = KeyValueStore::Instance();
    // Opened last, so missing or broken tables are reported before the store is touched.
    store.Open(path);
    return store;
}

/// The stored profile as the game would load it: the main text, else its backup, else defaults.
Profile StoredProfile(KeyValueStore& store, std::ostream& err) {
    // The order is the preference: the backup is read only when the main text is absent or
    // unreadable. A text that needed repairs still counts as readable, and its repairs are listed
    // on err.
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

// Unlike the profile, the options have no backup to turn to, so an unreadable text gives the
// defaults.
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
    // The size is checked before the content is loaded into memory. When the size can't be read,
    // file_size returns the largest value of its type, so that case is refused here too.
    if (std::filesystem::file_size(path, error) > SaveDocument::MAX_BYTES) {
        throw std::runtime_error(fmt::format("{} is larger than {} bytes", path, SaveDocument::MAX_BYTES));
    }
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int RunSaveExport(const SaveOptions& options, std::ostream& out, std::ostream& err) {
    try {
        KeyValueStore& store = OpenSave(options);
        const Profile profile = StoredProfile(store, err);
        const Options settings = StoredOptions(store, err);
        // Closed before printing, since both records are already copies in memory.
        store.Close();
        out << SaveDocument::Write(profile, settings);
        return 0;
    } catch (const std::exception& e) {
        err << "brickstorm save export: " << e.what() << '\n';
        return 1;
    }
}

int RunSaveImport(const SaveOptions& options, std::ostream& out, std::ostream& err) {
    try {
        // Every member is checked before anything is written: a refused import touches nothing.
        const std::string text = ReadDocument(options.file);
        // Follows the reading of the document, so a wrong file name fails without opening the
        // save. It must still precede the check below, which needs the tables it loads.
        KeyValueStore& store = OpenSave(options);
        SaveDocument::Reading reading = SaveDocument::Read(text);
        if (!reading.problems.empty()) {
            // Lists every problem at once, so a document can be corrected in one pass.
            for (const std::string& problem : reading.problems) {
                err << "brickstorm save import: " << options.file << ": " << problem << '\n';
            }
            err << "brickstorm save import: nothing was imported\n";
            store.Close();
            return 1;
        }
        // The profile and options are dereferenced only here, once the list of problems is known
        // to be empty.
        const std::vector<std::string> kept = SaveDocument::Import(store, *reading.profile, *reading.options);
        store.Close();
        out << "imported " << options.file;
        // With two names kept, a and b, the line ends "are kept as a and b"; with none, this part
        // is left out.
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
