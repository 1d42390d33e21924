#include "app/HeadlessBoot.h"

#include <stdexcept>

#include "app/AssetsLocation.h"
#include "app/GameScenes.h"
#include "core/SaveArchive.h"
#include "core/SceneName.h"
#include "platform/AssetSystem.h"
#include "platform/GameLoop.h"
#include "platform/KeyValueStore.h"
#include "platform/SceneManager.h"
#include "ui/CoverPage.h"

namespace {

// The boot waits on four loads that complete a frame each; far fewer frames than this suffice.
constexpr int MAX_BOOT_FRAMES = 1000;

}  // namespace

void PrepareGame(const GameSetup& setup) {
    KeyValueStore& store = KeyValueStore::Instance();
    store.Open(setup.savePath.empty() ? KeyValueStore::DefaultPath() : setup.savePath);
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
    SceneManager::Clear();
    KeyValueStore::Instance().Close();
}
