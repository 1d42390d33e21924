#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

struct WindowOptions {
    std::string savePath;
    std::string assetsDir;
    /// Window size in window units, "WxH".
    std::string windowSize = "540x960";
    /// Timed actions, as for the sim (plus tap-screen); their seconds count game time.
    std::string scriptPath;
    /// A PNG of the window taken on the first frame drawn at or after screenshotAt game seconds.
    std::string screenshotPath;
    double screenshotAt = 0.0;
    /// Closes the game (saving as a close does) once this many game seconds have run.
    std::optional<double> quitAt;
};

/// Adds the window mode's options to the top-level command line.
void AddWindowOptions(CLI::App& app, WindowOptions& options);

/// Plays the game in a window until it is closed. Returns the exit code.
int RunWindowCommand(const WindowOptions& options, std::ostream& err);
