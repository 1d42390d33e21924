#include "app/GameScenes.h"

#include <string>

#include "app/BattleCanvas.h"
#include "app/BattleTemplates.h"
#include "app/BossTemplates.h"
#include "app/UiTemplates.h"
#include "core/CoverPage.h"
#include "core/GlobalScript.h"
#include "core/SceneName.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SoundSource.h"

namespace {

// Sound tracks of the global object: enough for a burst of brick hits over the UI sounds.
constexpr int SOUND_TRACK_COUNT = 8;

/// The object that survives every scene, made on the first visit to the cover scene only, so a
/// second visit leaves a single subscriber on the bus.
void BuildGlobalObject() {
    if (GameObject::FindRoot("Global") != nullptr) {
        return;
    }
    GameObject* global = GameObject::Create("Global");
    GameObject* tracks = GameObject::Create("SoundTracks", global);
    for (int i = 0; i < SOUND_TRACK_COUNT; ++i) {
        GameObject::Create("Track" + std::to_string(i), tracks)->AddComponent<SoundSource>();
    }
    global->AddComponent<GlobalScript>()->SoundTracksRoot = tracks;
}

void BuildCoverScene() {
    BuildGlobalObject();
    GameObject* cover = GameObject::Create("Cover");
    cover->AddComponent<CoverPage>();
}

}  // namespace

void RegisterGameScenes() {
    RegisterBattleTemplates();
    RegisterBossTemplates();
    RegisterUiTemplates();
    BattleCanvas::RegisterTemplates();
    SceneManager::Register(SceneName::Cover, BuildCoverScene);
    SceneManager::Register(SceneName::Battle, BuildBattleScene);
}

void BuildBattleScene() {
    BuildBattleField(nullptr);
    BattleCanvas::Build();
}
