/*
 * Plays a pooled effect with two tweens on one object, one for scale and one for alpha. The fade
 * is the longer, 0.6 s against 0.5 s, so its end returns the object to the pool.
 */
#include "battle/GrowFadeEffect.h"

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"

namespace {

constexpr float START_SCALE = 0.1f;
constexpr float GROW_SECONDS = 0.5f;
constexpr float FADE_SECONDS = 0.6f;

}  // namespace

void GrowFadeEffect::Play(float scale, Color color) {
    GameObject* object = gameObject();
    object->LocalScale({START_SCALE, START_SCALE, 1.0f});
    TweenManager::Scale(object, {scale, scale, 1.0f}, GROW_SECONDS).SetEase(Ease::OutQuart);
    Render->Color(color);
    SpriteRenderer* render = Render;
    TweenManager::To(object, color.a, 0.0f, FADE_SECONDS,
                     [render](float alpha) {
                         // Only alpha changes; the colour is read back from the renderer on each
                         // step.
                         Color faded = render->Color();
                         faded.a = alpha;
                         render->Color(faded);
                     })
        .SetEase(Ease::OutQuart)
        .OnComplete([this] {
            // Guards against despawning an object that is already back in the pool.
            if (!_recycled) {
                ObjectPool::Despawn(gameObject());
            }
        });
}

void GrowFadeEffect::OnSpawn() {
    _recycled = false;
}

void GrowFadeEffect::OnDespawn() {
    _recycled = true;
    // Stops both tweens, so neither touches the object after its next spawn.
    TweenManager::Kill(gameObject());
}
