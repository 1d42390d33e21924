#include "core/GameData.h"

#include "core/EvolutionTableData.h"
#include "core/KindEntry.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"

namespace {

constexpr int32_t FIRST_EVOLUTION_ENTRY = 1001;
constexpr int32_t LAST_EVOLUTION_ENTRY = 1024;

std::map<int32_t, bool> NoGoldBreak() {
    std::map<int32_t, bool> map;
    for (int32_t entry = KindEntry::NORMAL_BALL_ENTRY; entry <= KindEntry::PLAGUE_BALL_ENTRY; ++entry) {
        map.emplace(entry, false);
    }
    return map;
}

}  // namespace

Profile GameData::TheProfile;
Options GameData::TheOptions;
bool GameData::LoadAsset = true;
int64_t GameData::OfflineCoin = 0;
int64_t GameData::FightRefund = 0;
int32_t GameData::UpgradePrompt = 0;
int64_t GameData::DamageCoin = 0;
std::map<int32_t, bool> GameData::GoldBreak = NoGoldBreak();

int32_t GameData::GiantKiller = 1;
int32_t GameData::KeepGold = 0;
int32_t GameData::Solidarity = 0;
int32_t GameData::ControlLaser = 0;
int32_t GameData::EnhanceExplosion = 1;
int32_t GameData::AreaClick = 0;
int32_t GameData::Crit = 0;
int32_t GameData::Lazy = 1;
int32_t GameData::Destroyer = 0;
int32_t GameData::EnhanceShard = 1;
int32_t GameData::RecycleShard = 0;
int32_t GameData::EndlessShard = 0;
int32_t GameData::EnhanceLaser = 0;
int32_t GameData::Conduction = 0;
int32_t GameData::ContinuousClick = 0;
int32_t GameData::Dot = 0;
int32_t GameData::Spread = 0;
int32_t GameData::EnhanceCorrosion = 2;

void GameData::DefaultSkill() {
    for (int32_t entry = KindEntry::NORMAL_BALL_ENTRY; entry <= KindEntry::PLAGUE_BALL_ENTRY; ++entry) {
        GoldBreak[entry] = false;
    }
    GiantKiller = 1;
    KeepGold = 0;
    Solidarity = 0;
    ControlLaser = 0;
    EnhanceExplosion = 1;
    AreaClick = 0;
    Crit = 0;
    Lazy = 1;
    Destroyer = 0;
    EnhanceShard = 1;
    RecycleShard = 0;
    EndlessShard = 0;
    EnhanceLaser = 0;
    Conduction = 0;
    ContinuousClick = 0;
    Dot = 0;
    Spread = 0;
    EnhanceCorrosion = 2;
}

void GameData::EvoluteSkill() {
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        int32_t entry = row->Entry();
        if (entry < FIRST_EVOLUTION_ENTRY || entry > LAST_EVOLUTION_ENTRY ||
            TheProfile.GetEvolutionValue(entry) < 1) {
            continue;
        }
        int32_t param = row->Param0();
        switch (entry) {
            case 1001:
            case 1005:
            case 1009:
            case 1013:
            case 1017:
            case 1021:
                GoldBreak[param] = true;
                break;
            case 1002:
                GiantKiller = param;
                break;
            case 1003:
                KeepGold = 1;
                break;
            case 1004:
                Solidarity = 1;
                break;
            case 1006:
                ControlLaser = 1;
                break;
            case 1007:
                EnhanceExplosion = param;
                break;
            case 1008:
                AreaClick = 1;
                break;
            case 1010:
                Crit = param;
                break;
            case 1011:
                Lazy = param;
                break;
            case 1012:
                Destroyer = param;
                break;
            case 1014:
                EnhanceShard = param;
                break;
            case 1015:
                RecycleShard = 1;
                break;
            case 1016:
                EndlessShard = param;
                break;
            case 1018:
                EnhanceLaser = 1;
                break;
            case 1019:
                Conduction = param;
                break;
            case 1020:
                ContinuousClick = 1;
                break;
            case 1022:
                Dot = 1;
                break;
            case 1023:
                Spread = 1;
                break;
            case 1024:
                EnhanceCorrosion = param;
                break;
            default:
                break;
        }
    }
}
