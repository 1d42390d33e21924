// Synthesizes the game's sound clips. Usage: soundgen OUTDIR
#include "Clips.h"
#include "WavWriter.h"

#include <fmt/core.h>

#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: soundgen OUTDIR\n");
        return 1;
    }
    try {
        std::filesystem::path outDir = argv[1];
        // Creates missing parent folders too and accepts a folder that already exists, so repeated
        // runs work.
        std::filesystem::create_directories(outDir);
        for (const auto& recipe : soundgen::AllClips()) {
            // Each clip is synthesized just before it is written, so a failure leaves the files of
            // earlier recipes in place.
            soundgen::WriteWav(outDir / (recipe.name + ".wav"), recipe.make());
        }
        fmt::print("soundgen: {} clips written to {}\n", soundgen::AllClips().size(), outDir.string());
    } catch (const std::exception& e) {
        fmt::print(stderr, "soundgen: {}\n", e.what());
        return 1;
    }
    return 0;
}
