/*
 * Turns the contacts of a ball's child collider into NotifyImpact messages. Solid and trigger
 * contacts both go through Report, which works out the target and the hit point, then posts them
 * with the ball's power at that moment.
 */
#include "battle/MonoProbe.h"

#include "battle/MonoBall.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/NotifyImpact.h"
#include "battle/Tag.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

void MonoProbe::Awake() {
    _collider = gameObject()->GetComponent<Collider2D>();
    // The ball component sits on the parent object, so the probe must already be a child when
    // Awake runs.
    _ball = gameObject()->Parent()->GetComponent<MonoBall>();
}

void MonoProbe::IsTrigger(bool trigger) {
    _collider->IsTrigger(trigger);
}

void MonoProbe::OnCollisionEnter(const Collision2D& collision) {
    Report(collision, false);
}

void MonoProbe::OnTriggerEnter(const Collision2D& collision) {
    Report(collision, true);
}

void MonoProbe::Report(const Collision2D& collision, bool trigger) {
    GameObject* other = collision.otherObject;
    Vector2 point = collision.point;
    NotifyImpact notify;
    notify.Source = ImpactSource::Ball;
    if (other->CompareTag(Tag::Boss)) {
        notify.Target = ImpactTarget::Boss;
        notify.Boss = other->GetComponent<MonoBoss>();
        // A trigger contact is placed at the ball's centre for a boss, but at the brick's centre
        // for a brick.
        if (trigger) {
            point = _ball->gameObject()->Position().XY();
        }
    } else {
        notify.Target = ImpactTarget::Brick;
        notify.Brick = MonoBrick::Find(other);
        // Anything that is neither boss nor brick posts nothing.
        if (notify.Brick == nullptr) {
            return;
        }
        if (trigger) {
            point = other->Position().XY();
        }
        // Broken by an earlier report of the step: the hit finds no brick, the rest of it follows.
        if (collision.otherGone) {
            notify.Brick = nullptr;
        }
    }
    notify.Ball = _ball;
    notify.Power = _ball->Power();
    notify.Point = point;
    NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
}
