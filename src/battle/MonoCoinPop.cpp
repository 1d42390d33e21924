/*
 * Raises and fades a pooled coin label with two tweens of equal length on one object, a move and
 * an alpha fade. When the fade completes the object goes back to the pool, and despawning kills
 * its tweens.
 */
#include "battle/MonoCoinPop.h"

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/TextMesh.h"
#include "platform/TweenManager.h"
#include "util/GameHelper.h"

namespace {

std::string CoinsLine(int64_t coins) {
    return "+" + GameHelper::ShortNumber(coins);
}

}  // namespace

void MonoCoinPop::Play(int64_t coins) {
    Label->Number(coins, CoinsLine);
    Label->Color(TINT);
    GameObject* object = gameObject();
    TweenManager::Move(object, object->Position() + Vector3(0.0f, RISE, 0.0f), SECONDS)
        .SetEase(Ease::OutQuart);
    TextMesh* label = Label;
    TweenManager::To(object, 1.0f, 0.0f, SECONDS, [label](float alpha) {
        Color faded = TINT;
        faded.a = alpha;
        label->Color(faded);
    }).OnComplete([this] {
        // Keeps an object that is already back in the pool from being despawned twice.
        if (!_recycled) {
            ObjectPool::Despawn(gameObject());
        }
    });
}

void MonoCoinPop::OnSpawn() {
    _recycled = false;
}

void MonoCoinPop::OnDespawn() {
    _recycled = true;
    TweenManager::Kill(gameObject());
}
