#pragma once

#include "ui/GameState.h"

/// A fixture's first base: a new game session before the fixture's own members are made, so a
/// member that subscribes to the bus listens on the session the test runs in.
struct FreshSession {
    FreshSession() { GameState::Reset(); }
};
