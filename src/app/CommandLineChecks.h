#pragma once

#include <CLI/CLI.hpp>

#include "platform/Physics2D.h"

/// Longest run a seconds flag takes (about 31 years): far past any play session, and far inside
/// the tick counts and clock stamps the runs keep in 64 bits.
constexpr double MAX_SECONDS = 1e9;
/// Most levels the price curves list.
constexpr int MAX_ECONOMY_LEVELS = 100000;

/// Accepts a number of seconds from 0 to MAX_SECONDS, with a message that names what is wanted.
CLI::Validator SecondsCheck();
/// Accepts a whole number of levels from 1 to MAX_ECONOMY_LEVELS.
CLI::Validator LevelsCheck();

/// The `--physics field|box2d` option of a command: the backend that moves the bodies.
void AddPhysicsOption(CLI::App& command, PhysicsBackend& backend);
