/*
 * Runs the boss fight by replacing what stands on the field: CreateBoss clears the bricks and
 * brings in the boss, the abilities then act on balls, bricks and shards, and DestroyBoss rebuilds
 * the level from the profile. The _boss pointer is the shared state that tells whether a fight is
 * on; the abilities return early when it is null, while RotateShield requires it. CreateBoss, Drop
 * and Shield change the brick list or the fight directly, so they must run while no resolution
 * holds the changes.
 */
#include "battle/BossArena.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/FieldChanges.h"
#include "battle/FieldConstant.h"
#include "battle/FieldContext.h"
#include "battle/FieldLifecycle.h"
#include "battle/Layer.h"
#include "battle/MonoBall.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "core/ArchiveKey.h"
#include "core/BossTableData.h"
#include "core/GameData.h"
#include "core/SaveArchive.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "platform/Rigidbody2D.h"
#include "rules/World.h"

namespace {

constexpr int32_t SHIELD_BRICKS = 12;
constexpr float SHIELD_RADIUS = 4.0f;
// Twelve bricks at 30 degrees apart make 360, so the ring closes evenly.
constexpr float SHIELD_STEP_DEGREES = 30.0f;
constexpr float WIND_RADIUS = 4.0f;
constexpr float WIND_FORCE_PER_SPEED = 50.0f;

}  // namespace

BossArena::BossArena(const FieldContext& context, FieldLifecycle& field) : _context(context), _field(field) {}

void BossArena::CreateBoss(const BossTableData& data) {
    _context.Changes().RefuseWhileResolving();
    _field.DespawnAllBrick();
    GameObject* object = Prefabs::Instantiate(*_context.Templates().BossTemplate, _context.Root());
    object->Position({0.0f, 0.0f, 0.0f});
    // Set before Init: a shielded boss raises its ring from Init, and the ring reads _boss.
    _boss = object->GetComponent<MonoBoss>();
    _boss->Changes(&_context.Changes());
    _boss->Init(data);
    GameHelper::AskSave(ArchiveKey::Profile);
}

void BossArena::DestroyBoss() {
    // The boss goes first, so Boss() is already null while the bricks are cleared and the new
    // level is built.
    Drop();
    _field.DespawnAllBrick();
    World::CreateLevel(GameData::TheProfile().Level);
    GameHelper::AskSave(ArchiveKey::Profile);
}

void BossArena::Drop() {
    _context.Changes().RefuseWhileResolving();
    if (_boss != nullptr) {
        // Copied before the boss is destroyed, since the boss holds the list. A call without a
        // boss leaves the previous fight's abilities in place.
        _lastAbilities = _boss->Abilities();
        GameObject::Destroy(_boss->gameObject());
        _boss = nullptr;
    }
}

void BossArena::Freeze() {
    // The limit and the freeze can run out on the same tick: the fight is over by then, and the
    // freeze must not reach the balls of the rebuilt level.
    const std::vector<MonoBall*>& balls = _field.Balls();
    // The empty test also guards counts.front() below, which needs at least one entry.
    if (_boss == nullptr || balls.empty()) {
        return;
    }
    // Kinds in the order they are first met in the ball list; the stable sort keeps that order
    // among equal counts, so a tie goes to the kind met first.
    std::vector<std::pair<int32_t, int32_t>> counts;
    for (const MonoBall* ball : balls) {
        auto it = std::find_if(counts.begin(), counts.end(),
                               [ball](const auto& pair) { return pair.first == ball->Entry(); });
        if (it == counts.end()) {
            counts.emplace_back(ball->Entry(), 1);
        } else {
            ++it->second;
        }
    }
    // Balls of kinds 3, 1, 1, 3, 2 give the counts 3:2, 1:2, 2:1. Kinds 3 and 1 tie, 3 was met
    // first, so both balls of kind 3 freeze.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    const int32_t kind = counts.front().first;
    for (MonoBall* ball : balls) {
        if (ball->Entry() == kind) {
            ball->Frozen(true);
        }
    }
}

void BossArena::Shield() {
    if (_boss == nullptr) {
        return;
    }
    _context.Changes().RefuseWhileResolving();
    _field.DespawnAllBrick();
    // Each brick gets a hundredth of the boss's health at this moment, the fraction dropped: 2,550
    // gives 25.
    const auto health = static_cast<int32_t>(static_cast<float>(_boss->Health()) / 100.0f);
    for (int32_t i = 0; i < SHIELD_BRICKS; ++i) {
        GameObject* object = ObjectPool::Spawn(*_context.Templates().BrickTemplate, _context.Root());
        assert(object != nullptr);
        MonoBrick* brick = MonoBrick::Find(object);
        brick->Init(World::IRON_BRICK_ENTRY, health);
        // The index must be set before RotateShield, which works out the brick's place on the ring
        // from it.
        brick->Index(i);
        _field.Adopt(brick);
        RotateShield(brick);
    }
}

void BossArena::RotateShield(MonoBrick* brick) {
    assert(_boss != nullptr && "a shield turns only around a boss");
    // With the shield at 10 degrees, brick 3 stands at 10 + 3 × 30 = 100 degrees, about (-0.69,
    // 3.94), and is rotated by 10. The ring is centred on the origin, where CreateBoss puts the
    // boss.
    const float degrees = _boss->ShieldDegree() + static_cast<float>(brick->Index()) * SHIELD_STEP_DEGREES;
    const float radians = degrees * DEG2RAD;
    GameObject* object = brick->gameObject();
    object->Position({SHIELD_RADIUS * std::cos(radians), SHIELD_RADIUS * std::sin(radians), 0.0f});
    object->Rotation(degrees - 90.0f);
}

void BossArena::TurnShield() {
    if (_boss == nullptr || _boss->Data().Shield() <= 0) {
        return;
    }
    // Every listed brick is moved, which relies on Shield having cleared the field so that the
    // list holds just the ring.
    for (MonoBrick* brick : _field.Bricks()) {
        RotateShield(brick);
    }
}

void BossArena::Wind() {
    if (_boss == nullptr) {
        return;
    }
    const Vector2 centre = _boss->gameObject()->Position().XY();
    for (Collider2D* collider :
         _windReach.Find(centre, WIND_RADIUS, Layer::Mask(Layer::Ball) | Layer::Mask(Layer::Shard))) {
        GameObject* object = collider->gameObject();
        if (object->Layer() == Layer::Ball) {
            MonoBall* ball = object->GetComponent<MonoBall>();
            if (ball != nullptr) {
                // Only the direction is kept, so the push does not weaken with distance; a ball of
                // speed 8 gets a force of 400 anywhere in reach.
                const Vector2 away = (object->Position().XY() - centre).Normalized();
                ball->PhysicsBody->AddForce(away * (ball->Speed() * WIND_FORCE_PER_SPEED));
            }
        } else if (object->Layer() == Layer::Shard) {
            // The walk goes over the query's own result buffer, so taking a shard off the field
            // does not disturb the loop.
            ObjectPool::Despawn(object);
        }
    }
}
