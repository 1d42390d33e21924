#pragma once

#include "platform/Component.h"

class SpriteRenderer;

/// The ring a tap leaves on the field: it grows to the tap's radius and fades, then goes back
/// to the pool. Pooled.
class MonoClick : public Component {
  public:
    /// The ring's sprite, set by the template (observed).
    SpriteRenderer* Render = nullptr;

    /// Plays the effect for a tap of that radius (world units).
    void Init(float radius);

    bool Recycled() const { return _recycled; }

    void OnSpawn() override;
    void OnDespawn() override;

  private:
    bool _recycled = false;
};
