#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

/// A plain Box2D world holding copies of every enabled body of the game's world (same shapes,
/// filters, materials, positions and velocities; no listener and no game code). It steps on from
/// the copied state as the game's own world does: putting every body back before each step would
/// not compare like with like, since the teleports make Box2D rebuild its broadphase pairs and
/// contacts, which more than doubles the cost of a step and which the game's tick never pays.
/// After each step every moving body gets the game's speed correction (back to the speed it was
/// copied at when more than 10 % off), so both sides fly at the same speeds. Its bodies stay the
/// ones copied: its shards are never spent and its divide balls throw none, while the game's
/// field gains shards over a run, so ratios against it lean against the game. Copy it from a
/// game on the Box2D backend.
class BareWorld {
  public:
    BareWorld();

    void Step();
    int32_t BodyCount() const { return static_cast<int32_t>(_moving.size()); }

  private:
    b2World _world;
    /// Moving bodies and the speed each one keeps.
    std::vector<std::pair<b2Body*, float>> _moving;
};
