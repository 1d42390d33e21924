// The key-value store of the browser build: the same class as the desktop's, kept in the page's
// local storage. The whole store is one JSON object of texts under one storage key, so every
// write (a profile save with its backup, an import with its kept records) replaces all of it in
// one step: the page never holds half a save. A write the browser refuses leaves the stored
// document and the store's contents as they were, and throws StoreError.
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/KeyValueStore.h"
#include "platform/StoreError.h"
#include "platform/web/WebBridge.h"

namespace {

using Entries = std::map<std::string, std::string>;

/// The open store: its storage key (empty in memory) and its texts.
struct WebStore {
    std::string storageKey;
    Entries entries;
};

WebStore& Store() {
    static WebStore store;
    return store;
}

std::string ReadStorage(const std::string& key, bool& present) {
    char* text = bs_storage_read(key.c_str());
    present = text != nullptr;
    std::string value = present ? std::string(text) : std::string();
    std::free(text);
    return value;
}

/// Stores entries as the document of the open store; nothing changes when the browser refuses.
void Publish(const Entries& entries) {
    const WebStore& store = Store();
    if (store.storageKey.empty()) {
        return;
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        document[key] = value;
    }
    const std::string text = document.dump();
    switch (bs_storage_write(store.storageKey.c_str(), text.c_str())) {
        case 0:
            return;
        case 1:
            throw StoreError(StoreError::Kind::Full, "the browser's storage for this page is full");
        default:
            throw StoreError(StoreError::Kind::ReadOnly, "the browser refuses to store this page's save");
    }
}

/// The first storage key "<key>.broken[.N]" the browser does not hold yet.
std::string FreeBrokenKey(const std::string& key) {
    std::string broken = key + ".broken";
    bool present = false;
    ReadStorage(broken, present);
    for (int n = 1; present; ++n) {
        broken = fmt::format("{}.broken.{}", key, n);
        ReadStorage(broken, present);
    }
    return broken;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::Open(const std::string& path) {
    WebStore& store = Store();
    bool present = false;
    const std::string text = ReadStorage(path, present);
    Entries entries;
    if (present) {
        nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        bool readable = document.is_object();
        if (readable) {
            for (const auto& [key, value] : document.items()) {
                if (!value.is_string()) {
                    readable = false;
                    break;
                }
                entries[key] = value.get<std::string>();
            }
        }
        if (!readable) {
            // Nothing of it can be trusted as a record; it is kept whole for whoever looks.
            const std::string aside = FreeBrokenKey(path);
            if (bs_storage_write(aside.c_str(), text.c_str()) != 0) {
                throw StoreError(StoreError::Kind::Full,
                                 fmt::format("the save {} is damaged and cannot be kept aside", path));
            }
            spdlog::error("the save {} is not a store document; kept as {}, the game starts anew", path,
                          aside);
            entries.clear();
        }
    }
    store.storageKey = path;
    store.entries = std::move(entries);
    _path = path;
}

void KeyValueStore::Close() {
    Store() = WebStore{};
    _path.clear();
}

bool KeyValueStore::HasKey(const std::string& key) {
    return Store().entries.count(key) != 0;
}

std::string KeyValueStore::GetString(const std::string& key) {
    const Entries& entries = Store().entries;
    auto it = entries.find(key);
    return it != entries.end() ? it->second : std::string();
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    SetStrings({{key, value}});
}

void KeyValueStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
    Entries next = Store().entries;
    for (const auto& [key, value] : entries) {
        next[key] = value;
    }
    Publish(next);
    Store().entries = std::move(next);
}

void KeyValueStore::CheckWritable() {
    Publish(Store().entries);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    Entries next = Store().entries;
    next.erase(key);
    Publish(next);
    Store().entries = std::move(next);
}

void KeyValueStore::DeleteAll() {
    Publish({});
    Store().entries.clear();
}

std::string KeyValueStore::DefaultPath() {
    return "brickstorm.save";
}
