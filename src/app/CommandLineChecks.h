#pragma once

#include <CLI/CLI.hpp>

/// Accepts a finite number of seconds, 0 or more, with a message that names what is wanted.
CLI::Validator SecondsCheck();
