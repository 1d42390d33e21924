#include "battle/MonoClick.h"

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"

namespace {

constexpr float START_SCALE = 0.1f;
constexpr float GROW_SECONDS = 0.5f;
constexpr float FADE_SECONDS = 0.6f;

}  // namespace

void MonoClick::Init(float radius) {
    GameObject* object = gameObject();
    object->LocalScale({START_SCALE, START_SCALE, 1.0f});
    TweenManager::Scale(object, {2.0f * radius, 2.0f * radius, 1.0f}, GROW_SECONDS).SetEase(Ease::OutQuart);
    Render->Color(Colors::White);
    SpriteRenderer* render = Render;
    TweenManager::To(object, 1.0f, 0.0f, FADE_SECONDS,
                     [render](float alpha) {
                         Color color = render->Color();
                         color.a = alpha;
                         render->Color(color);
                     })
        .SetEase(Ease::OutQuart)
        .OnComplete([this] {
            if (!_recycled) {
                ObjectPool::Despawn(gameObject());
            }
        });
}

void MonoClick::OnSpawn() {
    _recycled = false;
}

void MonoClick::OnDespawn() {
    _recycled = true;
    TweenManager::Kill(gameObject());
}
