// `save import`, fed any bytes as the document to import into a save holding a known game: a
// refused import must leave every key of the save as it was, an accepted one must store records
// that the game then loads without a single repair.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/SaveCommand.h"
#include "core/ArchiveKey.h"
#include "core/SaveArchive.h"
#include "fuzz/FuzzSetup.h"
#include "platform/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("brickstorm-fuzz-import-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

fs::path SavePath() {
    return Folder() / "save.db";
}

/// Every key of the save with its value, read apart from the game's store.
std::map<std::string, std::string> Contents() {
    std::map<std::string, std::string> contents;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SavePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            contents[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return contents;
}

/// The save as a known game left it: a profile at level 7 and its options, nothing else.
void ResetSave() {
    KeyValueStore& store = KeyValueStore::Instance();
    store.Open(SavePath().string());
    store.DeleteAll();
    Profile profile;
    profile.Level = 7;
    store.SetStrings({{ArchiveKey::Profile, GameHelper::ProfileToJson(profile)},
                      {ArchiveKey::Options, GameHelper::OptionsToJson(Options())}});
    store.Close();
}

bool LoadsClean(const std::map<std::string, std::string>& contents, const std::string& key) {
    auto it = contents.find(key);
    if (it == contents.end()) {
        return false;
    }
    if (key == ArchiveKey::Profile) {
        auto reading = GameHelper::ReadProfileText(it->second);
        return reading.record && reading.repairs.empty();
    }
    auto reading = GameHelper::ReadOptionsText(it->second);
    return reading.record && reading.repairs.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = FuzzSetup::Quiet() && FuzzSetup::GameTables();
    (void)ready;
    const fs::path document = Folder() / "document.json";
    std::ofstream(document, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ResetSave();
    const std::map<std::string, std::string> before = Contents();

    SaveOptions options;
    options.savePath = SavePath().string();
    options.assetsDir = BRICKSTORM_TEST_ASSETS;
    options.file = document.string();
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunSaveImport(options, out, err);
    const std::map<std::string, std::string> after = Contents();
    if (code != 0 && after != before) {
        __builtin_trap();
    }
    if (code == 0 && (!LoadsClean(after, ArchiveKey::Profile) || !LoadsClean(after, ArchiveKey::Options) ||
                      after.at("Archive_Profile.before-import") != before.at(ArchiveKey::Profile))) {
        __builtin_trap();
    }
    // The tables the import parsed are the game's own; the next input starts from them too.
    return 0;
}
