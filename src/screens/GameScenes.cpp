#include "screens/GameScenes.h"

#include <string>

#include "core/GlobalScript.h"
#include "core/SceneName.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneManager.h"
#include "platform/SoundSource.h"
#include "screens/BattleCanvas.h"
#include "screens/BattleTemplates.h"
#include "screens/BossTemplates.h"
#include "screens/ScreenLayout.h"
#include "screens/UiKit.h"
#include "screens/UiTemplates.h"
#include "ui/CoverPage.h"

namespace {

// Sound tracks of the global object: enough for a burst of brick hits over the UI sounds.
constexpr int SOUND_TRACK_COUNT = 8;
// The loading bar of the cover: centred in the lower third of the canvas.
constexpr UiKit::Place COVER_BAR{UiKit::CENTER, {0.0f, -420.0f}, {720.0f, 36.0f}};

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
    ScreenLayout::SetUpScreen();
    Canvas* canvas = ScreenLayout::MakeCanvas("Canvas");
    Image* bar = UiKit::MakeBar(canvas->gameObject(), "Progress", COVER_BAR);
    auto* page = GameObject::Create("Cover")->AddComponent<CoverPage>();
    page->ProgressBar = bar;
    page->Progress = bar->gameObject()->Parent();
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
