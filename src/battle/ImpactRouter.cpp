/*
 * Takes one hit record and carries it through to its consequences. Impact opens a hold on the
 * field's changes and branches on the target; the brick and boss branches apply the damage, sum it
 * up in an Outcome and pass that to AfterHit, which branches again on the source. Wall and ball
 * hits skip AfterHit, as nothing there has health to lose. Effects on screen and the hit sound are
 * left out while the game is not shown, but damage, pay and ball effects go on.
 */
#include "battle/ImpactRouter.h"

#include "battle/BallEffects.h"
#include "battle/BossArena.h"
#include "battle/FieldChanges.h"
#include "battle/FieldConstant.h"
#include "battle/FieldContext.h"
#include "battle/Impact.h"
#include "battle/MonoBall.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/MonoCoinPop.h"
#include "battle/MonoFlash.h"
#include "battle/MonoShard.h"
#include "battle/NotifyImpact.h"
#include "battle/SparkSystemCtrl.h"
#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/SoundName.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "rules/Wallet.h"
#include "rules/World.h"

ImpactRouter::ImpactRouter(const FieldContext& context, BossArena& arena, BallEffects& effects)
    : _context(context), _arena(arena), _effects(effects) {}

void ImpactRouter::Impact(const NotifyImpact& notify) {
    // The hold lasts until this function returns, so a brick broken by Hurt can still be read for
    // its colour, health and position in the steps after it.
    const FieldChanges::Hold hold(_context.Changes());
    switch (notify.Target) {
        case ImpactTarget::Wall:
            ImpactWall(notify);
            break;
        case ImpactTarget::Brick:
            ImpactBrick(notify);
            break;
        case ImpactTarget::Boss:
            ImpactBoss(notify);
            break;
        case ImpactTarget::Ball:
            ImpactBall(notify);
            break;
    }
}

// A ball's hit must carry its ball, whose kind is read at once. Kinds other than divide and sniper
// do nothing extra at a wall, nor do clicks and lasers.
void ImpactRouter::ImpactWall(const NotifyImpact& notify) {
    if (notify.Source == ImpactSource::Ball) {
        if (notify.Ball->Entry() == World::DIVIDE_BALL_ENTRY) {
            _effects.Divide(notify.Ball);
        } else if (notify.Ball->Entry() == World::SNIPER_BALL_ENTRY) {
            _effects.Sniper(notify.Ball);
        }
    } else if (notify.Source == ImpactSource::Shard) {
        _effects.MultiplyShard(notify.Shard, notify.Point);
    }
}

void ImpactRouter::ImpactBrick(const NotifyImpact& notify) {
    MonoBrick* brick = notify.Brick;
    if (brick == nullptr) {
        // Nothing is left to hurt or pay: the ball still explodes, the shard is still spent.
        AfterHit(notify, {});
        return;
    }
    // Health is taken before the conduction, so its damage counts as part of this hit: a brick at
    // 10 that loses 3 to it and nothing to the hit itself ends at 7 and is still reported as hurt.
    const int32_t health = brick->Health();
    const int64_t greedy = brick->Greedy();
    // Inside this class the plain name Impact means the member function, so the struct needs the
    // leading colons.
    const ::Impact impact(notify.Source, MonoBall::EntryOf(notify.Ball), notify.Power);
    // A conduction comes first: every brick, this one included, takes it before this hit lands.
    _effects.MayConduct(*brick, impact);
    // Pay covers this hit alone, not the conduction before it: with greedy 3, a Hurt that returns
    // 2 gives 6. As greedy is 64 bits wide, so is the product.
    const int64_t pay = greedy * brick->Hurt(impact, false);
    const bool tap = notify.Source == ImpactSource::Click;
    AfterHit(notify,
             {FieldConstant::GetBrickDustColor(brick), brick->Health() < health, tap ? brick : nullptr, pay});
}

void ImpactRouter::ImpactBoss(const NotifyImpact& notify) {
    MonoBoss* boss = notify.Boss;
    // A hit still in flight when the fight ended must not reach the old boss again.
    if (boss == nullptr || boss != _arena.Boss()) {
        return;
    }
    const int32_t health = boss->Health();
    boss->Hurt(::Impact(notify.Source, MonoBall::EntryOf(notify.Ball), notify.Power), false);
    // Hurt means health below what it was: a hit that ends a life leaves the refilled life at
    // full health, so it neither sparks nor infects.
    AfterHit(notify, {FieldConstant::BOSS_BRICK_DUST, boss->Health() < health, nullptr, 0});
}

// A ball or click makes its sound even when nothing was hurt, and an explode ball goes off either
// way, while plague is told whether the hit hurt. A laser's spark depends on NoFx alone, not on
// damage.
void ImpactRouter::AfterHit(const NotifyImpact& notify, const Outcome& outcome) {
    switch (notify.Source) {
        case ImpactSource::Ball:
        case ImpactSource::Click:
            if (outcome.hurt) {
                ImpactFx(notify.Point, outcome.dust);
                if (outcome.tapped != nullptr) {
                    TapFx(outcome.tapped, outcome.pay);
                }
            }
            ImpactSound();
            if (notify.Source == ImpactSource::Ball && notify.Ball != nullptr) {
                if (notify.Ball->Entry() == World::PLAGUE_BALL_ENTRY) {
                    _effects.Plague(notify, outcome.hurt);
                } else if (notify.Ball->Entry() == World::EXPLODE_BALL_ENTRY) {
                    _effects.Explode(notify.Ball, notify.Point);
                }
            }
            break;
        case ImpactSource::Laser:
            if (!notify.NoFx) {
                ImpactFx(notify.Point, outcome.dust);
            }
            break;
        case ImpactSource::Shard:
            if (outcome.hurt) {
                ImpactFx(notify.Point, outcome.dust);
            }
            if (notify.Shard != nullptr) {
                // The power is read before the shard goes back to the pool, since a pooled object
                // may be reused. It is also the number of coins paid when shard recycling is on.
                const int32_t power = notify.Shard->Power();
                ObjectPool::Despawn(notify.Shard->gameObject());
                if (GameData::RecycleShard() > 0) {
                    Wallet::Add(Money::Coin, power, Wallet::Notice::Quiet);
                }
            }
            break;
    }
}

// A click thaws a frozen ball; any other hit on a ball changes nothing.
void ImpactRouter::ImpactBall(const NotifyImpact& notify) {
    if (notify.Source == ImpactSource::Click && notify.Ball->Frozen()) {
        notify.Ball->Frozen(false);
    }
}

void ImpactRouter::ImpactFx(Vector2 point, Color color) {
    if (!GameLoop::Shown()) {
        return;
    }
    GameObject* object =
        ObjectPool::Spawn(*_context.Templates().SparkSystemTemplate, _context.EffectsParent());
    if (object == nullptr) {
        return;
    }
    object->Position({point.x, point.y, 0.0f});
    object->GetComponent<SparkSystemCtrl>()->SetColor(color);
}

void ImpactRouter::TapFx(const MonoBrick* brick, int64_t coins) {
    if (!GameLoop::Shown()) {
        return;
    }
    const Vector3 at = brick->gameObject()->Position();
    if (_context.Templates().FlashTemplate != nullptr) {
        GameObject* object = ObjectPool::Spawn(*_context.Templates().FlashTemplate, _context.EffectsParent());
        // The limit is set after the spawn, so the first copy is made before any capacity applies.
        // Later taps set the same 40 again.
        ObjectPool::SetCapacity(*_context.Templates().FlashTemplate, FieldConstant::TAP_FX_CAPACITY, true);
        if (object != nullptr) {
            object->Position(at);
            object->LocalScale(brick->gameObject()->LocalScale());
            object->GetComponent<MonoFlash>()->Play({FieldConstant::BRICK_W, FieldConstant::BRICK_H});
        }
    }
    // A tap that paid nothing shows the flash without a coin pop. The pop starts at the brick's
    // top edge, 0.64 / 2 = 0.32 above its centre at normal scale.
    if (_context.Templates().CoinPopTemplate != nullptr && coins > 0) {
        GameObject* object =
            ObjectPool::Spawn(*_context.Templates().CoinPopTemplate, _context.EffectsParent());
        ObjectPool::SetCapacity(*_context.Templates().CoinPopTemplate, FieldConstant::TAP_FX_CAPACITY, true);
        if (object != nullptr) {
            object->Position(at + Vector3(0.0f, FieldConstant::BRICK_H / 2, 0.0f));
            object->GetComponent<MonoCoinPop>()->Play(coins);
        }
    }
}

void ImpactRouter::ImpactSound() {
    if (!GameLoop::Shown()) {
        return;
    }
    AudioManager::Instance().LoadSound(SoundName::Ding, false, 0.5f, 100);
}
