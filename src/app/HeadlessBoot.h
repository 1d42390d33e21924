#pragma once

#include <string>

/// Where the game keeps its save and finds its built assets.
struct GameSetup {
    std::string savePath;   ///< save database; empty = the player's default one
    std::string assetsDir;  ///< built assets; empty = beside the binary
};

/// Opens the save store (a store that takes no writes is reported to the save health, not
/// refused), points the asset system at the built assets and registers the scenes and object
/// templates. Throws std::runtime_error with a one-line reason when something is missing or
/// unreadable, or when another copy of the game holds the save.
void PrepareGame(const GameSetup& setup);

/// Loads the cover scene and runs 0.02 s frames until the boot sequence has handed over to the
/// battle scene (which is then built). Throws std::runtime_error if the boot never finishes.
void RunBootSequence();

/// Ends every object and service of the run, so a process can exit cleanly.
void ShutdownGame();
