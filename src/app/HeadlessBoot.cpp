#include "app/HeadlessBoot.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "app/AssetsLocation.h"
#include "core/SaveArchive.h"
#include "core/SceneName.h"
#include "platform/AssetSystem.h"
#include "platform/GameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneManager.h"
#include "platform/StoreError.h"
#include "screens/GameScenes.h"
#include "ui/CoverPage.h"

namespace {

// The boot waits on four loads that complete a frame each; far fewer frames than this suffice.
constexpr int MAX_BOOT_FRAMES = 1000;

/// Renames a damaged save and the log files beside it to the first free "<path>.damaged[.N]";
/// returns the name the save went to.
std::string SetAside(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int32_t n = 1; std::filesystem::exists(aside); ++n) {
        aside = fmt::format("{}.damaged.{}", path, n);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code error;
        if (std::filesystem::exists(path + suffix, error)) {
            std::filesystem::rename(path + suffix, aside + suffix, error);
            if (error) {
                throw StoreError(
                    StoreError::Kind::Damaged,
                    fmt::format("the save {} is damaged and cannot be set aside: {}", path, error.message()));
            }
        }
    }
    return aside;
}

}  // namespace

void PrepareGame(const GameSetup& setup) {
    KeyValueStore& store = KeyValueStore::Instance();
    const std::string path = setup.savePath.empty() ? KeyValueStore::DefaultPath() : setup.savePath;
    try {
        store.Open(path);
    } catch (const StoreError& error) {
        if (error.GetKind() != StoreError::Kind::Damaged) {
            throw;
        }
        // A damaged file is not the end: it is kept as it is, and the game goes on from the
        // second copy of the records beside it.
        const std::string aside = SetAside(path);
        spdlog::error("{}; kept it as {} and started a new save file", error.what(), aside);
        store.Open(path);
        GameHelper::RestoreSecondCopy();
    }
    try {
        store.CheckWritable();
    } catch (const StoreError& error) {
        // The game still starts (the record can be read and played), but says from the first
        // frame that nothing will be kept.
        GameHelper::ReportSaveFailure(error);
    }
    AssetSystem::SetRoot(ResolveAssetsDir(setup.assetsDir));
    RegisterGameScenes();
}

void RunBootSequence() {
    SceneManager::LoadNow(SceneName::Cover);
    for (int frame = 0; frame < MAX_BOOT_FRAMES; ++frame) {
        GameLoop::Frame(GameLoop::FIXED_DELTA);
        if (!CoverPage::Failure().empty()) {
            throw std::runtime_error(CoverPage::Failure());
        }
        if (SceneManager::ActiveScene() == SceneName::Battle) {
            return;
        }
    }
    throw std::runtime_error("the start-up did not finish: an asset never loaded (see the log)");
}

void ShutdownGame() {
    GameHelper::WriteSecondCopy();
    SceneManager::Clear();
    KeyValueStore::Instance().Close();
}
