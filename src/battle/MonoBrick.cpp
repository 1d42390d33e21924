/*
 * Turns hits on a brick into damage, coins and, at zero health, a report of its destruction. Hurt
 * is the centre: it asks TakesHit, takes the power from CalDamage unless the hit is final, then
 * books the damage through Counter and the wallet. The object outlives its stays on the field:
 * Awake and OnDestroy enter it in and remove it from the lookup map, while OnSpawn, Init and
 * OnDespawn frame each stay. Changes must supply a queue before a hit can break the brick.
 */
#include "battle/MonoBrick.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <unordered_map>

#include <fmt/format.h>

#include "battle/FieldChanges.h"
#include "battle/Impact.h"
#include "core/AssetAddress.h"
#include "core/CounterKey.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "core/SpriteName.h"
#include "core/SpriteSheet.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "rules/Wallet.h"
#include "rules/World.h"
#include "util/GameHelper.h"

namespace {

std::unordered_map<const GameObject*, MonoBrick*>& Registry() {
    // Built on first use, so it exists whenever the first brick wakes.
    static std::unordered_map<const GameObject*, MonoBrick*> registry;
    return registry;
}

// Damage products can pass 32 bits (a destroyer hit, a large power times a critical factor);
// they are worked out in 64 bits and held at the 32-bit maximum, which exceeds any health.
int32_t Saturate(int64_t value) {
    // Only the upper end is held; a negative value passes through unchanged.
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void MonoBrick::Awake() {
    Registry()[gameObject()] = this;
}

void MonoBrick::OnDestroy() {
    Registry().erase(gameObject());
}

void MonoBrick::OnSpawn() {
    _recycled = false;
    _broken = false;
}

void MonoBrick::OnDespawn() {
    _recycled = true;
    ++_life;
}

// Bricks stay in the map while they lie in the pool, so the result may be a recycled one; TakesHit
// turns hits on those away.
MonoBrick* MonoBrick::Find(const GameObject* object) {
    auto& registry = Registry();
    auto it = registry.find(object);
    return it == registry.end() ? nullptr : it->second;
}

void MonoBrick::Init(int32_t entry, int32_t health) {
    _health = health;
    _entry = entry;
    // Read once here; a later change of the world's value reaches this brick only through the
    // Greedy setter.
    _greedy = World::BrickGreedy();
    _infect = 1;
    _dot = false;
    _spread = false;
    _broken = false;
    const char* sprite = nullptr;
    float scale = 1.0f;
    switch (entry) {
        case World::GEMS_BRICK_ENTRY:
            sprite = SpriteName::GemsBrick;
            scale = static_cast<float>(GEMS_BRICK_SCALE);
            break;
        case World::GOLD_BRICK_ENTRY:
            sprite = SpriteName::GoldBrick;
            break;
        case World::IRON_BRICK_ENTRY:
            sprite = SpriteName::IronBrick;
            break;
        default:
            break;
    }
    // Entries without a case above keep the sprite and scale the object already has.
    if (sprite != nullptr) {
        Render->Sprite(SpriteSheet::GetSprite(AssetAddress::AllSheet, sprite));
        gameObject()->LocalScale({scale, scale, 1.0f});
    }
    // Comes last because the text depends on both _health and _infect.
    SetHealth();
}

void MonoBrick::Infect(int32_t infect) {
    _infect = infect;
    SetHealth();
}

std::string MonoBrick::InfectedHealth(int64_t health) {
    return fmt::format(fmt::runtime(INFECT_STRING), GameHelper::ShortNumber(health));
}

void MonoBrick::SetHealth() {
    Number->Number(_health, _infect >= 2 ? InfectedHealth : GameHelper::ShortNumber);
}

bool MonoBrick::TakesHit(const Impact& impact) const {
    return !_recycled && !_broken && !Immunity(impact);
}

bool MonoBrick::Immunity(const Impact& impact) const {
    // Only a gold brick can be immune, and only while iron bricks remain; from then on each source
    // has its own exception.
    if (_entry != World::GOLD_BRICK_ENTRY || World::IronBrickCount() <= 0) {
        return false;
    }
    switch (impact.Source) {
        case ImpactSource::Shard:
            // Shards count as hits of the divide ball, here as in Counter.
            return !GameData::GoldBreak()[World::DIVIDE_BALL_ENTRY];
        case ImpactSource::Laser:
            return GameData::EnhanceLaser() <= 0;
        case ImpactSource::Ball:
            // Entry 0 means that no ball was involved; testing it first keeps it from being used
            // as an index.
            return impact.Entry == 0 || !GameData::GoldBreak()[impact.Entry];
        case ImpactSource::Click:
            return true;
    }
    // Reached only by a source value outside the cases above, which is then blocked.
    return true;
}

int32_t MonoBrick::CalDamage(const Impact& impact, int32_t entry) {
    if (impact.Source != ImpactSource::Ball) {
        return impact.Power;
    }
    switch (impact.Entry) {
        case World::SNIPER_BALL_ENTRY: {
            int32_t r = World::Random().Range(0, 100);
            int64_t power = impact.Power;
            if (r < GameData::Crit()) {
                power *= World::SNIPER_CRIT_MULTIPLE;
            }
            // Returns before the second draw, so the destroyer chance cannot apply to a boss.
            if (entry == World::BOSS_BRICK_ENTRY) {
                return Saturate(power);
            }
            // Drawn whether or not the hit was critical; a destroyer hit replaces the critical
            // damage instead of adding to it.
            int32_t r2 = World::Random().Range(0, 100);
            return r2 < GameData::Destroyer() ? 1000000000 : Saturate(power);
        }
        case World::NORMAL_BALL_ENTRY: {
            int64_t power = impact.Power;
            if (entry == World::GEMS_BRICK_ENTRY || entry == World::BOSS_BRICK_ENTRY) {
                power *= GameData::GiantKiller();
            }
            if (GameData::Solidarity() > 0) {
                int32_t count = GameData::TheProfile().Launchers.at(World::NORMAL_BALL_ENTRY).Count;
                // Whole-number division: 5 launchers give a factor of 2, a single one gives 0. The
                // launcher map must hold the normal ball's entry, as at has no fallback.
                power *= count / 2;
            }
            return Saturate(power);
        }
        default:
            return impact.Power;
    }
}

int32_t MonoBrick::Hurt(const Impact& impact, bool final) {
    if (!TakesHit(impact)) {
        return 0;
    }
    int64_t power = impact.Power;
    if (!final) {
        // Needs 64 bits: a destroyer hit of 1000000000 on a brick with an infection factor of 3
        // passes the 32-bit maximum.
        power = static_cast<int64_t>(CalDamage(impact, _entry)) * _infect;
    }
    // Capped at the health left, so excess power earns nothing: a hit of 25 on 10 health with a
    // _greedy of 2 deals 10 and pays 20.
    int32_t damage = static_cast<int32_t>(std::min<int64_t>(_health, power));
    _health -= damage;
    Counter(impact, damage);
    SetHealth();
    const int64_t pay = static_cast<int64_t>(damage) * _greedy;
    Wallet::Add(Money::Coin, pay, Wallet::Notice::Quiet);
    GameData::DamageCoin() = GameHelper::SaturatingAdd(GameData::DamageCoin(), pay);
    if (_health != 0) {
        return damage;
    }
    Number->Text("");
    // Set before the break is reported, so a hit that arrives while the brick waits to leave deals
    // nothing and cannot report or pay for it twice.
    _broken = true;
    if (_entry == World::GOLD_BRICK_ENTRY) {
        Wallet::Add(Money::Gold, 1, Wallet::Notice::Quiet);
    }
    assert(_changes != nullptr && "every brick is placed by a field");
    _changes->Request({FieldChange::Kind::BrickBroken, this, _life, _entry});
    NotificationCenter::Instance().Post(NotificationName::NotifyDestroyBrick, this);
    return damage;
}

void MonoBrick::Counter(const Impact& impact, int32_t damage) {
    if (impact.Source == ImpactSource::Shard) {
        // Laser and click damage match neither branch and are not counted.
        GameData::TheProfile().AddCounter(CounterKey::DIVIDE_BALL_DAMAGE, damage);
    } else if (impact.Source == ImpactSource::Ball && impact.Entry >= World::NORMAL_BALL_ENTRY &&
               impact.Entry <= World::PLAGUE_BALL_ENTRY) {
        // The counter keys run in the same order as the ball entries, so the distance from the
        // normal ball picks the key; the range check above keeps it within that block.
        GameData::TheProfile().AddCounter(
            CounterKey::NORMAL_BALL_DAMAGE + impact.Entry - World::NORMAL_BALL_ENTRY, damage);
    }
}
