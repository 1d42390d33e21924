#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class SpriteRenderer;

/// A pooled field effect that grows from a speck to its full scale while it fades out, then goes
/// back to the pool.
class GrowFadeEffect : public Component {
  public:
    /// The effect's sprite, set by the template (observed).
    SpriteRenderer* Render = nullptr;

    bool Recycled() const { return _recycled; }

    void OnSpawn() override;
    void OnDespawn() override;

  protected:
    /// Grows to `scale` and fades from `color` to clear.
    void Play(float scale, Color color);

  private:
    bool _recycled = false;
};
