/*
 * Holds the session in play and defines the static accessors through which the bus, audio, store,
 * ads and game data are reached, so callers need not name GameSession. Each accessor goes through
 * Current(), which makes the session on first use. Apart from the notation pair, they hand back
 * references into the session, which dangle once Begin() has replaced it, so fetch them again
 * afterwards.
 */
#include "core/GameSession.h"

#include "core/GameData.h"
#include "util/GameHelper.h"

std::unique_ptr<GameSession> GameSession::_current;

GameSession& GameSession::Current() {
    if (_current == nullptr) [[unlikely]] {
        // _current stays null until the whole session is constructed, so no member's constructor
        // may come back here through an Instance() or GameData call: it would start building
        // another session.
        _current = std::make_unique<GameSession>();
    }
    return *_current;
}

void GameSession::Begin() {
    // The old session goes first: its store lets go of the save file before anything reopens it.
    _current.reset();
    // From the reset to this assignment there is no session, so a service's destructor must not
    // ask for one either.
    _current = std::make_unique<GameSession>();
}

NotificationCenter& NotificationCenter::Instance() {
    return GameSession::Current().Bus;
}

AudioManager& AudioManager::Instance() {
    return GameSession::Current().Audio;
}

KeyValueStore& KeyValueStore::Instance() {
    return GameSession::Current().Store;
}

AdsService& AdsService::Instance() {
    return GameSession::Current().Ads;
}

// The settings sit beside the service in the session, so Begin() replaces both together.
AdsSettings& AdsService::Settings() {
    return GameSession::Current().AdsOptions;
}

GameHelper::NumberNotation GameHelper::Notation() {
    return GameSession::Current().Game.Notation;
}

// The choice lives in the session: after Begin() it is back at Short until set again.
void GameHelper::Notation(NumberNotation notation) {
    GameSession::Current().Game.Notation = notation;
}

Profile& GameData::TheProfile() {
    return GameSession::Current().Game.TheProfile;
}

Options& GameData::TheOptions() {
    return GameSession::Current().Game.TheOptions;
}

int64_t& GameData::OfflineCoin() {
    return GameSession::Current().Game.OfflineCoin;
}

int64_t& GameData::FightRefund() {
    return GameSession::Current().Game.FightRefund;
}

int32_t& GameData::UpgradePrompt() {
    return GameSession::Current().Game.UpgradePrompt;
}

int64_t& GameData::DamageCoin() {
    return GameSession::Current().Game.DamageCoin;
}

SkillValues& GameData::Skills() {
    return GameSession::Current().Game.Skills;
}

// Indexing the returned map with [] adds a false entry for a key it lacks; find() reads without
// changing it.
std::map<int32_t, bool>& GameData::GoldBreak() {
    return Skills().GoldBreak;
}

int32_t& GameData::GiantKiller() {
    return Skills().GiantKiller;
}

int32_t& GameData::KeepGold() {
    return Skills().KeepGold;
}

int32_t& GameData::Solidarity() {
    return Skills().Solidarity;
}

int32_t& GameData::ControlLaser() {
    return Skills().ControlLaser;
}

int32_t& GameData::EnhanceExplosion() {
    return Skills().EnhanceExplosion;
}

int32_t& GameData::AreaClick() {
    return Skills().AreaClick;
}

int32_t& GameData::Crit() {
    return Skills().Crit;
}

int32_t& GameData::Lazy() {
    return Skills().Lazy;
}

int32_t& GameData::Destroyer() {
    return Skills().Destroyer;
}

int32_t& GameData::EnhanceShard() {
    return Skills().EnhanceShard;
}

int32_t& GameData::RecycleShard() {
    return Skills().RecycleShard;
}

int32_t& GameData::EndlessShard() {
    return Skills().EndlessShard;
}

int32_t& GameData::EnhanceLaser() {
    return Skills().EnhanceLaser;
}

int32_t& GameData::Conduction() {
    return Skills().Conduction;
}

int32_t& GameData::ContinuousClick() {
    return Skills().ContinuousClick;
}

int32_t& GameData::Dot() {
    return Skills().Dot;
}

int32_t& GameData::Spread() {
    return Skills().Spread;
}

int32_t& GameData::EnhanceCorrosion() {
    return Skills().EnhanceCorrosion;
}
