#include "app/AssetsLocation.h"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

// cmake/Install.cmake passes where it installs the assets; this is its default layout, for a
// build that compiles this file without those rules.
#ifndef BRICKSTORM_INSTALLED_ASSETS
#define BRICKSTORM_INSTALLED_ASSETS "../share/brickstorm"
#endif

namespace {

// Every folder of built assets holds it.
constexpr const char* MANIFEST = "manifest.json";

}  // namespace

std::string ResolveAssetsDir(const std::string& given) {
    if (!given.empty()) {
        if (!fs::is_directory(given)) {
            throw std::runtime_error("assets folder not found: " + given);
        }
        return given;
    }
    std::error_code error;
    fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        // The build's folder beside the binary, then the installed one below the same prefix.
        for (const fs::path& candidate :
             {binary.parent_path() / "assets",
              (binary.parent_path() / BRICKSTORM_INSTALLED_ASSETS).lexically_normal()}) {
            if (fs::is_regular_file(candidate / MANIFEST)) {
                return candidate.string();
            }
        }
    }
    throw std::runtime_error(
        "no built assets beside the game binary nor installed with it; build the game, "
        "install it, or pass --assets DIR");
}
