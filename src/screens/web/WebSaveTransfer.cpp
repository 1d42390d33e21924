/*
 * Moves the player's save between the game and the browser page. Export stores the records, writes
 * them as one document and gives it to the page as a download. On the way in, ChooseFile opens the
 * page's chooser, and the chosen text arrives later in Import, which checks it, writes it to the
 * store and restarts the game from the cover. Any refusal ends before the restart, so the running
 * game goes on.
 */
#include "screens/web/WebSaveTransfer.h"

#include <spdlog/spdlog.h>

#include <string_view>

#include "core/ArchiveKey.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "core/SaveDocument.h"
#include "core/SceneName.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreError.h"
#include "platform/web/WebBridge.h"
#include "ui/GameState.h"
#include "ui/PopupRootCtrl.h"
#include "ui/UiEffects.h"

namespace {

constexpr const char* EXPORT_FILE_NAME = "brickstorm-save.json";
constexpr const char* EXPORTED_KEY = "sk_save_exported";
constexpr const char* IMPORT_REFUSED_KEY = "sk_save_import_refused";

/// The tip rises over the popups: the chooser may come back after the popup that opened it closed.
void Refuse() {
    // Without a popup root there is nothing to show the tip on, and the refusal is then only in
    // the log.
    if (PopupRootCtrl* root = PopupRootCtrl::Instance()) {
        GameHelper::ShowRefusal(root->gameObject(), TableDataManager::GetText(IMPORT_REFUSED_KEY));
    }
}

}  // namespace

namespace WebSaveTransfer {

void Export(GameObject* popup) {
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    // The download is what is stored: a save that fails now shows its notice and exports anyway.
    GameHelper::SaveArchive(ArchiveKey::Profile);
    GameHelper::SaveArchive(ArchiveKey::Options);
    // The document is made from the records in memory, not read back from the store, which is why
    // a failed save does not stop it.
    const std::string document = SaveDocument::Write(GameData::TheProfile(), GameData::TheOptions());
    bs_download(EXPORT_FILE_NAME, document.c_str());
    GameHelper::ShowFloatingTip(popup, TableDataManager::GetText(EXPORTED_KEY));
}

// Nothing is read here, so there is no result to wait for; a player who cancels the chooser has
// changed nothing.
void ChooseFile() {
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    bs_pick_file();
}

void Import(const std::string& text) {
    SaveDocument::Reading reading = SaveDocument::Read(text);
    // One problem is enough to refuse the whole document, but all of them are logged first. The
    // dereferences of profile and options below rely on Read having filled both when the list is
    // empty.
    if (!reading.problems.empty()) {
        for (const std::string& problem : reading.problems) {
            spdlog::warn("save import: {}", problem);
        }
        spdlog::warn("save import: nothing was imported");
        Refuse();
        return;
    }
    // Import throws StoreError when the store refuses the write. Returning from the handler skips
    // NewGame, so the state in memory is not reset for a save that did not arrive.
    try {
        for (const std::string& kept :
             SaveDocument::Import(KeyValueStore::Instance(), *reading.profile, *reading.options)) {
            spdlog::info("save import: the replaced record is kept as {}", kept);
        }
    } catch (const StoreError& error) {
        spdlog::error("save import: the store refused it: {}", error.what());
        Refuse();
        return;
    }
    spdlog::info("save import: imported; the game starts again with it");
    // The cover loads the imported records from the store, as at a start.
    GameState::NewGame();
    NotificationCenter::Instance().Post(NotificationName::NotifySceneJump,
                                        std::string_view(SceneName::Cover));
}

}  // namespace WebSaveTransfer
