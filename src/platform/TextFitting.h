#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

/// The size a text that shrinks to fit is drawn at, for the window's and the browser's text
/// caches alike: the largest pixel size up to the one asked at which its line fits the width, by
/// the cache's own measure, remembered by size, width and text (a counter asks every frame).
class TextFitting {
  public:
    /// The width in pixels of a one-line text drawn at a pixel size.
    using LineWidth = std::function<int32_t(const std::string& text, int32_t pixelSize)>;

    explicit TextFitting(LineWidth lineWidth) : _lineWidth(std::move(lineWidth)) {}

    /// The pixel size up to pixelSize (brought into the range a font draws) at which text fits
    /// width pixels on one line.
    int32_t Size(const std::string& text, int32_t pixelSize, int32_t width);

  private:
    LineWidth _lineWidth;
    std::unordered_map<std::string, int32_t> _sizes;
    /// The key Size looks up, kept so a lookup every frame reuses its storage.
    std::string _key;
};
