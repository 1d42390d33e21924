/*
 * Checks the player's requests to summon or leave a boss, to be reborn and to reset skills, then
 * lets World carry them out. The conditions are tested first and a refusal returns its reason, so
 * nothing is spent unless the action goes ahead. Where an action costs gold, the gold is taken
 * before World is called.
 */
#include "ui/PlayerActions.h"

#include <vector>

#include "core/AudioManager.h"
#include "core/BossTableData.h"
#include "core/GameData.h"
#include "core/SoundName.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "rules/World.h"

namespace PlayerActions {

ActionResult SummonBoss() {
    Profile& profile = GameData::TheProfile;
    // Bosses come in table order; the profile's index points at the next one.
    const std::vector<const BossTableData*> bosses =
        TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss);
    // Comes before the row is read below and before the fight test, so past the last boss the
    // answer is AllBossesBeaten even during a fight.
    if (profile.BossIndex < 0 || profile.BossIndex >= static_cast<int32_t>(bosses.size())) {
        return ActionResult::AllBossesBeaten;
    }
    if (World::BossFighting) {
        return ActionResult::Fighting;
    }
    const BossTableData& boss = *bosses[profile.BossIndex];
    if (profile.Gold < boss.Cost()) {
        AudioManager::Instance().LoadSound(SoundName::UI_Error);
        return ActionResult::NeedGold;
    }
    profile.Gold -= boss.Cost();
    World::CreateBoss(boss.Entry());
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    return ActionResult::Done;
}

ActionResult LeaveBoss() {
    if (!World::BossFighting) {
        return ActionResult::NotFighting;
    }
    World::LeaveBoss();
    AudioManager::Instance().LoadSound(SoundName::UI_Click);
    return ActionResult::Done;
}

ActionResult CanReborn() {
    // Done here means that the action is allowed; nothing has happened yet.
    return World::RebornGainGems() > 0 ? ActionResult::Done : ActionResult::NeedGem;
}

ActionResult Reborn() {
    const ActionResult allowed = CanReborn();
    if (allowed != ActionResult::Done) {
        AudioManager::Instance().LoadSound(SoundName::UI_Error);
        return allowed;
    }
    World::Reborn();
    return ActionResult::Done;
}

ActionResult CanResetSkills() {
    if (World::BossFighting) {
        return ActionResult::Fighting;
    }
    const int32_t price = World::RestoreNeedGold();
    if (price <= 0) {
        return ActionResult::NothingToReset;
    }
    return GameData::TheProfile.Gold >= price ? ActionResult::Done : ActionResult::NeedGold;
}

ActionResult ResetSkills() {
    const ActionResult allowed = CanResetSkills();
    if (allowed != ActionResult::Done) {
        AudioManager::Instance().LoadSound(SoundName::UI_Error);
        return allowed;
    }
    // Taken while the skills are still as CanResetSkills saw them; the price is asked from World
    // again, so this must not move after the reset.
    GameData::TheProfile.Gold -= World::RestoreNeedGold();
    World::ResetSkills();
    return ActionResult::Done;
}

}  // namespace PlayerActions
