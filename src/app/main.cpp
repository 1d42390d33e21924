/*
 * Declares the whole command line, parses it once and passes control to the chosen command, or to
 * the window when none is named. The parser writes through references into option structs that are
 * locals of main, so their final values can be read only after the parse. Most rules between
 * options are declared to the parser and refused there. After that the physics backend is set and
 * logging started before a command runs, and the command's return value becomes the exit code.
 */
#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "app/AssetsLocation.h"
#include "app/BootCommand.h"
#include "app/CommandLineChecks.h"
#include "app/EconomyCommand.h"
#include "app/Logging.h"
#include "app/PlayerFlags.h"
#include "app/SaveCommand.h"
#include "app/ScratchSave.h"
#include "app/SimCommand.h"
#include "app/UiTreeCommand.h"
#include "app/WindowCommand.h"
#include "platform/Device.h"

int main(int argc, char** argv) {
    CLI::App app{"Brickstorm, an idle brick-breaker. Without a subcommand it opens the game window."};
    app.set_version_flag("--version", Device::Version());
    // None or one: with none, control falls through all the tests below to the window.
    app.require_subcommand(0, 1);

    // One variable takes the option from the top level and from boot, sim and ui-tree, so it may
    // stand before or after the name of those commands.
    PhysicsBackend physics = Physics2D::DEFAULT_BACKEND;
    AddPhysicsOption(app, physics);

    WindowOptions window;
    AddWindowOptions(app, window);

    BootOptions boot;
    CLI::App* bootCommand =
        app.add_subcommand("boot", "Run the start-up without a window and print the restored state");
    bootCommand->add_option("--save", boot.savePath, "Save database (default: the player's own)");
    bootCommand->add_option("--assets", boot.assetsDir, "Folder of built assets");
    AddPhysicsOption(*bootCommand, physics);

    SimOptions sim;
    CLI::App* simCommand =
        app.add_subcommand("sim", "Run the battle headless for a number of simulated seconds");
    simCommand->add_option("--seconds", sim.seconds, "Simulated seconds")->required()->check(SecondsCheck());
    simCommand->add_option("--seed", sim.seed, "Seed of the game's generator; makes the run reproducible")
        ->check(SeedCheck());
    // A balance run on the player's own record would overwrite it; the sim always names its save,
    // except a simulated player's new game, which gets a save of its own.
    CLI::Option* simSave =
        simCommand->add_option("--save", sim.savePath,
                               "Save database to run on (required without --autoplay; --autoplay "
                               "without it plays a new game in a temporary save)");
    simCommand->add_option("--assets", sim.assetsDir, "Folder of built assets");
    CLI::Option* script =
        simCommand->add_option("--script", sim.scriptPath, "File of timed actions")->check(CLI::ExistingFile);
    AddPhysicsOption(*simCommand, physics);
    CLI::Option* autoplay =
        simCommand->add_flag("--autoplay", sim.autoplay, "A simulated player plays the run");
    PlayerFlags player;
    // The option object is kept in player as well as the value, since an option can tell whether
    // it was given at all. Using it without --autoplay is refused by the parser.
    player.taps =
        simCommand
            ->add_option("--taps-per-second", sim.tapsPerSecond,
                         "The simulated player's taps a second at bricks (a scheduled archetype's own "
                         "rate when not given)")
            ->check(TapsCheck())
            ->needs(autoplay);
    player.Add(*simCommand, autoplay);
    CLI::Option* report =
        simCommand
            ->add_option("--report", sim.reportDir,
                         "Folder for the simulated player's pacing.csv, pacing.png and checkpoint")
            ->needs(autoplay);
    // A resumed run plays in a save of its own, so no record is overwritten by the checkpoint's.
    simCommand
        ->add_flag("--resume", sim.resume,
                   "Go on from the checkpoint in the --report folder (same --seed and --taps-per-second) "
                   "up to --seconds")
        ->needs(report)
        ->excludes(simSave)
        ->excludes(script);
    // A plain required() cannot say "needed unless --autoplay is given". The callback runs during
    // the parse, and its exception is a ParseError, so it is printed like other bad input. The
    // pointers are copied into it and stay valid as long as app does.
    simCommand->callback([simSave, autoplay] {
        if (simSave->count() == 0 && autoplay->count() == 0) {
            throw CLI::RequiredError("--save");
        }
    });

    SaveOptions save;
    CLI::App* saveCommand = app.add_subcommand("save", "Export or import the saved profile and options");
    // A bare "save" is refused: export or import has to follow.
    saveCommand->require_subcommand(1);
    CLI::App* exportCommand =
        saveCommand->add_subcommand("export", "Print the profile and options as one JSON document");
    CLI::App* importCommand = saveCommand->add_subcommand(
        "import", "Check a document as export prints it, then replace the save with it");
    importCommand->add_option("FILE", save.file, "The document to import")->required();
    // Both commands fill the same struct, which works because only one of them can be chosen in a
    // run.
    for (CLI::App* command : {exportCommand, importCommand}) {
        command->add_option("--save", save.savePath, "Save database (default: the player's own)");
        command->add_option("--assets", save.assetsDir, "Folder of built assets");
    }

    std::string economyAssets;
    int economyLevels = 20;
    CLI::App* economyCommand =
        app.add_subcommand("economy", "Print the price and value curves of the tables as CSV");
    economyCommand->add_option("--assets", economyAssets, "Folder of built assets");
    economyCommand->add_option("--levels", economyLevels, "Levels per curve")->check(LevelsCheck());

    UiTreeOptions tree;
    CLI::App* treeCommand = app.add_subcommand(
        "ui-tree", "Print every object of the battle screen and its popups: path, shown, pressable, text");
    treeCommand->add_option("--save", tree.savePath,
                            "Save whose game is shown, only read (default: a new game)");
    treeCommand->add_option("--assets", tree.assetsDir, "Folder of built assets");
    treeCommand->add_option("--script", tree.scriptPath, "File of timed actions played first")
        ->check(CLI::ExistingFile);
    treeCommand->add_option("--at", tree.at, "Game seconds played before the map is taken (default 1)")
        ->check(SecondsCheck());
    treeCommand->add_flag("--json", tree.json, "Print the tree as JSON");
    AddPhysicsOption(*treeCommand, physics);

    // Help and version requests arrive as exceptions too, and their types derive from ParseError.
    // They must be caught first, or asking for help would print an error and return 1.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line and a plain failure code, like every other refusal of the game's commands.
        std::cerr << "brickstorm: " << e.what() << '\n';
        return 1;
    }

    // Set after the parse, when the choice is final, and before any command starts. Commands
    // without the option get the default or the top-level choice.
    Physics2D::Backend(physics);
    // A subcommand converts to true when it was named on the command line.
    if (*bootCommand) {
        InitLogging(boot.savePath);
        return RunBootCommand(boot, std::cout, std::cerr);
    }
    if (*simCommand) {
        try {
            // Habits can still reject values that passed the parser. That happens outside the
            // parse, so it needs its own catch to end in the same one-line message.
            sim.habits = player.Habits(sim.tapsPerSecond);
        } catch (const std::invalid_argument& e) {
            std::cerr << "brickstorm sim: " << e.what() << '\n';
            return 1;
        }
        // Declared outside the if so that it lives until RunSimCommand has returned. sim.savePath
        // holds just the text of its path and would not keep the scratch save alive.
        std::optional<ScratchSave> scratch;
        if (sim.savePath.empty()) {
            try {
                scratch.emplace();
            } catch (const std::exception& e) {
                std::cerr << "brickstorm sim: " << e.what() << '\n';
                return 1;
            }
            sim.savePath = scratch->Path().string();
        }
        // Comes after the scratch save is made, so logging is given the path the run really uses.
        InitLogging(sim.savePath);
        return RunSimCommand(sim, std::cout, std::cerr);
    }
    // Tests the inner command directly; the parser has already made sure that one of the two
    // follows "save".
    if (*exportCommand) {
        InitLogging(save.savePath, false);
        return RunSaveExport(save, std::cout, std::cerr);
    }
    if (*importCommand) {
        InitLogging(save.savePath, false);
        return RunSaveImport(save, std::cout, std::cerr);
    }
    if (*treeCommand) {
        InitLogging("");
        return RunUiTreeCommand(tree, std::cout, std::cerr);
    }
    if (*economyCommand) {
        InitLogging("");
        try {
            // The assets folder is resolved inside the try, so a failure to find it is reported
            // the same way as one in the command.
            return RunEconomyCommand(ResolveAssetsDir(economyAssets), economyLevels, std::cout, std::cerr);
        } catch (const std::exception& e) {
            std::cerr << "brickstorm economy: " << e.what() << '\n';
            return 1;
        }
    }
    // No subcommand was named, so this is the game itself.
    InitLogging(window.savePath);
    return RunWindowCommand(window, std::cerr);
}
