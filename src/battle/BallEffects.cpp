/*
 * Carries out the special balls' side effects by querying colliders around a point or by walking
 * the field's brick list. Damage scaled from a ball's power goes through Share and reaches the
 * bricks as an Impact. Plague only marks its target; DamageOverTime and SpreadPlague act on those
 * marks later. The loops over the brick list need it to stay unchanged while they run, so a brick
 * broken on the way must remain listed until the resolution around the call ends.
 */
#include "battle/BallEffects.h"

#include <algorithm>
#include <limits>

#include "battle/BossArena.h"
#include "battle/FieldConstant.h"
#include "battle/FieldContext.h"
#include "battle/FieldLifecycle.h"
#include "battle/Impact.h"
#include "battle/Layer.h"
#include "battle/MonoBall.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/MonoExplode.h"
#include "battle/MonoShard.h"
#include "battle/NotifyImpact.h"
#include "battle/Tag.h"
#include "core/GameData.h"
#include "platform/Collider2D.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "rules/World.h"

namespace {

constexpr float SPREAD_RADIUS = 0.7f;
/// Seconds of a shard's life between its multiplications on walls.
constexpr float SHARD_MULTIPLY_AGE = 3.0f;

// power × enhancement × percent / 100 in 64 bits, held at the 32-bit maximum.
int32_t Share(int32_t power, int32_t enhancement, int32_t percent) {
    // The cast makes the whole product 64-bit, and dividing last keeps the precision: 5 × 3 × 50 /
    // 100 gives 7, the fraction dropped. A result of 4,000,000,000 would be held at 2,147,483,647.
    int64_t value = static_cast<int64_t>(power) * enhancement * percent / 100;
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

// The brick on a collider of the brick layer; the boss shares the layer and is left out.
MonoBrick* BrickOf(const Collider2D* collider) {
    const GameObject* object = collider->gameObject();
    return object->CompareTag(Tag::Boss) ? nullptr : MonoBrick::Find(object);
}

}  // namespace

BallEffects::BallEffects(const FieldContext& context, FieldLifecycle& field, BossArena& arena)
    : _context(context), _field(field), _arena(arena) {}

void BallEffects::Explode(MonoBall* ball, Vector2 point) {
    // The radius grows in step with the prime, so a ball of prime 3 reaches three times as far as
    // one of prime 1.
    const float radius =
        static_cast<float>(ball->Prime()) * World::BALL_RADIUS * World::EXPLODE_RADIUS_MULTIPLE;
    const ::Impact impact(ImpactSource::Ball, MonoBall::EntryOf(ball),
                          Share(ball->Power(), GameData::EnhanceExplosion(), World::EXPLODE_DAMAGE_PERCENT));
    for (const Collider2D* collider : _blastReach.Find(point, radius, Layer::Mask(Layer::Brick))) {
        if (MonoBrick* brick = BrickOf(collider)) {
            brick->Hurt(impact, false);
        }
    }
    // The splash is dealt above; a blast the pool refuses, or that nothing would show, is only
    // not shown.
    if (!GameLoop::Shown()) {
        return;
    }
    GameObject* effect = ObjectPool::Spawn(*_context.Templates().ExplodeTemplate, _context.EffectsParent());
    if (effect == nullptr) {
        return;
    }
    effect->Position({point.x, point.y, 0.0f});
    effect->GetComponent<MonoExplode>()->Init(radius);
}

void BallEffects::Sniper(MonoBall* ball) {
    const Vector3 p = ball->gameObject()->Position();
    Vector3 target;
    // A boss takes precedence over any brick. With neither on the field the ball keeps the
    // velocity it has.
    if (_arena.Boss() != nullptr) {
        target = _arena.Boss()->gameObject()->Position();
    } else if (_field.Bricks().empty()) {
        return;
    } else {
        // Any brick within 1 square unit of the least squared distance may be taken; this takes
        // the nearest, the first of exact ties.
        float best = std::numeric_limits<float>::max();
        for (const MonoBrick* brick : _field.Bricks()) {
            const Vector3 position = brick->gameObject()->Position();
            // Squared distances order the same way as distances, so no root is needed; depth is
            // left out.
            const float d = (position - p).XY().SqrMagnitude();
            if (d < best) {
                best = d;
                target = position;
            }
        }
    }
    // The raw offset is passed, so its length is the distance to the target and not 1.
    ball->Velocity(target - p);
}

void BallEffects::Divide(MonoBall* ball) {
    if (ball->Prime() < 1) {
        return;
    }
    // Each shard gets this full share; it is not split among them.
    const int32_t power = Share(ball->Power(), GameData::EnhanceShard(), World::SHARD_DAMAGE_PERCENT);
    const Vector3 position = ball->gameObject()->Position();
    for (int32_t i = 0; i < ball->Prime(); ++i) {
        // A pool that refuses one shard refuses the rest of this split too.
        GameObject* object = ObjectPool::Spawn(*_context.Templates().ShardTemplate, _context.Root());
        if (object == nullptr) {
            return;
        }
        object->Position(position);
        object->GetComponent<MonoShard>()->Init(ball->Speed(), power);
    }
}

void BallEffects::MultiplyShard(MonoShard* shard, Vector2 point) {
    // An age of exactly 3 s is still too young.
    if (GameData::EndlessShard() <= 0 || shard->Timer() <= SHARD_MULTIPLY_AGE) {
        return;
    }
    // Reset before spawning, so the shard waits its full time again even when the pool refuses the
    // first copy.
    shard->Timer(0.0f);
    // The shard itself counts as one of the total: a value of 3 adds two, and a value of 1 adds
    // none but still resets the timer.
    for (int32_t i = 0; i < GameData::EndlessShard() - 1; ++i) {
        GameObject* object = ObjectPool::Spawn(*_context.Templates().ShardTemplate, _context.Root());
        if (object == nullptr) {
            return;
        }
        object->Position({point.x, point.y, 0.0f});
        object->GetComponent<MonoShard>()->Init(shard->Speed(), shard->Power());
    }
}

void BallEffects::MayConduct(const MonoBrick& brick, const Impact& impact) {
    // These tests come before the draw, so a hit that cannot conduct takes no number from the
    // generator and leaves its sequence as it was.
    if (impact.Source != ImpactSource::Ball || impact.Entry != World::LIGHTNING_BALL_ENTRY ||
        !brick.TakesHit(impact)) {
        return;
    }
    if (World::Random().Range(0, 100) < GameData::Conduction()) {
        Conduction(impact.Power);
    }
}

void BallEffects::Conduction(int32_t damage) {
    const ::Impact impact(ImpactSource::Ball, World::LIGHTNING_BALL_ENTRY, damage);
    // Conduction hits are final, so they never set off another conduction.
    WalkBricks([&](MonoBrick* brick) { brick->Hurt(impact, true); });
}

void BallEffects::Plague(const NotifyImpact& notify, bool hurt) {
    if (!hurt) {
        return;
    }
    if (notify.Target == ImpactTarget::Brick) {
        // A brick this hit broke is not infected: it is about to leave the field.
        if (!notify.Brick->Broken()) {
            notify.Brick->Infect(GameData::EnhanceCorrosion());
            // The mark is written either way, so a hit made without the upgrade passes false.
            notify.Brick->Dot(GameData::Dot() > 0);
        }
    } else if (notify.Target == ImpactTarget::Boss) {
        notify.Boss->Infect(GameData::EnhanceCorrosion());
        notify.Boss->Dot(GameData::Dot() > 0);
    }
}

void BallEffects::DamageOverTime() {
    if (GameData::Dot() <= 0) {
        return;
    }
    // The power is looked up by the ball's entry, not taken from a ball in play, so marked targets
    // are hurt whether or not a plague ball is still on the field.
    const ::Impact impact(ImpactSource::Ball, World::PLAGUE_BALL_ENTRY,
                          World::BallPower(World::PLAGUE_BALL_ENTRY));
    WalkBricks([&](MonoBrick* brick) {
        if (brick->Dot()) {
            brick->Hurt(impact, true);
        }
    });
    MonoBoss* boss = _arena.Boss();
    if (boss != nullptr && boss->Dot()) {
        boss->Hurt(impact, true);
    }
}

template <typename Visit>
void BallEffects::WalkBricks(Visit visit) {
    bool passNext = false;
    for (MonoBrick* brick : _field.Bricks()) {
        // Bricks already broken do not use up the pass. If A breaks under the visit, X behind it
        // was broken before and B and C stand, then X is skipped as broken, B is passed over and C
        // is visited.
        if (brick->Broken()) {
            continue;
        }
        if (passNext) {
            passNext = false;
            continue;
        }
        visit(brick);
        passNext = brick->Broken();
    }
}

void BallEffects::SpreadPlague() {
    if (GameData::Spread() <= 0) {
        return;
    }
    for (MonoBrick* source : _field.Bricks()) {
        // A brick infected earlier in this same loop can spread in turn when the loop reaches it,
        // so one call may carry the plague several bricks along the list; those listed before
        // their source wait for the next call.
        if (source->Spread() || source->Infect() <= 1) {
            continue;
        }
        const Vector2 centre = source->gameObject()->Position().XY();
        for (const Collider2D* collider :
             _spreadReach.Find(centre, SPREAD_RADIUS, Layer::Mask(Layer::Brick))) {
            if (MonoBrick* brick = BrickOf(collider)) {
                brick->Infect(source->Infect());
                brick->Dot(source->Dot());
            }
        }
        // Set even when nobody was in reach, so a brick without neighbours has used its one
        // spread.
        source->Spread(true);
    }
}
