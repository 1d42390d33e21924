#pragma once

#include "SpriteCatalog.h"

#include <filesystem>

namespace artgen {

/// Sheets stay below this width so every GPU the game meets can load them.
constexpr int SHEET_MAX_WIDTH = 2048;
/// Transparent pixels around each sprite so filtering never bleeds a neighbour in.
constexpr int SPRITE_PADDING = 2;

/// Packs and draws every sprite of the catalogue into outDir/AllSheet.png and writes the index
/// outDir/AllSheet.json. Throws std::runtime_error when a file cannot be written.
void WriteSheet(const SpriteCatalog& catalog, const std::filesystem::path& outDir);

}  // namespace artgen
