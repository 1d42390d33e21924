#pragma once

#include <vector>

namespace artgen {

/// Where one sprite lands on the sheet, in pixels.
struct PackedRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// A shelf packer: tallest sprites first, left to right in rows no wider than the limit.
class SheetPacker {
  public:
    SheetPacker(int maxWidth, int padding);

    /// Places sprites of the given sizes; the result is in the order of `sizes`. Throws std::runtime_error
    /// when a sprite (with its padding) is wider than the sheet may be.
    std::vector<PackedRect> Pack(const std::vector<PackedRect>& sizes);

    int Width() const { return _width; }
    int Height() const { return _height; }

  private:
    int _maxWidth;
    int _padding;
    int _width = 0;
    int _height = 0;
};

}  // namespace artgen
