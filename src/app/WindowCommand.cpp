#include "app/WindowCommand.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <ostream>

#include "app/HeadlessBoot.h"

void AddWindowOptions(CLI::App& app, WindowOptions& options) {
    app.add_option("--save", options.savePath, "Save database (default: the player's own)");
    app.add_option("--assets", options.assetsDir, "Folder of built assets");
}

int RunWindowCommand(const WindowOptions& options, std::ostream& err) {
    err << "brickstorm: this build has no window front end yet; running the start-up headless\n";
    try {
        PrepareGame({options.savePath, options.assetsDir});
        RunBootSequence();
        ShutdownGame();
        return 0;
    } catch (const std::exception& e) {
        err << "brickstorm: " << e.what() << '\n';
        return 1;
    }
}
