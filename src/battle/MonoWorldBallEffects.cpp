/*
 * Carries out what balls do beyond a plain hit: a blast around a point, a new course toward the
 * boss or nearest brick, a split into shards, a strike through the brick list, and an infection.
 * Blast and shard damage goes through Share, while conduction uses the damage it is given. The
 * methods read the same _boss and _bricks that the boss fight sets and refills, and ImpactBoss
 * calls Explode and Plague only after it has applied the hit itself.
 */
#include <algorithm>
#include <limits>

#include "battle/Impact.h"
#include "battle/Layer.h"
#include "battle/MonoBall.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/MonoExplode.h"
#include "battle/MonoShard.h"
#include "battle/MonoWorld.h"
#include "battle/NotifyImpact.h"
#include "battle/Tag.h"
#include "core/GameData.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "rules/World.h"

namespace {

// power × enhancement × percent / 100 in 64 bits, held at the 32-bit maximum.
int32_t Share(int32_t power, int32_t enhancement, int32_t percent) {
    // The cast comes first so the product is formed in 64 bits, and dividing last keeps the
    // fraction: 7 × 1 × 50 / 100 gives 3, while 50 / 100 taken first would give 0.
    int64_t value = static_cast<int64_t>(power) * enhancement * percent / 100;
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void MonoWorld::Explode(MonoBall* ball, Vector2 point) {
    const float radius =
        static_cast<float>(ball->Prime()) * World::BALL_RADIUS * World::EXPLODE_RADIUS_MULTIPLE;
    const int32_t n = Physics2D::OverlapCircle(point, radius, Layer::Mask(Layer::Brick), results.data(),
                                               static_cast<int32_t>(results.size()));
    const ::Impact impact(ImpactSource::Ball, ball,
                          Share(ball->Power(), GameData::EnhanceExplosion, World::EXPLODE_DAMAGE_PERCENT));
    for (int32_t i = 0; i < n; ++i) {
        GameObject* other = results[static_cast<size_t>(i)]->gameObject();
        // The boss's collider is on the brick layer, so the query can return it; a blast hurts
        // bricks only.
        if (other->CompareTag(Tag::Boss)) {
            continue;
        }
        if (MonoBrick* brick = MonoBrick::Find(other)) {
            brick->Hurt(impact, false);
        }
    }
    GameObject* effect = ObjectPool::Spawn(*ExplodeTemplate, gameObject()->Parent());
    effect->Position({point.x, point.y, 0.0f});
    effect->GetComponent<MonoExplode>()->Init(radius);
}

void MonoWorld::Sniper(MonoBall* ball) {
    const Vector3 p = ball->gameObject()->Position();
    Vector3 target;
    if (_boss != nullptr) {
        target = _boss->gameObject()->Position();
    } else if (_bricks.empty()) {
        return;
    } else {
        // Any brick within 1 square unit of the least squared distance may be taken; this takes
        // the nearest, the first of exact ties.
        float best = std::numeric_limits<float>::max();
        for (const MonoBrick* brick : _bricks) {
            const Vector3 position = brick->gameObject()->Position();
            // Squared distance ranks bricks as distance does, here without z: offsets (3, 4) and
            // (0, 6) give 25 and 36, so the first is taken.
            const float d = (position - p).XY().SqrMagnitude();
            if (d < best) {
                best = d;
                target = position;
            }
        }
    }
    ball->Velocity(target - p);
}

void MonoWorld::Divide(MonoBall* ball) {
    if (ball->Prime() < 1) {
        return;
    }
    // Worked out once and given whole to each shard, not divided among them, so a higher Prime
    // adds total damage.
    const int32_t power = Share(ball->Power(), GameData::EnhanceShard, World::SHARD_DAMAGE_PERCENT);
    const Vector3 position = ball->gameObject()->Position();
    for (int32_t i = 0; i < ball->Prime(); ++i) {
        GameObject* object = ObjectPool::Spawn(*ShardTemplate, gameObject());
        object->Position(position);
        object->GetComponent<MonoShard>()->Init(ball->Speed(), power);
    }
}

void MonoWorld::Conduction(int32_t damage) {
    const ::Impact impact(ImpactSource::Ball, World::LIGHTNING_BALL_ENTRY, damage);
    // Conduction hits are final, so they never set off another conduction.
    for (size_t i = 0; i < _bricks.size(); ++i) {
        _bricks[i]->Hurt(impact, true);
    }
}

void MonoWorld::Plague(const NotifyImpact& notify, bool hurt) {
    if (!hurt) {
        return;
    }
    if (notify.Target == ImpactTarget::Brick) {
        // The hit may already have sent the brick back to the pool, and a pooled brick must not be
        // infected.
        if (!notify.Brick->Recycled()) {
            notify.Brick->Infect(GameData::EnhanceCorrosion);
            notify.Brick->Dot(GameData::Dot > 0);
        }
    } else if (notify.Target == ImpactTarget::Boss) {
        notify.Boss->Infect(GameData::EnhanceCorrosion);
        notify.Boss->Dot(GameData::Dot > 0);
    }
}
