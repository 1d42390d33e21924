/*
 * Turns finger input into hits on the battlefield and sets up the laser beams. A press goes
 * straight to FingerEvent, while a held finger goes there at intervals and only with
 * ContinuousClick. FingerEvent maps the screen position to the world, collects the colliders in
 * reach and posts one NotifyImpact for each brick, boss or ball among them, leaving the damage to
 * whoever handles it. Walls instead toggle the lasers that CreateLaser has put in _lasers.
 */
#include <algorithm>
#include <cstdint>

#include "battle/LaserSystemCtrl.h"
#include "battle/Layer.h"
#include "battle/MonoBall.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/MonoClick.h"
#include "battle/MonoProbe.h"
#include "battle/MonoWorld.h"
#include "battle/NotifyImpact.h"
#include "battle/Tag.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ObjectPool.h"
#include "platform/Physics2D.h"
#include "platform/Prefab.h"
#include "rules/World.h"

namespace {

constexpr float REPEAT_SECONDS = 0.02f;
constexpr float POINT_RADIUS = 0.01f;
constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

// One beam's path and its turn in degrees. The table is sized by LASER_MAX_COUNT: a smaller count
// would not compile with four rows, and a larger one would leave zeroed tracks at the end.
struct LaserTrack {
    Vector2 start;
    Vector2 end;
    float rotation;
};

// 0.01 inside the edges of the 10.24 × 15.36 field; each beam points across it.
constexpr LaserTrack LASER_TRACKS[World::LASER_MAX_COUNT] = {
    {{-5.11f, -7.67f}, {5.11f, -7.67f}, 0.0f},
    {{5.11f, 7.67f}, {-5.11f, 7.67f}, 180.0f},
    {{-5.11f, -7.67f}, {-5.11f, 7.67f}, 270.0f},
    {{5.11f, 7.67f}, {5.11f, -7.67f}, 90.0f},
};

}  // namespace

void MonoWorld::OnFingerDown(const Finger& finger) {
    if (finger.isOverGui) {
        return;
    }
    FingerEvent(finger);
}

void MonoWorld::OnFingerSet(const Finger& finger) {
    if (finger.isOverGui || GameData::ContinuousClick <= 0) {
        return;
    }
    _fingerTimer += GameLoop::DeltaTime();
    // The timer restarts from zero and drops the excess, so the real interval is a whole number of
    // calls: with frames of 0.0167 s the sum passes 0.02 on the second, giving a hit every other
    // frame.
    if (_fingerTimer > REPEAT_SECONDS) {
        _fingerTimer = 0.0f;
        FingerEvent(finger);
    }
}

void MonoWorld::FingerEvent(const Finger& finger) {
    const Vector2 point =
        Camera::Main().ScreenToWorldPoint({finger.screenPosition.x, finger.screenPosition.y, 0.0f}).XY();
    // With AreaClick the reach follows the same formula as Explode, using the prime of the explode
    // ball; without it the tap is a tiny circle.
    const float radius = GameData::AreaClick >= 1
                             ? static_cast<float>(World::BallPrime(World::EXPLODE_BALL_ENTRY)) *
                                   World::BALL_RADIUS * World::EXPLODE_RADIUS_MULTIPLE
                             : POINT_RADIUS;

    // A tap in the margin beside the field leaves no ring; it still reaches what it touches.
    if (OnField(point)) {
        GameObject* effect = ObjectPool::Spawn(*ClickTemplate, gameObject()->Parent());
        effect->Position({point.x, point.y, 0.0f});
        // Never drawn smaller than a ball.
        effect->GetComponent<MonoClick>()->Init(std::max(radius, World::BALL_RADIUS));
    }

    // The mask filters nothing out, so the switch below decides what counts. The loop relies on
    // results staying unchanged until it ends; Explode and Wind fill the same buffer.
    const int32_t count = Physics2D::OverlapCircle(point, radius, ALL_LAYERS, results.data(),
                                                   static_cast<int32_t>(results.size()));
    const int32_t power = World::ClickPower();
    for (int32_t i = 0; i < count; ++i) {
        GameObject* object = results[i]->gameObject();
        // Built afresh for each collider so that no target pointer carries over from the previous
        // one.
        NotifyImpact notify;
        notify.Source = ImpactSource::Click;
        notify.Power = power;
        notify.Point = point;
        switch (object->Layer()) {
            case Layer::Brick:
                if (object->CompareTag(Tag::Boss)) {
                    notify.Target = ImpactTarget::Boss;
                    // Searched upward because the collider may sit on a child of the boss. A null
                    // result is still posted, and ImpactBoss returns on it.
                    notify.Boss = object->GetComponentInParent<MonoBoss>();
                } else {
                    notify.Target = ImpactTarget::Brick;
                    notify.Brick = MonoBrick::Find(object);
                    if (notify.Brick == nullptr) {
                        continue;
                    }
                }
                break;
            case Layer::Probe: {
                auto* probe = object->GetComponent<MonoProbe>();
                notify.Target = ImpactTarget::Ball;
                // A probe stands in for its ball, so touching it counts as tapping that ball.
                notify.Ball = probe != nullptr ? probe->Ball() : nullptr;
                if (notify.Ball == nullptr) {
                    continue;
                }
                break;
            }
            case Layer::Ball:
                notify.Target = ImpactTarget::Ball;
                notify.Ball = object->GetComponent<MonoBall>();
                if (notify.Ball == nullptr) {
                    continue;
                }
                break;
            case Layer::Wall:
                if (GameData::ControlLaser >= 1) {
                    _pause = !_pause;
                    for (LaserSystemCtrl* laser : _lasers) {
                        laser->Pause(_pause);
                    }
                }
                // This continues the for loop, not just the switch, so a wall never posts an
                // impact.
                continue;
            default:
                continue;
        }
        NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
    }
    if (GameData::EndlessShard >= 1) {
        // Sent once per event, after the impacts, even if the tap touched nothing.
        NotificationCenter::Instance().Post(NotificationName::NotifyAssemble, point);
    }
}

void MonoWorld::CreateLaser(int32_t index) {
    // The index picks a row of LASER_TRACKS, so anything outside the table is ignored and creates
    // no object.
    if (index < 0 || index >= World::LASER_MAX_COUNT) {
        return;
    }
    GameObject* object = Prefabs::Instantiate(*LaserSystemTemplate, gameObject());
    auto* laser = object->GetComponent<LaserSystemCtrl>();
    laser->Power(World::LaserPower());
    const LaserTrack& track = LASER_TRACKS[index];
    laser->SetTrack(track.start, track.end, track.rotation);
    _lasers.push_back(laser);
}
