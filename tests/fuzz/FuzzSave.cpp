// The profile and options loader, fed any texts as the stored records, then saved and loaded
// again: what a load keeps must survive the round trip unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ArchiveKey.h"
#include "core/SaveArchive.h"
#include "fuzz/FuzzSetup.h"
#include "platform/KeyValueStore.h"
#include "ui/GameState.h"

namespace {

/// Loads both records from the store, saves them and returns what was stored.
std::string LoadThenSave() {
    GameState::NewGame();
    GameHelper::LoadArchive(ArchiveKey::Profile);
    GameHelper::LoadArchive(ArchiveKey::Options);
    GameHelper::SaveArchive(ArchiveKey::Profile);
    GameHelper::SaveArchive(ArchiveKey::Options);
    KeyValueStore& store = KeyValueStore::Instance();
    return store.GetString(ArchiveKey::Profile) + '\n' + store.GetString(ArchiveKey::Options);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = FuzzSetup::Quiet() && FuzzSetup::GameTables();
    (void)ready;
    // The profile text, then after the first NUL the options text.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    KeyValueStore& store = KeyValueStore::Instance();
    store.DeleteAll();
    store.SetString(ArchiveKey::Profile, input.substr(0, split));
    if (split != std::string::npos) {
        store.SetString(ArchiveKey::Options, input.substr(split + 1));
    }

    const std::string first = LoadThenSave();
    if (LoadThenSave() != first) {
        __builtin_trap();
    }
    return 0;
}
