/*
 * Builds levels and runs boss fights by changing the profile and world state and then posting
 * events on the bus. A level goes out as one event per brick followed by the start event. A boss
 * fight is tracked twice: a flag in the world state, and the boss entry in the profile, where 0
 * means no fight. CreateBoss sets both, LeaveBoss and FinishBoss clear both, and the profile's
 * copy lets a fight cut short be refunded.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/BossTableData.h"
#include "core/CounterKey.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/NotifyCreateBrick.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"
#include "rules/Wallet.h"
#include "rules/World.h"
#include "util/GameHelper.h"

namespace {

/// level × GEMS_BRICK_MULTI, held at the largest 32-bit health past level 21,474,836 instead of
/// wrapping to a brick that could never die.
int32_t GemsBrickHealth(int32_t level) {
    return static_cast<int32_t>(
        std::min<int64_t>(int64_t{level} * World::GEMS_BRICK_MULTI, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void World::CreateLevel(int32_t level) {
    NotificationCenter& bus = NotificationCenter::Instance();
    // Every 20th level is a single gems brick at column 0, row 0. Level 40 gives it 40 * 100 =
    // 4000 health.
    if (level % GEMS_BRICK_LEVEL == 0) {
        bus.Post(NotificationName::NotifyCreateBrick,
                 NotifyCreateBrick{0, 0, GEMS_BRICK_ENTRY, GemsBrickHealth(level)});
        bus.Post(NotificationName::NotifyStartLevel);
        return;
    }

    auto n = static_cast<int32_t>(LayoutList().size());
    // With ten layouts, level 1 maps to index 0, level 10 to 9 and level 11 to 0 again, which
    // triggers the reshuffle. Level 1 takes the list in whatever order it stands.
    int32_t idx = (level - 1) % n;
    if (level != 1 && idx == 0) {
        // A new cycle: every layout once in a fresh order that never repeats the last one played.
        std::array<uint8_t, LAYOUT_SIZE> last = LayoutList()[n - 1];
        LayoutList() = GameHelper::ConfuseList(LayoutList(), Random());
        if (LayoutList()[0] == last) {
            std::swap(LayoutList()[0], LayoutList()[n / 2]);
        }
    }
    const std::array<uint8_t, LAYOUT_SIZE>& layout = LayoutList()[idx];

    int32_t bricks = 0;
    for (uint8_t cell : layout) {
        if (cell != 0) {
            ++bricks;
        }
    }

    IronBrickCount() = 0;
    int32_t gold = 0;
    int32_t start = 0;
    if (level >= GOLD_BRICK_LEVEL) {
        gold = GOLD_BRICK_COUNT;
        // Gold bricks form one unbroken run in reading order. Layout 0 has 60 bricks, so a start
        // of 12 turns bricks 12 to 21 gold and leaves 50 iron. A layout needs more than ten bricks
        // for this range to hold a choice.
        start = Random().Range(0, bricks - GOLD_BRICK_COUNT);
    }

    int32_t k = 0;
    for (int32_t i = 0; i < LAYOUT_SIZE; ++i) {
        if (layout[i] == 0) {
            continue;
        }
        NotifyCreateBrick brick{i % TOTAL_COL, i / TOTAL_COL, IRON_BRICK_ENTRY, level};
        if (gold >= 1 && k >= start) {
            brick.Entry = GOLD_BRICK_ENTRY;
            --gold;
        } else {
            // Counted before the brick is posted, and complete by the time the start event goes
            // out.
            ++IronBrickCount();
        }
        bus.Post(NotificationName::NotifyCreateBrick, brick);
        ++k;
    }
    bus.Post(NotificationName::NotifyStartLevel);
}

void World::FinishLevel() {
    // Raised before the post, so a listener that reads the profile sees the next level.
    GameData::TheProfile().Level += 1;
    NotificationCenter::Instance().Post(NotificationName::NotifyFinishLevel);
}

void World::CreateBoss(int32_t entry) {
    const BossTableData* row = TableDataManager::GetRow<BossTableData>(TableDataSheet::Boss, entry);
    if (row == nullptr) {
        return;
    }
    BossFighting() = true;
    GameData::TheProfile().BossFight = entry;
    NotificationCenter::Instance().Post(NotificationName::NotifyCreateBoss, *row);
}

void World::LeaveBoss() {
    BossFighting() = false;
    GameData::TheProfile().BossFight = 0;
    NotificationCenter::Instance().Post(NotificationName::NotifyDestroyBoss, false);
}

void World::FinishBoss() {
    Profile& profile = GameData::TheProfile();
    // The medal's notice is posted while BossFighting is still true; the destroy event follows
    // once both marks are cleared.
    Wallet::Add(Money::Medals, 1);
    profile.BossIndex += 1;
    BossFighting() = false;
    profile.BossFight = 0;
    profile.SetCounter(CounterKey::BOSS_BRICK_COUNT, profile.BossIndex);
    NotificationCenter::Instance().Post(NotificationName::NotifyDestroyBoss, true);
}

int64_t World::RefundUnfinishedFight() {
    Profile& profile = GameData::TheProfile();
    if (profile.BossFight == 0) {
        return 0;
    }
    const BossTableData* row =
        TableDataManager::GetRow<BossTableData>(TableDataSheet::Boss, profile.BossFight);
    // Cleared after the row lookup that needs it, and even when the row is gone, so a second call
    // returns 0 and cannot pay twice.
    profile.BossFight = 0;
    const int64_t gold = row != nullptr ? row->Cost() : 0;
    Wallet::Add(Money::Gold, gold);
    return gold;
}

Vector2 World::GetRandomSpawn() {
    return SpawnList()[Random().Range(0, static_cast<int32_t>(SpawnList().size()))];
}
