/*
 * Loads assets by address or label, in two steps. LoadAsset and LoadAssets only queue a request
 * and return a handle on its shared state; Pump later completes each request, filling in results
 * or errors, marking it done and running the callbacks. A load goes through the cache, then the
 * manifest entries that SetRoot read, then the registered object templates, and files are parsed
 * by the kind asked for. Loading problems are collected in the handle and logged, while SetRoot
 * throws when the folder or its manifest cannot be used.
 */
#include "platform/AssetSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/Prefab.h"

namespace fs = std::filesystem;
using nlohmann::json;

// Shared by the copies of a handle and by the queued request, so a load completes even when the
// caller has dropped its handle.
struct AssetHandle::State {
    std::string key;
    bool done = false;
    std::string error;
    // Only assets that loaded, in the order their addresses were gathered; a label load can hold
    // results and errors together.
    std::vector<std::shared_ptr<Asset>> results;
    std::vector<Callback> callbacks;
};

std::string AssetSystem::_root;
std::vector<AssetSystem::Entry> AssetSystem::_entries;
std::vector<AssetSystem::Request> AssetSystem::_queue;
// Keyed by kind as well as address, since one file can be loaded both as raw bytes and as a parsed
// asset.
std::map<std::pair<std::string, AssetKind>, std::shared_ptr<Asset>> AssetSystem::_cache;

bool AssetHandle::IsDone() const {
    return _state != nullptr && _state->done;
}

// One failed address of a label load makes this false, though the others are still in Results.
bool AssetHandle::Succeeded() const {
    return IsDone() && _state->error.empty();
}

const std::string& AssetHandle::Error() const {
    static const std::string none;
    return _state != nullptr ? _state->error : none;
}

std::shared_ptr<Asset> AssetHandle::Result() const {
    if (_state == nullptr || _state->results.empty()) {
        return nullptr;
    }
    return _state->results.front();
}

const std::vector<std::shared_ptr<Asset>>& AssetHandle::Results() const {
    static const std::vector<std::shared_ptr<Asset>> none;
    return _state != nullptr ? _state->results : none;
}

// On a finished load the callback runs before this returns; otherwise Complete runs it during a
// Pump. An empty handle drops it without a call.
void AssetHandle::Completed(Callback callback) const {
    if (_state == nullptr) {
        return;
    }
    if (_state->done) {
        callback(*this);
    } else {
        _state->callbacks.push_back(std::move(callback));
    }
}

namespace {

// An empty file gives an empty vector, not nullopt; nullopt comes with a reason in error, to which
// LoadFile and SetRoot add the path.
std::optional<std::vector<uint8_t>> ReadFile(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "the file is missing";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("the file cannot be opened (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "the file cannot be read";
        return std::nullopt;
    }
    return bytes;
}

// Little-endian whatever the machine: bytes 44 AC give 0xAC44, or 44100. The caller must have
// checked that both bytes are there.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;

// A RIFF WAVE file: the "fmt " chunk must come before "data"; other chunks are skipped. Only
// integer PCM is accepted, plain or in the extensible header.
std::unique_ptr<AudioClip> ParseWav(const std::string& name, const std::string& path,
                                    const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    bool haveFormat = false;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        size_t size = U32(chunk + 4);
        size_t body = pos + 8;
        // The subtraction cannot wrap, because the loop condition keeps body within the file;
        // adding a huge size to body could, where size_t has 32 bits.
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below reach offset 15, so 16 bytes are needed; the extensible format
            // is read at offset 24 and needs 26.
            if (size < 16) {
                error = "the format chunk is too short";
                return nullptr;
            }
            const uint8_t* fmt = bytes.data() + body;
            uint16_t format = U16(fmt);
            channels = U16(fmt + 2);
            sampleRate = U32(fmt + 4);
            blockAlign = U16(fmt + 12);
            bits = U16(fmt + 14);
            if (format == WAVE_FORMAT_EXTENSIBLE && size >= 26) {
                format = U16(fmt + 24);  // first two bytes of the sub-format GUID
            }
            if (format != WAVE_FORMAT_PCM) {
                error = "only integer PCM is supported (format " + std::to_string(format) + ")";
                return nullptr;
            }
            // Two channels of 16 bits need a block of 2 * (16 / 8) = 4 bytes. Passing this also
            // makes blockAlign at least 1, which the remainder below divides by.
            if (channels == 0 || sampleRate == 0 || (bits != 8 && bits != 16 && bits != 24 && bits != 32) ||
                blockAlign != channels * (bits / 8)) {
                error = "the format chunk is inconsistent";
                return nullptr;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return nullptr;
            }
            // A trailing partial frame cannot be played; keep whole frames only.
            size_t whole = size - size % blockAlign;
            // With blockAlign 4 and 10 bytes of data, whole is 8, two frames. The first data chunk
            // ends the parse; later chunks are not looked at.
            std::vector<uint8_t> data(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(body + whole));
            return std::make_unique<AudioClip>(name, path, static_cast<int32_t>(sampleRate),
                                               static_cast<int32_t>(channels), static_cast<int32_t>(bits),
                                               std::move(data));
        }
        // A 5-byte chunk whose body starts at 20 puts the next header at 26. The result can pass
        // the end by one, which ends the loop.
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return nullptr;
}

// The sheet's rectangle index: {"width", "height", "sprites": {name: {x, y, w, h, border?}}}.
std::unique_ptr<SpriteListAsset> ParseSheet(const std::string& name, const std::string& imagePath,
                                            const std::vector<uint8_t>& bytes, std::string& error) {
    // Missing members and wrong types throw from at and get, so one catch turns a malformed index
    // into an error with no partial asset.
    try {
        json index = json::parse(bytes.begin(), bytes.end());
        std::vector<Sprite> sprites;
        // A json object iterates in key order, which gives the sprites the name order
        // SpriteListAsset promises.
        for (const auto& [spriteName, rect] : index.at("sprites").items()) {
            Sprite sprite;
            sprite.name = spriteName;
            sprite.sheet = name;
            sprite.x = rect.at("x").get<int32_t>();
            sprite.y = rect.at("y").get<int32_t>();
            sprite.w = rect.at("w").get<int32_t>();
            sprite.h = rect.at("h").get<int32_t>();
            if (rect.contains("border")) {
                sprite.border = rect.at("border").get<std::array<int32_t, 4>>();
            }
            sprites.push_back(std::move(sprite));
        }
        return std::make_unique<SpriteListAsset>(name, imagePath, index.at("width").get<int32_t>(),
                                                 index.at("height").get<int32_t>(), std::move(sprites));
    } catch (const json::exception& e) {
        error = std::string("the sprite index is malformed: ") + e.what();
        return nullptr;
    }
}

bool IsPng(const fs::path& path, std::string& error) {
    static constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "the sheet image is missing";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    uint8_t head[8] = {};
    // Only the signature is compared, without decoding the image; a file under 8 bytes fails at
    // the read.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) ||
        std::memcmp(head, SIGNATURE, sizeof head) != 0) {
        error = "the sheet image is not a readable PNG file";
        return false;
    }
    return true;
}

const char* KindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text:
            return "raw bytes";
        case AssetKind::SpriteList:
            return "a sprite sheet";
        case AssetKind::AudioClip:
            return "a sound clip";
        case AssetKind::Prefab:
            return "an object template";
    }
    return "an asset";
}

}  // namespace

// Everything is read into locals first, so a throw leaves the earlier root, entries and cache in
// use.
void AssetSystem::SetRoot(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        throw std::runtime_error("assets folder not found: " + dir);
    }
    fs::path manifestPath = fs::path(dir) / "manifest.json";
    std::string readError;
    std::optional<std::vector<uint8_t>> bytes = ReadFile(manifestPath, readError);
    if (!bytes) {
        throw std::runtime_error("asset manifest " + manifestPath.string() + " cannot be read: " + readError);
    }
    std::vector<Entry> entries;
    std::set<std::string> seen;
    try {
        json manifest = json::parse(bytes->begin(), bytes->end());
        for (const json& item : manifest.at("assets")) {
            Entry entry;
            entry.address = item.at("address").get<std::string>();
            entry.file = item.at("file").get<std::string>();
            // Both are optional: an entry without a sheet index cannot be loaded as a sprite list,
            // and one without labels is reached by address only.
            entry.sheet = item.value("sheet", std::string());
            entry.labels = item.value("labels", std::vector<std::string>());
            // FindEntry takes the first match, so a second entry would never be found by address.
            // This runtime_error is not a json::exception and passes the catch below unchanged.
            if (!seen.insert(entry.address).second) {
                throw std::runtime_error("asset manifest " + manifestPath.string() + " lists the address '" +
                                         entry.address + "' twice");
            }
            entries.push_back(std::move(entry));
        }
    } catch (const json::exception& e) {
        throw std::runtime_error("asset manifest " + manifestPath.string() + " is malformed: " + e.what());
    }
    _root = dir;
    _entries = std::move(entries);
    // Cached assets belong to the old folder; callers that hold them keep them alive.
    _cache.clear();
}

AssetHandle AssetSystem::LoadAsset(const std::string& address, AssetKind kind) {
    return Queue(address, false, kind);
}

AssetHandle AssetSystem::LoadAssets(const std::string& label, AssetKind kind) {
    return Queue(label, true, kind);
}

AssetHandle AssetSystem::Queue(const std::string& key, bool byLabel, AssetKind kind) {
    auto state = std::make_shared<AssetHandle::State>();
    state->key = key;
    // No file is touched until Pump, so the caller can add callbacks first, and a SetRoot in
    // between decides what the request finds.
    _queue.push_back(Request{state, byLabel, kind});
    return AssetHandle(state);
}

void AssetSystem::Pump() {
    std::vector<Request> requests;
    // Callbacks may queue new loads; with the queue swapped out these wait for the next Pump and
    // cannot disturb this loop.
    requests.swap(_queue);
    for (Request& request : requests) {
        Complete(request);
    }
}

void AssetSystem::Complete(Request& request) {
    AssetHandle::State& state = *request.state;
    auto fail = [&state](const std::string& message) {
        if (!state.error.empty()) {
            state.error += '\n';
        }
        state.error += message;
    };
    std::vector<std::string> addresses;
    if (!request.byLabel) {
        addresses.push_back(state.key);
    } else {
        for (const Entry& entry : _entries) {
            if (std::find(entry.labels.begin(), entry.labels.end(), state.key) != entry.labels.end()) {
                addresses.push_back(entry.address);
            }
        }
        // Templates need no manifest entry, so their shared label is matched here and adds the
        // registered ones after the files.
        if (state.key == PREFAB_LABEL) {
            for (const Prefab* prefab : Prefabs::All()) {
                addresses.push_back(prefab->name);
            }
        }
        if (addresses.empty()) {
            fail("no asset carries the label '" + state.key + "'");
            spdlog::error("{}", state.error);
        }
    }
    for (const std::string& address : addresses) {
        std::string error;
        if (std::shared_ptr<Asset> asset = Load(address, request.kind, error)) {
            state.results.push_back(std::move(asset));
        } else {
            fail(error);
            spdlog::error("{}", error);
        }
    }
    // Set before the callbacks run, so they see a finished handle and a Completed made inside one
    // is called at once. Swapping the list out also lets go of what the callbacks captured, such
    // as a copy of this handle.
    state.done = true;
    std::vector<AssetHandle::Callback> callbacks;
    callbacks.swap(state.callbacks);
    AssetHandle handle(request.state);
    for (const auto& callback : callbacks) {
        callback(handle);
    }
}

std::shared_ptr<Asset> AssetSystem::Load(const std::string& address, AssetKind kind, std::string& error) {
    auto key = std::make_pair(address, kind);
    if (auto cached = _cache.find(key); cached != _cache.end()) {
        return cached->second;
    }
    std::shared_ptr<Asset> asset;
    // A manifest entry wins over a template of the same name.
    if (const Entry* entry = FindEntry(address)) {
        asset = LoadFile(*entry, kind, error);
    } else if (const Prefab* prefab = Prefabs::Find(address)) {
        if (kind == AssetKind::Prefab) {
            asset = std::make_shared<PrefabAsset>(address, *prefab);
        } else {
            error = "'" + address + "' is an object template, not " + KindName(kind);
        }
    } else {
        error = "no asset at address '" + address + "' in " +
                (_root.empty() ? std::string("any manifest (no assets folder set)")
                               : (fs::path(_root) / "manifest.json").string());
    }
    // Failures are not cached, so a later request tries again.
    if (asset != nullptr) {
        _cache.emplace(key, asset);
    }
    return asset;
}

std::shared_ptr<Asset> AssetSystem::LoadFile(const Entry& entry, AssetKind kind, std::string& error) {
    fs::path path = fs::path(_root) / entry.file;
    auto failed = [&](const fs::path& where, const std::string& reason) {
        error = "asset '" + entry.address + "' could not be loaded from " + where.string() + ": " + reason;
        return nullptr;
    };
    if (kind == AssetKind::Prefab) {
        return failed(path, "it is a file, not an object template");
    }
    if (kind == AssetKind::SpriteList && entry.sheet.empty()) {
        return failed(path, "the manifest gives it no sprite index");
    }
    // A sprite list is parsed from its index; the image at path is only checked and its location
    // kept.
    fs::path source = kind == AssetKind::SpriteList ? fs::path(_root) / entry.sheet : path;
    std::string reason;
    std::optional<std::vector<uint8_t>> bytes = ReadFile(source, reason);
    if (!bytes) {
        return failed(source, reason);
    }
    if (kind == AssetKind::Text) {
        return std::make_shared<TextAsset>(entry.address, std::move(*bytes));
    }
    if (kind == AssetKind::AudioClip) {
        if (auto clip = ParseWav(entry.address, path.string(), *bytes, reason)) {
            return clip;
        }
        return failed(path, reason);
    }
    if (!IsPng(path, reason)) {
        return failed(path, reason);
    }
    if (auto sheet = ParseSheet(entry.address, path.string(), *bytes, reason)) {
        return sheet;
    }
    return failed(source, reason);
}

// The pointer goes into _entries and holds only until the next successful SetRoot; null when the
// manifest lacks the address.
const AssetSystem::Entry* AssetSystem::FindEntry(const std::string& address) {
    for (const Entry& entry : _entries) {
        if (entry.address == address) {
            return &entry;
        }
    }
    return nullptr;
}

void AssetSystem::ClearCache() {
    // A count of 1 means the cache is the sole owner. Assets still held elsewhere stay, so loading
    // them again returns the same object.
    std::erase_if(_cache, [](const auto& item) { return item.second.use_count() == 1; });
}

std::string AssetSystem::FilePath(const std::string& address) {
    // Empty for addresses not in the manifest, object templates included; the file itself is not
    // looked for.
    const Entry* entry = FindEntry(address);
    return entry != nullptr ? (fs::path(_root) / entry->file).string() : std::string();
}
