#pragma once

#include <cstdint>
#include <string>

#include "platform/Physics2D.h"

/// Starts a fresh headless game for a measurement: the built tables (read once), an empty scene,
/// no tweens, nothing shown (as in the sim, GameLoop::Shown), a new physics world on
/// `backend`, a new profile with the default skills, the world's rules and a random seeded with
/// `seed`.
void ResetGame(int32_t seed, PhysicsBackend backend = Physics2D::DEFAULT_BACKEND);

class MonoWorld;

/// Spawns shards until `count` are live, each at a random point of the field clear of every
/// brick (a shard spawned inside a brick would be spent at once), flying at 7 units a second.
void TopUpShards(MonoWorld& field, int32_t count, uint32_t& state);

/// "field" or "box2d", as the command line names them.
const char* BackendName(PhysicsBackend backend);

/// The machine's load averages over 1, 5 and 15 minutes and its processor count, for printing
/// beside every figure: a busy machine makes every time longer.
std::string MachineLoad();

/// Adds `count` balls to the profile's launchers, one of each kind in turn.
void AddBallsOfEveryKind(int32_t count);

/// Seconds of CPU time this thread has used.
double CpuSeconds();

/// What one tick and its frame cost on a field, and over how many bodies.
struct TickCost {
    /// CPU milliseconds a tick and its frame, as the sim runs them.
    double ms = 0;
    /// Moving bodies a tick, on average: the balls and every live shard, the divide balls' own too.
    double bodies = 0;

    double MicrosecondsPerBody() const { return bodies > 0 ? ms * 1000.0 / bodies : 0; }
};

/// The cost of a fresh field on `backend` whose bricks never break, with `balls` balls of every
/// kind and its shards topped up to `shards` before each step: the mean of `ticks` steps after a
/// short warm-up. The top-up is the bench's own work and is left out of the time.
TickCost StrongFieldTick(PhysicsBackend backend, int32_t balls, int32_t shards, int32_t ticks);
