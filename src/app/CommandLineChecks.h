#pragma once

#include <CLI/CLI.hpp>

#include "platform/Physics2D.h"

/// Longest run a seconds flag takes (about 31 years): far past any play session, and far inside
/// the tick counts and clock stamps the runs keep in 64 bits.
constexpr double MAX_SECONDS = 1e9;
/// Most levels the price curves list.
constexpr int MAX_ECONOMY_LEVELS = 100000;
/// Most taps a second the simulated player makes: a fast human finger, and no more.
constexpr double MAX_TAPS_PER_SECOND = 25.0;

/// Accepts a number of seconds from 0 to MAX_SECONDS, with a message that names what is wanted.
CLI::Validator SecondsCheck();
/// Accepts a number of taps a second from 0 to MAX_TAPS_PER_SECOND.
CLI::Validator TapsCheck();
/// Accepts a whole number of levels from 1 to MAX_ECONOMY_LEVELS.
CLI::Validator LevelsCheck();
/// Accepts a seed from 0 to the largest 32-bit number: the game's generator keeps its draws in
/// range only from a seed of 0 or more.
CLI::Validator SeedCheck();

/// The `--physics field|box2d` option of a command: the backend that moves the bodies.
void AddPhysicsOption(CLI::App& command, PhysicsBackend& backend);
