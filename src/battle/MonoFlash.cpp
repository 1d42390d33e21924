#include "battle/MonoFlash.h"

#include "core/GameData.h"

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"

void MonoFlash::Play(Vector2 size) {
    // Reduced effects leave the flash out; it still fades and goes back to the pool the same way.
    Render->enabled(!GameData::TheOptions().ReducedEffects);
    Render->Size(size);
    Render->Color({1.0f, 1.0f, 1.0f, START_ALPHA});
    SpriteRenderer* render = Render;
    TweenManager::To(gameObject(), START_ALPHA, 0.0f, FADE_SECONDS, [render](float alpha) {
        render->Color({1.0f, 1.0f, 1.0f, alpha});
    }).OnComplete([this] {
        if (!_recycled) {
            ObjectPool::Despawn(gameObject());
        }
    });
}

void MonoFlash::OnSpawn() {
    _recycled = false;
}

void MonoFlash::OnDespawn() {
    _recycled = true;
    TweenManager::Kill(gameObject());
}
