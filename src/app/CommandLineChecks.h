#pragma once

#include <CLI/CLI.hpp>

#include "platform/Physics2D.h"

/// Accepts a finite number of seconds, 0 or more, with a message that names what is wanted.
CLI::Validator SecondsCheck();

/// The `--physics field|box2d` option of a command: the backend that moves the bodies.
void AddPhysicsOption(CLI::App& command, PhysicsBackend& backend);
