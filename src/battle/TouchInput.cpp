/*
 * Turns finger events into impacts on the field. A press, or a held finger when its repeat timer
 * runs over, goes to FingerEvent, which picks the radius from the skill values, draws the ring and
 * passes point and radius to HitAll. HitAll fills one notice per collider it can resolve and gives
 * it to the router, while walls act on the lasers directly. The subscriptions capture this object,
 * so Unsubscribe has to run before it is destroyed.
 */
#include "battle/TouchInput.h"

#include <algorithm>

#include "battle/FieldChanges.h"
#include "battle/FieldConstant.h"
#include "battle/FieldContext.h"
#include "battle/ImpactRouter.h"
#include "battle/LaserRack.h"
#include "battle/Layer.h"
#include "battle/MonoBall.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/MonoClick.h"
#include "battle/MonoProbe.h"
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
#include "platform/Prefab.h"
#include "rules/World.h"

namespace {

constexpr float REPEAT_SECONDS = 0.02f;
constexpr float POINT_RADIUS = 0.01f;
constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

}  // namespace

TouchInput::TouchInput(const FieldContext& context, ImpactRouter& router, LaserRack& lasers)
    : _context(context), _router(router), _lasers(lasers) {}

void TouchInput::Subscribe() {
    // A second Subscribe without Unsubscribe between them would overwrite both handles, and the
    // first pair could no longer be removed.
    _fingerDownHandle = Input::SubscribeFingerDown([this](const Finger& finger) { OnFingerDown(finger); });
    _fingerSetHandle = Input::SubscribeFingerSet([this](const Finger& finger) { OnFingerSet(finger); });
}

void TouchInput::Unsubscribe() {
    Input::Unsubscribe(_fingerDownHandle);
    Input::Unsubscribe(_fingerSetHandle);
    _fingerDownHandle = 0;
    _fingerSetHandle = 0;
}

void TouchInput::OnFingerDown(const Finger& finger) {
    if (finger.isOverGui) {
        return;
    }
    FingerEvent(finger);
}

void TouchInput::OnFingerSet(const Finger& finger) {
    if (finger.isOverGui || GameData::ContinuousClick() <= 0) {
        return;
    }
    _fingerTimer += GameLoop::DeltaTime();
    // With calls 0.016 s apart the first leaves the timer at 0.016 and the second, at 0.032, taps.
    if (_fingerTimer > REPEAT_SECONDS) {
        // Starting from zero instead of subtracting the interval gives at most one tap per call,
        // however long the frame was.
        _fingerTimer = 0.0f;
        FingerEvent(finger);
    }
}

void TouchInput::FingerEvent(const Finger& finger) {
    const Vector2 point =
        Camera::Main().ScreenToWorldPoint({finger.screenPosition.x, finger.screenPosition.y, 0.0f}).XY();
    const float radius = GameData::AreaClick() >= 1
                             ? static_cast<float>(World::BallPrime(World::EXPLODE_BALL_ENTRY)) *
                                   World::BALL_RADIUS * World::EXPLODE_RADIUS_MULTIPLE
                             : POINT_RADIUS;

    // A tap in the margin beside the field leaves no ring; it still reaches what it touches.
    if (FieldConstant::OnField(point)) {
        // A ring the pool refuses is not drawn; the tap still lands.
        if (GameObject* effect =
                ObjectPool::Spawn(*_context.Templates().ClickTemplate, _context.EffectsParent())) {
            effect->Position({point.x, point.y, 0.0f});
            // Never drawn smaller than a ball.
            effect->GetComponent<MonoClick>()->Init(std::max(radius, World::BALL_RADIUS));
        }
    }

    // The hit uses the true radius, not the enlarged one of the ring: a tap of 0.01 shows a
    // ball-sized ring but reaches only 0.01 around the point.
    HitAll(point, radius);
    // Posted after the hits, and also when the tap touched nothing.
    if (GameData::EndlessShard() >= 1) {
        NotificationCenter::Instance().Post(NotificationName::NotifyAssemble, point);
    }
}

void TouchInput::HitAll(Vector2 point, float radius) {
    // A brick this tap breaks stays, passed over, until the tap is through: what it found
    // under the finger is still what it hits.
    const FieldChanges::Hold hold(_context.Changes());
    // Read once, so every target of this tap is hit with the same power.
    const int32_t power = World::ClickPower();
    for (const Collider2D* collider : _reach.Find(point, radius, ALL_LAYERS)) {
        GameObject* object = collider->gameObject();
        NotifyImpact notify;
        notify.Source = ImpactSource::Click;
        notify.Power = power;
        notify.Point = point;
        switch (object->Layer()) {
            case Layer::Brick:
                // The boss shares the brick layer, so the tag has to be tested before the object
                // is looked up as a brick.
                if (object->CompareTag(Tag::Boss)) {
                    notify.Target = ImpactTarget::Boss;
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
                // A probe stands in for its ball; without the component or without a ball there is
                // nothing to hit.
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
                if (GameData::ControlLaser() >= 1) {
                    _lasers.TogglePause();
                }
                // Inside the switch, continue moves on to the next collider, so a wall never
                // reaches the router.
                continue;
            default:
                continue;
        }
        // Only the cases that end in break arrive here, with their target filled in.
        _router.Impact(notify);
    }
}
