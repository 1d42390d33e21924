#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

struct WindowOptions {
    std::string savePath;
    std::string assetsDir;
};

/// Adds the window mode's options to the top-level command line.
void AddWindowOptions(CLI::App& app, WindowOptions& options);

/// Plays the game in a window until it is closed. Returns the exit code.
int RunWindowCommand(const WindowOptions& options, std::ostream& err);
