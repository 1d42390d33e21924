/*
 * Gives the whole ball range, both ends included, a false GoldBreak entry.
 */
#include "core/SkillValues.h"

#include "core/KindEntry.h"

SkillValues::SkillValues() {
    for (int32_t entry = KindEntry::NORMAL_BALL_ENTRY; entry <= KindEntry::PLAGUE_BALL_ENTRY; ++entry) {
        GoldBreak.emplace(entry, false);
    }
}
