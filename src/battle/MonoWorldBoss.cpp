#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/Impact.h"
#include "battle/Layer.h"
#include "battle/MonoBall.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/MonoShard.h"
#include "battle/MonoWorld.h"
#include "battle/NotifyImpact.h"
#include "core/ArchiveKey.h"
#include "core/BossTableData.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/Prefab.h"
#include "platform/Rigidbody2D.h"
#include "rules/Wallet.h"
#include "rules/World.h"
#include "util/GameHelper.h"

namespace {

constexpr int32_t EXPLODE_BALL = 1002;
constexpr int32_t PLAGUE_BALL = 1006;
constexpr int32_t SHIELD_BRICKS = 12;
constexpr float SHIELD_RADIUS = 4.0f;
constexpr float SHIELD_STEP_DEGREES = 30.0f;
constexpr float WIND_RADIUS = 4.0f;
constexpr float WIND_FORCE_PER_SPEED = 50.0f;

}  // namespace

void MonoWorld::CreateBoss(const BossTableData& data) {
    GameObject* object = Prefabs::Instantiate(*BossTemplate, gameObject());
    object->Position({0.0f, 0.0f, 0.0f});
    // Set before Init: a shielded boss raises its ring from Init, and the ring reads _boss.
    _boss = object->GetComponent<MonoBoss>();
    _boss->Init(data);
    GameHelper::SaveArchive(ArchiveKey::Profile);
}

void MonoWorld::DestroyBoss() {
    if (_boss != nullptr) {
        GameObject::Destroy(_boss->gameObject());
        _boss = nullptr;
    }
    DespawnAllBrick();
    World::CreateLevel(GameData::TheProfile.Level);
    GameHelper::SaveArchive(ArchiveKey::Profile);
}

void MonoWorld::ImpactBoss(const NotifyImpact& notify) {
    MonoBoss* boss = notify.Boss;
    // A hit still in flight when the fight ended must not reach the old boss again.
    if (boss == nullptr || boss != _boss) {
        return;
    }
    const int32_t health = boss->Health();
    boss->Hurt(::Impact(notify.Source, notify.Ball, notify.Power), false);
    // Hurt means health below what it was: a hit that ends a life leaves the refilled life at
    // full health, so it neither sparks nor infects.
    const bool hurt = boss->Health() < health;

    switch (notify.Source) {
        case ImpactSource::Ball:
        case ImpactSource::Click:
            if (hurt) {
                ImpactFx(notify.Point, BOSS_BRICK_DUST);
            }
            ImpactSound();
            if (notify.Source == ImpactSource::Ball && notify.Ball != nullptr) {
                if (notify.Ball->Entry() == PLAGUE_BALL) {
                    Plague(notify, hurt);
                } else if (notify.Ball->Entry() == EXPLODE_BALL) {
                    Explode(notify.Ball, notify.Point);
                }
            }
            break;
        case ImpactSource::Laser:
            if (!notify.NoFx) {
                ImpactFx(notify.Point, BOSS_BRICK_DUST);
            }
            break;
        case ImpactSource::Shard:
            if (hurt) {
                ImpactFx(notify.Point, BOSS_BRICK_DUST);
            }
            if (notify.Shard != nullptr) {
                const int32_t power = notify.Shard->Power();
                ObjectPool::Despawn(notify.Shard->gameObject());
                if (GameData::RecycleShard > 0) {
                    Wallet::Add(Money::Coin, power, Wallet::Notice::Quiet);
                }
            }
            break;
    }
}

void MonoWorld::Freeze() {
    // The limit and the freeze can run out on the same tick: the fight is over by then, and the
    // freeze must not reach the balls of the rebuilt level.
    if (_boss == nullptr || _balls.empty()) {
        return;
    }
    // Kinds in the order they are first met in the ball list; the stable sort keeps that order
    // among equal counts, so a tie goes to the kind met first.
    std::vector<std::pair<int32_t, int32_t>> counts;
    for (const MonoBall* ball : _balls) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [ball](const auto& pair) { return pair.first == ball->Entry(); });
        if (it == counts.end()) {
            counts.emplace_back(ball->Entry(), 1);
        } else {
            ++it->second;
        }
    }
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    const int32_t kind = counts.front().first;
    for (MonoBall* ball : _balls) {
        if (ball->Entry() == kind) {
            ball->Frozen(true);
        }
    }
}

void MonoWorld::Shield() {
    if (_boss == nullptr) {
        return;
    }
    DespawnAllBrick();
    const auto health = static_cast<int32_t>(static_cast<float>(_boss->Health()) / 100.0f);
    for (int32_t i = 0; i < SHIELD_BRICKS; ++i) {
        GameObject* object = ObjectPool::Spawn(*BrickTemplate, gameObject());
        MonoBrick* brick = MonoBrick::Find(object);
        brick->Init(World::IRON_BRICK_ENTRY, health);
        brick->Index(i);
        _bricks.push_back(brick);
        RotateShield(brick);
    }
}

void MonoWorld::RotateShield(MonoBrick* brick) {
    const float degrees = _boss->ShieldDegree() + static_cast<float>(brick->Index()) * SHIELD_STEP_DEGREES;
    const float radians = degrees * DEG2RAD;
    GameObject* object = brick->gameObject();
    object->Position({SHIELD_RADIUS * std::cos(radians), SHIELD_RADIUS * std::sin(radians), 0.0f});
    object->Rotation(degrees - 90.0f);
}

void MonoWorld::Wind() {
    if (_boss == nullptr) {
        return;
    }
    const Vector2 centre = _boss->gameObject()->Position().XY();
    const int32_t count =
        Physics2D::OverlapCircle(centre, WIND_RADIUS, Layer::Mask(Layer::Ball) | Layer::Mask(Layer::Shard),
                                 results.data(), static_cast<int32_t>(results.size()));
    for (int32_t i = 0; i < count; ++i) {
        GameObject* object = results[i]->gameObject();
        if (object->Layer() == Layer::Ball) {
            MonoBall* ball = object->GetComponent<MonoBall>();
            if (ball != nullptr) {
                const Vector2 away = (object->Position().XY() - centre).Normalized();
                ball->PhysicsBody->AddForce(away * (ball->Speed() * WIND_FORCE_PER_SPEED));
            }
        } else if (object->Layer() == Layer::Shard) {
            ObjectPool::Despawn(object);
        }
    }
}
