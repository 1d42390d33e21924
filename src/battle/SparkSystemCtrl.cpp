/*
 * Tints and fires a pooled particle burst, then counts fixed ticks down and despawns the object;
 * OnEnable restarts the countdown.
 */
#include "battle/SparkSystemCtrl.h"

#include <algorithm>

#include "core/GameData.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/ParticleSystem.h"

void SparkSystemCtrl::SetColor(Color color) {
    Particles->StartColorRandomBetween(color, Color{color.r, color.g, color.b, 0.0f});
    if (GameData::TheOptions().ReducedEffects) {
        // Integer division: 10 particles give 2, and 3 give 0, which the max lifts to 1.
        Particles->Emit(std::max(1, Particles->Count() / REDUCED_SHARE));
    } else {
        Particles->Play();
    }
}

void SparkSystemCtrl::OnEnable() {
    _timer = Duration;
}

void SparkSystemCtrl::FixedUpdate() {
    _timer -= GameLoop::FIXED_DELTA;
    if (_timer <= 0.0f && !_recycled) {
        ObjectPool::Despawn(gameObject());
    }
}

void SparkSystemCtrl::OnSpawn() {
    _recycled = false;
}

void SparkSystemCtrl::OnDespawn() {
    _recycled = true;
}
