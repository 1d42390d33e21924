/*
 * Works out the rewards of a rebirth and the price of a skill reset, and carries both out on the
 * profile. Reborn and ResetSkills share one order: pay out from the old state, reset it, ask for a
 * save, then post the event. Listeners therefore meet the finished state.
 */
#include "core/ArchiveKey.h"
#include "core/CounterKey.h"
#include "core/EvolutionTableData.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SaveArchive.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "rules/Wallet.h"
#include "rules/World.h"

int32_t World::NextTalentLevel() {
    // Integer division rounds down first: level 19 gives 20, while level 20 already gives 40.
    return GameData::TheProfile().Level / 20 * 20 + 20;
}

int32_t World::RebornGainGems() {
    // Level 20 still pays 0 gems, level 21 pays 1 and level 101 pays 5.
    return (GameData::TheProfile().Level - 1) / 20;
}

int64_t World::RebornSaveCoin() {
    return int64_t{GameData::TheProfile().Level} * 100 + 9900;
}

void World::Reborn() {
    Profile& profile = GameData::TheProfile();
    // Coins and gems are worked out from the level reached, so these calls must stay above the
    // line that sets Level back to 1.
    Wallet::Set(Money::Coin, RebornSaveCoin());
    Wallet::Set(Money::Gold, profile.Gold * GameData::KeepGold());
    Wallet::Add(Money::Gems, RebornGainGems());
    profile.ClickLevel = 1;
    profile.LaserLevel = 1;
    for (auto& [entry, launcher] : profile.Launchers) {
        launcher.Prime = 1;
        launcher.Power = 1;
        // The launcher stays in the map with no balls.
        launcher.Count = 0;
    }
    profile.Level = 1;
    BossFighting() = false;
    profile.BossFight = 0;
    profile.AddCounter(CounterKey::REBORN_COUNT, 1);
    GameHelper::AskSave(ArchiveKey::Profile);
    NotificationCenter::Instance().Post(NotificationName::NotifyReborn);
}

int32_t World::RestoreNeedGold() {
    int64_t total = 0;
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        if (GameData::TheProfile().GetEvolutionValue(row->Entry()) > 0) {
            total += row->Cost();
        }
    }
    // A 32-bit product without overflow check (modular conversion).
    return static_cast<int32_t>(static_cast<int32_t>(total) * int64_t{GOLD_PER_MEDAL});
}

void World::ResetSkills() {
    Profile& profile = GameData::TheProfile();
    int64_t total = 0;
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        if (profile.GetEvolutionValue(row->Entry()) > 0) {
            total += row->Cost();
            // Zeroed in the same pass that adds its cost, so a repeated reset refunds nothing for
            // it.
            profile.SetEvolutionValue(row->Entry(), 0);
        }
    }
    Wallet::Add(Money::Medals, total);
    GameData::DefaultSkill();
    GameHelper::AskSave(ArchiveKey::Profile);
    NotificationCenter::Instance().Post(NotificationName::NotifyResetSkills);
}
