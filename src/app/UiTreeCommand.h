#pragma once

#include <iosfwd>
#include <string>

struct UiTreeOptions {
    /// The save whose game is shown; empty for a new game. It is only read: the run plays on a
    /// copy of its profile and options in a save of its own.
    std::string savePath;
    std::string assetsDir;
    /// Timed actions played before the map is taken; empty for none.
    std::string scriptPath;
    /// Game seconds played before the map is taken.
    double at = 1.0;
    bool json = false;
};

/// `brickstorm ui-tree`: boots headless into the battle screen, plays the script up to the given
/// game seconds and prints every object of the screen and its open popups (UiTree), as indented
/// text or as JSON. Returns the exit code: 1, with the reason on err, when the run cannot start.
int RunUiTreeCommand(const UiTreeOptions& options, std::ostream& out, std::ostream& err);
