#pragma once

#include "platform/Component.h"

class SpriteRenderer;

/// The blast effect of an explode ball: grows to the blast radius and fades out, then goes back
/// to the pool. Its sprite spans 2 × 2 units at scale 1, so scale r covers a circle of radius r.
class MonoExplode : public Component {
  public:
    /// The blast sprite, set by the template (observed).
    SpriteRenderer* Render = nullptr;

    void Init(float radius);

    void OnSpawn() override;
    void OnDespawn() override;

    bool Recycled() const { return _recycled; }

  private:
    bool _recycled = false;
};
