/*
 * Takes a given folder or refuses it outright, and without one tries two places relative to the
 * running binary, found through Linux's /proc/self/exe link.
 */
#include "app/AssetsLocation.h"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

std::string ResolveAssetsDir(const std::string& given) {
    if (!given.empty()) {
        if (!fs::is_directory(given)) {
            throw std::runtime_error("assets folder not found: " + given);
        }
        return given;
    }
    std::error_code error;
    // The error_code overload does not throw, so a failed lookup reaches the final error.
    fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const fs::path& candidate : {binary.parent_path() / "assets",
                                          binary.parent_path().parent_path() / "share/brickstorm/assets"}) {
            if (fs::is_directory(candidate)) {
                return candidate.string();
            }
        }
    }
    throw std::runtime_error("no built assets beside the game binary; build the game or pass --assets DIR");
}
