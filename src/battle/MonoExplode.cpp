#include "battle/MonoExplode.h"

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenManager.h"

namespace {

constexpr float START_SCALE = 0.1f;
constexpr float GROW_TIME = 0.5f;
constexpr float FADE_TIME = 0.6f;
constexpr Color BLAST_COLOR{1.0f, 0.25f, 0.0f, 1.0f};

}  // namespace

void MonoExplode::Init(float radius) {
    GameObject* self = gameObject();
    self->LocalScale({START_SCALE, START_SCALE, 1.0f});
    TweenManager::Scale(self, {radius, radius, 1.0f}, GROW_TIME).SetEase(Ease::OutQuart);

    Render->Color(BLAST_COLOR);
    SpriteRenderer* render = Render;
    TweenManager::To(self, BLAST_COLOR.a, 0.0f, FADE_TIME,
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

void MonoExplode::OnSpawn() {
    _recycled = false;
}

void MonoExplode::OnDespawn() {
    _recycled = true;
    TweenManager::Kill(gameObject());
}
