#pragma once

#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/GameProgress.h"
#include "core/NotificationCenter.h"
#include "core/SaveRecord.h"
#include "platform/AdsService.h"
#include "platform/KeyValueStore.h"

class PopupRootCtrl;
class RewardedAdsHelper;

/// The one owner of the game's mutable state: the game in play and the services it reaches.
/// The game reads it through the names it always used (GameData::TheProfile(), World::Random(),
/// NotificationCenter::Instance(), ...), which this session's source defines; besides what starts
/// a session, only the few that keep a value of their own here include this header. What was
/// loaded once (tables, texts, sprites, templates) and the engine's own state live outside it.
struct GameSession {
    /// The session in play; a fresh one is started on first use.
    static GameSession& Current();
    /// Ends the session in play, its services included, and starts a fresh one. Not while any
    /// object still holds one of its services: clear the scene first.
    static void Begin();

    GameProgress Game;
    /// What the save archive remembers between saves.
    SaveRecord Saves;
    /// Why the boot page could not start the game; empty while it could.
    std::string BootFailure;

    NotificationCenter Bus;
    AudioManager Audio;
    KeyValueStore Store;
    AdsService Ads;
    AdsSettings AdsOptions;
    /// The popup stack and the ads helper of the scene, while one is awake (owned by the scene).
    PopupRootCtrl* PopupRoot = nullptr;
    RewardedAdsHelper* AdsHelper = nullptr;

  private:
    static std::unique_ptr<GameSession> _current;
};
