#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class ParticleSystem;

/// A short burst of particles at a hit point, tinted by what was hit; it goes back to the pool
/// after Duration seconds of ticks. Pooled with a cap of 300 that reuses the oldest.
class SparkSystemCtrl : public Component {
  public:
    /// With reduced effects a burst has this fraction of its particles (at least one).
    static constexpr int32_t REDUCED_SHARE = 4;
    /// Seconds a spark stays out of the pool.
    float Duration = 1.0f;
    /// The burst, set by the template (observed).
    ParticleSystem* Particles = nullptr;

    /// Bursts: the particles start at random opacities of color.
    void SetColor(Color color);

    void OnEnable() override;
    void FixedUpdate() override;
    void OnSpawn() override;
    void OnDespawn() override;

    bool Recycled() const { return _recycled; }

  private:
    float _timer = 0.0f;
    bool _recycled = false;
};
