// Draws the game's sprite sheet and its icon. Usage: artgen OUTDIR TABLESDIR
#include "AppIcon.h"
#include "SheetWriter.h"
#include "SpriteCatalog.h"
#include "TableIcons.h"

#include <fmt/core.h>

#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: artgen OUTDIR TABLESDIR\n");
        return 1;
    }
    try {
        std::filesystem::path outDir = argv[1];
        artgen::SpriteCatalog catalog = artgen::BuildCatalog();

        // A table that names a sprite we cannot draw would show an empty picture in the game; stop the build.
        int missing = 0;
        for (const auto& [icon, file] : artgen::CollectTableIcons(argv[2])) {
            if (catalog.Find(icon) == nullptr) {
                fmt::print(stderr, "artgen: {} names sprite \"{}\", which artgen does not draw\n", file,
                           icon);
                ++missing;
            }
        }
        if (missing > 0) {
            return 1;
        }

        std::filesystem::create_directories(outDir);
        artgen::WriteSheet(catalog, outDir);
        artgen::WriteAppIcons(outDir / "icons");
        fmt::print("artgen: {} sprites written to {}\n", catalog.All().size(),
                   (outDir / "AllSheet.png").string());
    } catch (const std::exception& e) {
        fmt::print(stderr, "artgen: {}\n", e.what());
        return 1;
    }
    return 0;
}
