/*
 * Simulates bursts of particles kept in one vector: Emit appends them, Update moves, ages and
 * removes them, and disabling the component drops them all. Settings are copied into each particle
 * at birth, so changing them affects later bursts only.
 */
#include "platform/ParticleSystem.h"

#include <cmath>

#include "platform/GameLoop.h"
#include "platform/GameObject.h"

namespace {

// Each system gets its own stream so neighbouring bursts do not look alike.
uint32_t NextSeed() {
    static uint32_t seed = 1;
    return seed++;
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr float TWO_PI = 6.2831853f;

}  // namespace

ParticleSystem::ParticleSystem() : _random(NextSeed()) {}

void ParticleSystem::StartColor(Color color) {
    _colorA = color;
    _colorB = color;
}

void ParticleSystem::StartColorRandomBetween(Color a, Color b) {
    _colorA = a;
    _colorB = b;
}

float ParticleSystem::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(_random);
}

void ParticleSystem::Play() {
    Emit(_count);
}

void ParticleSystem::Emit(int32_t count) {
    if (!GameLoop::Shown()) {
        return;
    }
    Vector2 origin = gameObject()->Position().XY();
    for (int32_t i = 0; i < count; ++i) {
        float angle = Uniform(0.0f, TWO_PI);
        // With a top speed of 2, particles fly at 1 to 2 units per second, which spreads the burst
        // into a ring with depth.
        float speed = _speed * Uniform(0.5f, 1.0f);
        Particle particle;
        particle.position = origin;
        particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Equal colours skip the blend and its random draw.
        particle.color = _colorA == _colorB ? _colorA : Lerp(_colorA, _colorB, Uniform(0.0f, 1.0f));
        particle.size = _size;
        particle.lifetime = _lifetime;
        _particles.push_back(particle);
    }
}

void ParticleSystem::Update(float dt) {
    for (Particle& particle : _particles) {
        particle.age += dt;
        particle.position = particle.position + particle.velocity * dt;
    }
    // With a lifetime of 0.5 and steps of 0.2, a particle reaches age 0.6 and goes in its third
    // update.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::OnDisable() {
    _particles.clear();
}
