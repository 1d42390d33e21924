#pragma once

#include "battle/GrowFadeEffect.h"

/// The blast effect of an explode ball: grows to the blast radius and fades out. Its sprite spans
/// 2 × 2 units at scale 1, so scale r covers a circle of radius r. Pooled.
class MonoExplode : public GrowFadeEffect {
  public:
    /// Plays the blast for that radius (world units).
    void Init(float radius);
};
