#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class SpriteRenderer;

/// A short white flash over a brick that a tap hurt: it covers the brick and fades out, then goes
/// back to the pool. Presentation only.
class MonoFlash : public Component {
  public:
    static constexpr float START_ALPHA = 0.75f;
    static constexpr float FADE_SECONDS = 0.18f;

    /// The flash's plain sprite, set by the template (observed).
    SpriteRenderer* Render = nullptr;

    /// Flashes over an area of size (world units, before the object's scale).
    void Play(Vector2 size);

    void OnSpawn() override;
    void OnDespawn() override;

  private:
    bool _recycled = false;
};
