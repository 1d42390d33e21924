#pragma once

#include <box2d/box2d.h>

/// A plain Box2D world holding copies of every enabled body of the game's world (same shapes,
/// filters, materials, positions and velocities; no listener and no game code). It steps on from
/// the copied state as the game's own world does: putting every body back before each step would
/// not compare like with like, since the teleports make Box2D rebuild its broadphase pairs and
/// contacts, which more than doubles the cost of a step and which the game's tick never pays.
/// Bounces are elastic, so without the game's speed correction the balls still keep flying much
/// as they do in the game. Its bodies stay the ones copied: its shards are never spent and its
/// divide balls throw none, while the game's field gains shards over a run, so ratios against
/// it lean against the game.
class BareWorld {
  public:
    BareWorld();

    void Step();

  private:
    b2World _world;
};
