/*
 * Moves an emitter with an endless tween and, on each physics tick, casts a ray from it to size
 * the beam and find its target. A wall turns the laser dim and silent; a brick or the boss lights
 * it and has an impact posted through the notification centre. Damage goes out on every such tick,
 * while the cooldown merely thins out the visible effects.
 */
#include "battle/LaserSystemCtrl.h"

#include "battle/Layer.h"
#include "battle/MonoBoss.h"
#include "battle/MonoBrick.h"
#include "battle/NotifyImpact.h"
#include "battle/Tag.h"
#include "core/GameData.h"
#include "core/NotificationCenter.h"
#include "core/NotificationName.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/SoundSource.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"

void LaserSystemCtrl::SetTrack(Vector2 start, Vector2 end, float rotation) {
    gameObject()->Position(Vector3(start));
    // Dividing length by speed keeps the pace equal on short and long edges: 10.22 / 1.28 is about
    // 8 seconds one way, 15.34 / 1.28 about 12.
    const float duration = (end - start).Magnitude() / SPEED;
    _tween = TweenManager::Move(gameObject(), Vector3(end), duration);
    _tween.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    gameObject()->Rotation(rotation);
}

void LaserSystemCtrl::Restart() {
    _tween.Restart();
    Sound->Stop();
    LaserHead->Color(POWER_OFF_COLOR);
}

void LaserSystemCtrl::Pause(bool pause) {
    if (pause) {
        _tween.Pause();
    } else {
        _tween.Play();
    }
}

void LaserSystemCtrl::FixedUpdate() {
    const Vector2 origin = gameObject()->Position().XY();
    const RaycastHit2D hit = Physics2D::Raycast(origin, gameObject()->Up(), RAY_LENGTH,
                                                Layer::Mask(Layer::Wall) | Layer::Mask(Layer::Brick));
    if (hit.collider == nullptr) {
        return;
    }
    const float distance = hit.distance;
    // The line is stretched to the hit distance and centred halfway along it: at distance 4 its
    // centre is at 2 and the tail at 4.
    LaserLine->LocalScale({LINE_W, distance, 1.0f});
    LaserLine->LocalPosition({0.0f, distance * 0.5f, 0.0f});
    LaserTail->LocalPosition({0.0f, distance, 0.0f});

    GameObject* object = hit.collider->gameObject();
    if (object->Layer() != Layer::Brick) {
        if (Sound->IsPlaying()) {
            Sound->Stop();
        }
        LaserHead->Color(POWER_OFF_COLOR);
        _fxCooldown = 0;
        return;
    }
    if (!Sound->IsPlaying() && GameData::TheOptions().SoundEnabled) {
        Sound->Play();
    }
    LaserHead->Color(POWER_ON_COLOR);
    // A new target clears the cooldown, so its first hit shows an effect at once.
    if (object != _lastCollider) {
        _fxCooldown = 0;
        _lastCollider = object;
    }
    // The boss shares the brick layer and is told apart by its tag; its component is looked up
    // through the parents of the object hit.
    if (object->CompareTag(Tag::Boss)) {
        CollisionBoss(object->GetComponentInParent<MonoBoss>(), hit.point);
    } else {
        CollisionBrick(MonoBrick::Find(object), hit.point);
    }
    // An effect shows on the tick that starts at 0. The count then drops to -1 and is set to 5, so
    // five ticks pass without one and the sixth shows again.
    _fxCooldown -= 1;
    if (_fxCooldown < 0) {
        _fxCooldown = FX_COOLDOWN;
    }
}

void LaserSystemCtrl::CollisionBrick(MonoBrick* brick, Vector2 point) {
    if (brick == nullptr) {
        return;
    }
    NotifyImpact notify;
    notify.Target = ImpactTarget::Brick;
    notify.Brick = brick;
    PostImpact(notify, point);
}

void LaserSystemCtrl::CollisionBoss(MonoBoss* boss, Vector2 point) {
    if (boss == nullptr) {
        return;
    }
    NotifyImpact notify;
    notify.Target = ImpactTarget::Boss;
    notify.Boss = boss;
    PostImpact(notify, point);
}

void LaserSystemCtrl::PostImpact(NotifyImpact notify, Vector2 point) {
    notify.Source = ImpactSource::Laser;
    notify.Power = _power;
    notify.Point = point;
    notify.NoFx = _fxCooldown != 0;
    NotificationCenter::Instance().Post(NotificationName::NotifyImpact, notify);
}
