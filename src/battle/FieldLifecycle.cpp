/*
 * Keeps the lists of standing bricks and of balls in step with the object pools: spawning appends
 * to a list and taking an object back removes it. A broken brick goes in two steps: Broken
 * corrects the iron count at once, and RemoveBrick later returns the object and moves on to the
 * next level when the list runs empty outside a boss fight. Methods that change the brick list
 * call RefuseWhileResolving first, so they must not run in the middle of an impact. Upgrades and
 * talents are pushed into the objects already listed.
 */
#include "battle/FieldLifecycle.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "battle/FieldChanges.h"
#include "battle/FieldConstant.h"
#include "battle/FieldContext.h"
#include "battle/MonoBall.h"
#include "battle/MonoBrick.h"
#include "battle/MonoWall.h"
#include "core/ArchiveKey.h"
#include "core/CounterKey.h"
#include "core/GameData.h"
#include "core/Launcher.h"
#include "core/SaveArchive.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "rules/World.h"

namespace {

// One wall's length, centre and turn in degrees. The centre lies half a thickness outside its
// edge, so the top wall's is at y = 7.68 + THICK / 2.
struct WallPlacement {
    float length;
    Vector3 position;
    float rotation;
};

// The inner faces of the walls lie on the field's edges.
constexpr WallPlacement WALLS[] = {
    {FieldConstant::TOTAL_W, {0.0f, FieldConstant::TOTAL_H / 2 + MonoWall::THICK / 2, 0.0f}, 0.0f},
    {FieldConstant::TOTAL_W, {0.0f, -(FieldConstant::TOTAL_H / 2 + MonoWall::THICK / 2), 0.0f}, 180.0f},
    {FieldConstant::TOTAL_H, {-(FieldConstant::TOTAL_W / 2 + MonoWall::THICK / 2), 0.0f, 0.0f}, 90.0f},
    {FieldConstant::TOTAL_H, {FieldConstant::TOTAL_W / 2 + MonoWall::THICK / 2, 0.0f, 0.0f}, 270.0f},
};

// Fills a pool of effects up front and holds it at capacity; the oldest is reused past it.
void Reserve(const Prefab& prefab, GameObject* parent, int32_t capacity) {
    // The first copy comes before any capacity is set, so it always gets one.
    GameObject* object = ObjectPool::Spawn(prefab, parent);
    assert(object != nullptr);
    ObjectPool::SetCapacity(prefab, capacity, true);
    ObjectPool::Despawn(object);
}

}  // namespace

FieldLifecycle::FieldLifecycle(const FieldContext& context) : _context(context) {}

void FieldLifecycle::Build() {
    for (const WallPlacement& placement : WALLS) {
        GameObject* wall = Prefabs::Instantiate(*_context.Templates().WallTemplate, _context.Root());
        wall->GetComponent<MonoWall>()->Length(placement.length);
        wall->LocalPosition(placement.position);
        wall->LocalRotation(placement.rotation);
    }
    Reserve(*_context.Templates().SparkSystemTemplate, _context.EffectsParent(),
            FieldConstant::SPARK_SYSTEM_CAPACITY);
    Reserve(*_context.Templates().ExplodeTemplate, _context.EffectsParent(), FieldConstant::EXPLODE_CAPACITY);
    World::CreateLevel(GameData::TheProfile().Level);
}

// Adds Count balls for a launcher, none at 0. Balls already listed stay, so a second call without
// DespawnAll in between would double them.
void FieldLifecycle::CreateProfileBalls() {
    for (const auto& [entry, launcher] : GameData::TheProfile().Launchers) {
        for (int32_t i = 0; i < launcher.Count; ++i) {
            CreateBall(launcher);
        }
    }
}

void FieldLifecycle::CreateBrick(int32_t col, int32_t row, int32_t entry, int32_t health) {
    _context.Changes().RefuseWhileResolving();
    // The brick pool has no capacity: a level always gets every brick it lays out.
    GameObject* object = ObjectPool::Spawn(*_context.Templates().BrickTemplate, _context.Root());
    assert(object != nullptr);
    // A gems brick sits at the field's centre whatever col and row say. The others follow the
    // grid: column 2, row 3 gives x = -4.48 + 2 * 1.28 = -1.92 and y = 7.36 - 3 * 0.64 = 5.44.
    if (entry == World::GEMS_BRICK_ENTRY) {
        object->LocalPosition(Vector3());
    } else {
        object->LocalPosition({FieldConstant::START_X + static_cast<float>(col) * FieldConstant::BRICK_W,
                               FieldConstant::START_Y - static_cast<float>(row) * FieldConstant::BRICK_H,
                               0.0f});
    }
    MonoBrick* brick = MonoBrick::Find(object);
    brick->Init(entry, health);
    Adopt(brick);
}

void FieldLifecycle::Adopt(MonoBrick* brick) {
    _context.Changes().RefuseWhileResolving();
    brick->Changes(&_context.Changes());
    _bricks.push_back(brick);
}

// A broken brick stays listed until RemoveBrick, so the list tells it from one the field has
// already let go, which must not lower the iron count.
void FieldLifecycle::Broken(const MonoBrick* brick) {
    if (brick->Entry() == World::IRON_BRICK_ENTRY &&
        std::find(_bricks.begin(), _bricks.end(), brick) != _bricks.end()) {
        World::IronBrickCount() -= 1;
    }
}

void FieldLifecycle::RemoveBrick(const FieldChange& change) {
    _context.Changes().RefuseWhileResolving();
    MonoBrick* brick = change.Brick;
    Profile& profile = GameData::TheProfile();
    // A brick the field already let go (a fight's end takes every brick back) is not taken off
    // again: its object may be out as a brick of the new level.
    if (brick->Life() == change.Life) {
        auto it = std::find(_bricks.begin(), _bricks.end(), brick);
        if (it != _bricks.end()) {
            _bricks.erase(it);
        }
        ObjectPool::Despawn(brick->gameObject());
        // During a boss fight an empty list does not end the level. Otherwise the counter takes
        // the level just cleared before FinishLevel runs, and profile.Level is read afresh for
        // CreateLevel, so a change made to it by FinishLevel takes effect.
        if (_bricks.empty() && !World::BossFighting()) {
            profile.SetCounter(CounterKey::LEVEL, profile.Level);
            World::FinishLevel();
            World::CreateLevel(profile.Level);
        }
    }

    // The kind comes from the change, not from the brick, whose object may already be serving as
    // another one. A removal that came too late to take anything off the field is still counted.
    switch (change.Entry) {
        case World::GEMS_BRICK_ENTRY:
            profile.AddCounter(CounterKey::GEMS_BRICK_COUNT, 1);
            break;
        case World::GOLD_BRICK_ENTRY:
            profile.AddCounter(CounterKey::GOLD_BRICK_COUNT, 1);
            break;
        case World::IRON_BRICK_ENTRY:
            profile.AddCounter(CounterKey::IRON_BRICK_COUNT, 1);
            break;
        default:
            break;
    }

    // Saves ride on removals: the clock may run past 10 seconds while no brick falls, and the next
    // removal then asks for one save and starts it again.
    if (_archiveTimer > ARCHIVE_INTERVAL) {
        GameHelper::AskSave(ArchiveKey::Profile);
        _archiveTimer = 0.0f;
    }
}

void FieldLifecycle::CreateBall(const Launcher& launcher) {
    // The ball pool has no capacity: every ball the player owns is on the field.
    GameObject* object = ObjectPool::Spawn(*_context.Templates().BallTemplate, _context.Root());
    assert(object != nullptr);
    object->LocalPosition(Vector3(World::GetRandomSpawn()));
    auto* ball = object->GetComponent<MonoBall>();
    ball->Init(launcher);
    // Appending keeps the list in creation order, which DestroyBall relies on to find the newest
    // ball.
    _balls.push_back(ball);
}

void FieldLifecycle::DestroyBall(const Launcher& launcher) {
    auto it = std::find_if(_balls.rbegin(), _balls.rend(),
                           [&](const MonoBall* ball) { return ball->Entry() == launcher.Entry; });
    if (it == _balls.rend()) {
        return;
    }
    MonoBall* ball = *it;
    // A reverse iterator's base lies one place past its element, so stepping on by one brings it
    // back: a match at index 1 has its base at 2, and next(it).base() is index 1.
    _balls.erase(std::next(it).base());
    ObjectPool::Despawn(ball->gameObject());
}

void FieldLifecycle::DespawnAll() {
    _context.Changes().RefuseWhileResolving();
    ObjectPool::DespawnAll();
    _bricks.clear();
    _balls.clear();
}

// Empties the list without the level check of RemoveBrick, so no level is finished or built here.
void FieldLifecycle::DespawnAllBrick() {
    _context.Changes().RefuseWhileResolving();
    for (MonoBrick* brick : _bricks) {
        ObjectPool::Despawn(brick->gameObject());
    }
    _bricks.clear();
}

void FieldLifecycle::Tick() {
    _archiveTimer += GameLoop::FIXED_DELTA;
}

void FieldLifecycle::PickRecycleBin() {
    if (_bricks.empty()) {
        World::RecycleBin() = Vector3();
        return;
    }
    const int32_t i = World::Random().Range(0, static_cast<int32_t>(_bricks.size()));
    World::RecycleBin() = _bricks[static_cast<size_t>(i)]->gameObject()->Position();
}

void FieldLifecycle::LightBalls(bool on) {
    for (MonoBall* ball : _balls) {
        ball->Light(on);
    }
}

void FieldLifecycle::UpgradePrime(int32_t entry) {
    const int32_t prime = World::BallPrime(entry);
    const float speed = World::BallSpeed(entry);
    for (MonoBall* ball : _balls) {
        if (ball->Entry() == entry) {
            ball->Prime(prime);
            ball->Speed(speed);
        }
    }
}

void FieldLifecycle::UpgradePower(int32_t entry) {
    const int32_t power = World::BallPower(entry);
    for (MonoBall* ball : _balls) {
        if (ball->Entry() == entry) {
            ball->Power(power);
        }
    }
}

// Greedy is one value shared by all bricks, while speed and power are looked up by the ball's
// kind. Other talents change nothing here.
void FieldLifecycle::ApplyTalent(int32_t talent) {
    switch (talent) {
        case World::TALENT_GREEDY: {
            const int32_t greedy = World::BrickGreedy();
            for (MonoBrick* brick : _bricks) {
                brick->Greedy(greedy);
            }
            break;
        }
        case World::TALENT_SPEED:
            for (MonoBall* ball : _balls) {
                ball->Speed(World::BallSpeed(ball->Entry()));
            }
            break;
        case World::TALENT_POWER:
            for (MonoBall* ball : _balls) {
                ball->Power(World::BallPower(ball->Entry()));
            }
            break;
        default:
            break;
    }
}
