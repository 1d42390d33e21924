/*
 * Turns the evolutions a profile owns into the skill values that the battle code reads.
 * EvoluteSkill only sets values and clears none, so DefaultSkill has to run first if skills from
 * an earlier state must not remain.
 */
#include "core/GameData.h"

#include "core/EvolutionTableData.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"

namespace {

constexpr int32_t FIRST_EVOLUTION_ENTRY = 1001;
constexpr int32_t LAST_EVOLUTION_ENTRY = 1024;

}  // namespace

bool GameData::LoadAsset = true;

void GameData::DefaultSkill() {
    // Assigning a fresh object resets the whole set at once, the GoldBreak map included.
    Skills() = SkillValues();
}

void GameData::EvoluteSkill() {
    SkillValues& skills = Skills();
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        int32_t entry = row->Entry();
        // The range is tested first, so the profile is asked only about entries 1001 to 1024.
        if (entry < FIRST_EVOLUTION_ENTRY || entry > LAST_EVOLUTION_ENTRY ||
            TheProfile().GetEvolutionValue(entry) < 1) {
            continue;
        }
        // Some skills take their strength from the row, others are plain switches: a Param0 of 10
        // makes GiantKiller 10, while KeepGold becomes 1 whatever the row holds.
        int32_t param = row->Param0();
        switch (entry) {
            case 1001:
            case 1005:
            case 1009:
            case 1013:
            case 1017:
            case 1021:
                // Here the parameter is a ball kind used as a key, so these six entries add up
                // instead of replacing one another.
                skills.GoldBreak[param] = true;
                break;
            case 1002:
                skills.GiantKiller = param;
                break;
            case 1003:
                skills.KeepGold = 1;
                break;
            case 1004:
                skills.Solidarity = 1;
                break;
            case 1006:
                skills.ControlLaser = 1;
                break;
            case 1007:
                skills.EnhanceExplosion = param;
                break;
            case 1008:
                skills.AreaClick = 1;
                break;
            case 1010:
                skills.Crit = param;
                break;
            case 1011:
                skills.Lazy = param;
                break;
            case 1012:
                skills.Destroyer = param;
                break;
            case 1014:
                skills.EnhanceShard = param;
                break;
            case 1015:
                skills.RecycleShard = 1;
                break;
            case 1016:
                // TouchInput tests for 1 or more, so a Param0 of 0 would leave this skill off even
                // when owned.
                skills.EndlessShard = param;
                break;
            case 1018:
                skills.EnhanceLaser = 1;
                break;
            case 1019:
                skills.Conduction = param;
                break;
            case 1020:
                skills.ContinuousClick = 1;
                break;
            case 1022:
                skills.Dot = 1;
                break;
            case 1023:
                skills.Spread = 1;
                break;
            case 1024:
                skills.EnhanceCorrosion = param;
                break;
            default:
                break;
        }
    }
}
