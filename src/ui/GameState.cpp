#include "ui/GameState.h"

#include <memory>

#include "core/GameData.h"
#include "core/GameSession.h"
#include "core/SaveArchive.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/GameLoop.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/TweenManager.h"
#include "platform/UiEventSystem.h"
#include "rules/World.h"
#include "util/GameHelper.h"

namespace {

/// What a fresh game needs beyond fresh values: the levels' layouts and the notation its
/// options choose.
void SetUpGame() {
    World::CreateWorld();
    GameHelper::Notation(GameData::TheOptions().ScientificNotation ? GameHelper::NumberNotation::Scientific
                                                                   : GameHelper::NumberNotation::Short);
}

}  // namespace

void GameState::NewGame() {
    GameSession::Current().Game = GameProgress();
    SetUpGame();
    GameHelper::ForgetStoredProfile();
}

void GameState::Reset() {
    // The scene goes first: its objects unsubscribe and let go of what they registered (the
    // popup stack and the ads helper their instance, the ads service its host, canvases their
    // place in the draw order), all still in the old session.
    SceneManager::Clear();
    GameLoop::Reset();
    TweenManager::Clear();
    Physics2D::Reset();
    Input::Reset();
    UiEventSystem::Uninstall();
    Camera::Main() = Camera();
    Device::SetClock(std::make_unique<SystemClock>());
    GameSession::Begin();
    SetUpGame();
}
