#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

/// One live particle of a burst, in world units.
struct Particle {
    Vector2 position;
    Vector2 velocity;  ///< units per second
    Color color;
    float size = 0.0f;      ///< drawn width and height at birth
    float age = 0.0f;       ///< seconds since the burst
    float lifetime = 0.0f;  ///< seconds it lives
};

/// Bursts of small particles flying out from the object (hit sparks). Play() emits one burst at
/// the object's world position (none while nothing is shown, GameLoop::Shown); Update moves and ages the
/// particles; a renderer draws Particles(). Directions, speeds and two-colour picks come from the system's
/// own generator, never from the game's, so visuals cannot change a seeded run.
class ParticleSystem : public Component {
  public:
    Drawable DrawnAs() const override { return Drawable::Particles; }
    ParticleSystem();

    /// Particles per burst.
    int32_t Count() const { return _count; }
    void Count(int32_t count) { _count = count; }
    /// Seconds each particle lives.
    float Lifetime() const { return _lifetime; }
    void Lifetime(float seconds) { _lifetime = seconds; }
    /// Top speed in units per second; each particle gets between half of it and all of it.
    float Speed() const { return _speed; }
    void Speed(float speed) { _speed = speed; }
    /// Particle size in world units.
    float Size() const { return _size; }
    void Size(float size) { _size = size; }

    /// Every particle of later bursts starts in this colour.
    void StartColor(Color color);
    /// Every particle of later bursts starts in its own random blend of a and b.
    void StartColorRandomBetween(Color a, Color b);

    /// Emits one burst of Count() particles (adding to particles still flying).
    void Play();
    /// Emits one burst of count particles.
    void Emit(int32_t count);
    /// Removes every live particle.
    void Clear() { _particles.clear(); }
    /// True while any particle lives.
    bool IsAlive() const { return !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }

    void Update(float dt) override;
    void OnDisable() override;

  private:
    float Uniform(float low, float high);

    int32_t _count = 10;
    float _lifetime = 0.5f;
    float _speed = 2.0f;
    float _size = 0.1f;
    Color _colorA = Colors::White;
    Color _colorB = Colors::White;
    std::minstd_rand _random;
    std::vector<Particle> _particles;
};
