#include "ui/CoverPage.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "core/ArchiveKey.h"
#include "core/AssetAddress.h"
#include "core/AssetLabel.h"
#include "core/AssetManager.h"
#include "core/GameData.h"
#include "core/GameSession.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "core/SceneName.h"
#include "core/SpriteSheet.h"
#include "core/TableDataManager.h"
#include "core/UpgradeReach.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "rules/Payouts.h"
#include "rules/TableDataCheck.h"
#include "rules/World.h"
#include "rules/WorldReach.h"
#include "util/GameHelper.h"

const std::string& CoverPage::Failure() {
    return GameSession::Current().BootFailure;
}

void CoverPage::Start() {
    GameSession::Current().BootFailure.clear();
    _step = GameData::LoadAsset ? Step::LoadTables : Step::Restore;
}

void CoverPage::Update(float) {
    LoadAsset();
}

void CoverPage::SetProgress(float percent) {
    SetFill(percent / 100.0f);
}

void CoverPage::SetFill(float fill) {
    if (ProgressBar != nullptr) {
        ProgressBar->FillAmount(fill);
    }
}

void CoverPage::LoadAsset() {
    if (_step == Step::Done) {
        return;
    }
    if (_waiting.IsValid()) {
        if (!_waiting.IsDone()) {
            return;
        }
        if (!_waiting.Succeeded()) {
            Fail(_waiting.Error());
            return;
        }
        _waiting = {};
    }
    switch (_step) {
        case Step::LoadTables:
            SetFill(0.0f);
            _waiting = AssetManager::LoadAsset<TextAsset>(AssetAddress::AllTables);
            _step = Step::LoadSheet;
            return;
        case Step::LoadSheet:
            SetFill(0.25f);
            _waiting = AssetManager::LoadAsset<SpriteListAsset>(AssetAddress::AllSheet);
            _step = Step::LoadSounds;
            return;
        case Step::LoadSounds:
            SetFill(0.5f);
            _waiting = AssetManager::LoadAssets<AudioClip>(AssetLabel::Sound);
            _step = Step::LoadPrefabs;
            return;
        case Step::LoadPrefabs:
            SetFill(0.75f);
            _waiting = AssetManager::LoadAssets<PrefabAsset>(AssetLabel::Prefab);
            _step = Step::Parse;
            return;
        case Step::Parse: {
            SetFill(1.0f);
            TableDataManager::Parse(AssetManager::GetAsset<TextAsset>(AssetAddress::AllTables)->Bytes());
            if (!TableDataManager::LastError().empty()) {
                // Half a table would fail later at the first missing row; stop here instead.
                Fail(std::string(AssetAddress::AllTables) + ": " + TableDataManager::LastError());
                return;
            }
            if (std::string fault = TableDataCheck::Check(); !fault.empty()) {
                // Rows out of range or missing would crash or hang play; refuse them up front.
                Fail(std::string(AssetAddress::AllTables) + ": " + fault);
                return;
            }
            SpriteSheet::Add(AssetAddress::AllSheet);
            if (std::string fault = TableDataCheck::CheckSprites(); !fault.empty()) {
                // A missing picture would show as an empty plate in the shop, the boss or a quest.
                Fail(std::string(AssetAddress::AllTables) + ": " + fault);
                return;
            }
            // The saves are held to how far the rules of these tables let play go.
            UpgradeReach::Use(&WorldReach::Instance());
            GameData::LoadAsset = false;
            Restore();
            return;
        }
        case Step::Restore:
            Restore();
            return;
        case Step::Done:
            return;
    }
}

void CoverPage::Restore() {
    try {
        GameHelper::LoadArchive(ArchiveKey::Profile);
        GameHelper::LoadArchive(ArchiveKey::Options);
    } catch (const std::runtime_error& error) {
        // Playing on from defaults would overwrite the player's record at the first save.
        Fail(error.what());
        return;
    }
    GameData::DefaultSkill();
    GameData::EvoluteSkill();
    TableDataManager::Language(GameData::TheOptions().Language);
    GameHelper::Notation(GameData::TheOptions().ScientificNotation ? GameHelper::NumberNotation::Scientific
                                                                   : GameHelper::NumberNotation::Short);
    World::CreateWorld();
    if (std::optional<int64_t> coins = Payouts::OfflineEarnings(Device::Now().Ticks)) {
        GameData::OfflineCoin() = *coins;
    }
    // Not saved here: until the battlefield's next save, a restart finds the fight again and
    // gives back the same gold once, from the stored balance.
    GameData::FightRefund() = World::RefundUnfinishedFight();
    _step = Step::Done;
    NotificationCenter::Instance().Post(NotificationName::NotifySceneJump,
                                        std::string_view(SceneName::Battle));
}

void CoverPage::Fail(const std::string& reason) {
    GameSession::Current().BootFailure = reason;
    _step = Step::Done;
    spdlog::error("start-up stopped: {}", reason);
}
