#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Asset.h"

/// A waitable load. Copies share one load; an empty handle (default-made) is no load at all.
class AssetHandle {
  public:
    using Callback = std::function<void(const AssetHandle&)>;

    AssetHandle() = default;

    bool IsValid() const { return _state != nullptr; }
    /// True once AssetSystem::Pump() has run the load, whatever its outcome.
    bool IsDone() const;
    /// Done, and every asset it named was loaded.
    bool Succeeded() const;
    /// Why the load failed (one line per asset that failed); empty on success or while pending.
    const std::string& Error() const;
    /// The loaded asset of an address load (null while pending or on failure).
    std::shared_ptr<Asset> Result() const;
    /// Every asset that loaded: one for an address, each one found for a label (in manifest
    /// order, then templates in name order). A label load that partly failed keeps the rest.
    const std::vector<std::shared_ptr<Asset>>& Results() const;
    /// Runs callback when the load completes (at once if it already has), on the main thread.
    void Completed(Callback callback) const;

  private:
    friend class AssetSystem;
    struct State;

    explicit AssetHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};

/// Loads the built assets named by the manifest of an assets folder, by address or by label.
/// Every registered object template also counts as an asset, under its own name with the label
/// "Prefab". A load only queues a request; the next Pump() (once per frame, on the main thread)
/// reads the files and completes every request queued before it, in request order, so boots and
/// tests advance by whole frames. A missing or broken file completes its load with a failure and
/// one logged error naming the address and the path; it never throws.
///
/// Loaded assets are kept in a cache by address and kind, so loading an address again shares
/// the asset; ClearCache() drops the ones nobody holds any more.
class AssetSystem {
  public:
    /// The label every object template carries.
    static constexpr const char* PREFAB_LABEL = "Prefab";

    /// Reads dir/manifest.json and makes dir the folder of every later load (the cache starts
    /// over). Throws std::runtime_error naming the folder or the manifest when it is missing,
    /// unreadable or malformed.
    static void SetRoot(const std::string& dir);
    /// The assets folder, empty until SetRoot().
    static const std::string& Root() { return _root; }

    /// Queues the load of the asset at address as kind.
    static AssetHandle LoadAsset(const std::string& address, AssetKind kind);
    /// Queues the load of every asset that carries label, each as kind. A label that no asset
    /// carries completes with a failure.
    static AssetHandle LoadAssets(const std::string& label, AssetKind kind);
    /// Completes every queued load. Loads queued by completion callbacks wait for the next Pump.
    static void Pump();
    /// Loads queued and not yet completed.
    static size_t PendingCount() { return _queue.size(); }

    /// Drops every cached asset that only the cache still holds.
    static void ClearCache();
    /// Full path of the file behind address (the image of a sheet), or empty if the manifest has
    /// no such address.
    static std::string FilePath(const std::string& address);

  private:
    struct Entry {
        std::string address;
        std::string file;
        std::string sheet;
        std::vector<std::string> labels;
    };
    struct Request {
        std::shared_ptr<AssetHandle::State> state;
        bool byLabel = false;
        AssetKind kind = AssetKind::Text;
    };

    static AssetHandle Queue(const std::string& key, bool byLabel, AssetKind kind);
    static void Complete(Request& request);
    static std::shared_ptr<Asset> Load(const std::string& address, AssetKind kind, std::string& error);
    static std::shared_ptr<Asset> LoadFile(const Entry& entry, AssetKind kind, std::string& error);
    static const Entry* FindEntry(const std::string& address);

    static std::string _root;
    static std::vector<Entry> _entries;
    static std::vector<Request> _queue;
    static std::map<std::pair<std::string, AssetKind>, std::shared_ptr<Asset>> _cache;
};
