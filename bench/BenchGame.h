#pragma once

#include <cstdint>

/// Starts a fresh headless game for a measurement: the built tables (read once), an empty scene,
/// no tweens, a new physics world, a new profile with the default skills, the world's rules and
/// a random seeded with `seed`.
void ResetGame(int32_t seed);

/// Adds `count` balls to the profile's launchers, one of each kind in turn.
void AddBallsOfEveryKind(int32_t count);
