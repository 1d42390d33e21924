// The table reader and everything that reads rows, fed any bytes as the table file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/BallTableData.h"
#include "core/BossTableData.h"
#include "core/EvolutionTableData.h"
#include "core/GameData.h"
#include "core/LocalText.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "core/TalentTableData.h"
#include "core/TextFormat.h"
#include "fuzz/FuzzSetup.h"
#include "rules/TableDataCheck.h"
#include "rules/World.h"
#include "ui/BallDetailCtrl.h"
#include "ui/GameState.h"
#include "util/GameHelper.h"

namespace {

/// What the pages and rules read from the rows of a table the game accepted.
void Play() {
    for (const BallTableData* row : TableDataManager::GetRows<BallTableData>(TableDataSheet::Ball)) {
        const int32_t entry = row->Entry();
        // PrimeMaxLevel comes from the row, so the input chooses that level, while 1, 2 and 1000
        // are tried for each ball whatever its row says.
        for (int32_t level : {1, 2, row->PrimeMaxLevel(), 1000}) {
            (void)GameHelper::ShortNumber(World::BallCost(entry, level));
            (void)World::BallPowerCost(entry, level);
            (void)World::BallPrimeCost(entry, level);
            (void)World::BallPowerValue(entry, level);
            (void)World::BallPrimeValue(entry, level);
        }
        (void)World::BallSpeed(entry);
        (void)World::BallPower(entry);
        (void)BallDetailCtrl::Description(*row);
        (void)row->Name();
        (void)row->PrimeName();
    }
    for (const TalentTableData* row : TableDataManager::GetRows<TalentTableData>(TableDataSheet::Talent)) {
        // Both ends count: a MaxLevel of 3 gives levels 0 to 3, and a negative one skips the loop.
        for (int32_t level = 0; level <= row->MaxLevel(); ++level) {
            (void)World::TalentParam(row->Entry(), level);
            (void)World::TalentCost(row->Entry(), level);
        }
        (void)row->Description();
        (void)row->MaxDesc();
    }
    for (const BossTableData* row : TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss)) {
        (void)row->Name();
    }
    for (const EvolutionTableData* row :
         TableDataManager::GetRows<EvolutionTableData>(TableDataSheet::Evolution)) {
        // The loop finishes before EvoluteSkill() is called, so the profile then holds a value for
        // each evolution row.
        GameData::TheProfile().SetEvolutionValue(row->Entry(), 1);
        (void)row->Description();
    }
    GameData::EvoluteSkill();
    (void)World::RestoreNeedGold();
    (void)World::BallMaxCount();
    GameState::NewGame();
    // Each text is formatted with the same three integers, whatever arguments its entry lists.
    for (const auto& [key, args] : TextFormat::Keys()) {
        (void)TextFormat::Format(TableDataManager::GetText(key), 1, 2, 3);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // GameTables() is left out because the input itself is the table file.
    static const bool ready = FuzzSetup::Quiet();
    (void)ready;
    TableDataManager::Parse(std::vector<uint8_t>(data, data + size));
    // These lookups run even when the parse refused the bytes, so GetText must cope with keys that
    // have no row.
    for (const char* key : LocalText::Keys()) {
        (void)TableDataManager::GetText(key);
    }
    // Check() runs only when the parse left no error, and Play() only when both are empty. Rows
    // that the game would refuse at start-up are not played.
    if (TableDataManager::LastError().empty() && TableDataCheck::Check().empty()) {
        Play();
    }
    // No result is compared here: an input fails the target only by crashing it or stopping it on
    // the way.
    return 0;
}
