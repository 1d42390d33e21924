#pragma once

#include "battle/GrowFadeEffect.h"

/// The ring a tap leaves on the field: it grows to the tap's radius and fades. Its sprite is a
/// unit ring, so the effect's scale is its diameter. Pooled.
class MonoClick : public GrowFadeEffect {
  public:
    /// Plays the effect for a tap of that radius (world units).
    void Init(float radius);
};
