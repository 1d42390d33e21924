/*
 * Command-line entry point that hands the build subcommand to TableBuilder and dump to
 * TableDumper, and turns their outcome into an exit code of 0 or 1.
 */
#include <filesystem>
#include <iostream>
#include <string>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include "TableBuilder.h"
#include "TableDumper.h"

int main(int argc, char** argv) {
    CLI::App app{"Brickstorm table compiler: packs the table sources and prints table files"};
    app.set_version_flag("--version", BRICKSTORM_VERSION);
    // Exactly one subcommand must be given, which is why anything that is not build can be treated
    // as dump below.
    app.require_subcommand(1);

    std::string sourceDir;
    std::string output;
    CLI::App* build =
        app.add_subcommand("build", "Pack every *.json sheet source of DIR into the table file OUT");
    build->add_option("DIR", sourceDir, "Folder of the sheet sources")->required();
    build->add_option("OUT", output, "Table file to write")->required();

    std::string file;
    CLI::App* dump = app.add_subcommand("dump", "Print a table file as JSON");
    dump->add_option("FILE", file, "Table file to read")->required();

    // On bad arguments, and also for --help or --version, this macro prints the text and returns
    // from main.
    CLI11_PARSE(app, argc, argv);
    // The dump owns stdout; the parse logs its faults to stderr.
    spdlog::set_default_logger(spdlog::stderr_color_mt("tablec"));

    if (*build) {
        std::string error = TableBuilder::Build(sourceDir, output);
        if (!error.empty()) {
            std::cerr << "tablec build: " << error << '\n';
            return 1;
        }
        return 0;
    }
    return TableDumper::Dump(file, std::cout, std::cerr);
}
