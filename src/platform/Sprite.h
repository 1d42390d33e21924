#pragma once

#include <array>
#include <cstdint>
#include <string>

/// A named rectangle of a sprite sheet image, in the sheet's pixels (origin top left).
struct Sprite {
    std::string name;
    std::string sheet;  ///< address of the sheet image the rectangle belongs to
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    /// Nine-slice borders in pixels: left, top, right, bottom (all 0 = stretch the whole sprite).
    std::array<int32_t, 4> border{};
};
