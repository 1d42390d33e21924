#pragma once

/// What every fuzz target needs once per process.
struct FuzzSetup {
    /// Silences the log (every bad input logs) and fixes the clock, so runs repeat; true.
    static bool Quiet();
    /// Parses the built game tables the records are checked against and hands in the rules'
    /// reach, as the game's start-up does; true.
    static bool GameTables();
};
