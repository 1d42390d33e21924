/*
 * Builds a new player's maps and gives access to them by key. Looking up a talent or evolution
 * without an entry yields 0 and stores nothing, while GetAchieve stores a record when it finds
 * none.
 */
#include "core/Profile.h"

#include <algorithm>

#include "core/CounterKey.h"
#include "core/KindEntry.h"
#include "util/GameHelper.h"

Profile::Profile() {
    for (int32_t entry = KindEntry::NORMAL_BALL_ENTRY; entry <= KindEntry::PLAGUE_BALL_ENTRY; ++entry) {
        Launchers.emplace(entry, Launcher(entry));
    }
    for (int32_t key = CounterKey::MIN_KEY; key <= CounterKey::MAX_KEY; ++key) {
        Counters.emplace(key, 0);
    }
}

int32_t Profile::BallCount() const {
    int32_t count = 0;
    for (const auto& [entry, launcher] : Launchers) {
        count += launcher.Count;
    }
    return count;
}

int32_t Profile::GetTalentLevel(int32_t entry) const {
    auto it = Talents.find(entry);
    return it == Talents.end() ? 0 : it->second;
}

void Profile::SetTalentLevel(int32_t entry, int32_t level) {
    Talents[entry] = level;
}

int32_t Profile::GetEvolutionValue(int32_t entry) const {
    auto it = Evolutions.find(entry);
    return it == Evolutions.end() ? 0 : it->second;
}

void Profile::SetEvolutionValue(int32_t entry, int32_t value) {
    Evolutions[entry] = value;
}

Achieve& Profile::GetAchieve(int32_t entry) {
    // try_emplace builds Achieve(entry) only when the key is absent. The reference stays valid
    // while other entries are added, since map nodes do not move.
    return Achievements.try_emplace(entry, entry).first->second;
}

void Profile::AddCounter(int32_t key, int32_t add) {
    // at() throws for a key without an entry, whereas SetCounter creates one.
    int64_t& counter = Counters.at(key);
    counter = std::min(GameHelper::SaturatingAdd(counter, add), MAX_COUNTER);
}

void Profile::SetCounter(int32_t key, int64_t value) {
    Counters[key] = value;
}
