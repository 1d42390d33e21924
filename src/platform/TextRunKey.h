#pragma once

#include <cstdint>
#include <string>

#include "platform/LineBreak.h"
#include "platform/TextMesh.h"

/// How the window's and the browser's text caches name a drawn text and lay out its lines: its
/// content at a pixel size a font draws, wrapped at a width (0: only at its own line breaks), its
/// lines aligned.
struct TextRunKey {
    static constexpr int32_t MIN_PIXEL_SIZE = 4;
    static constexpr int32_t MAX_PIXEL_SIZE = 256;

    /// pixelSize brought into the range a font draws.
    static int32_t PixelSize(int32_t pixelSize);
    /// Brings pixelSize and wrapWidth into range and writes the text's name into key (the
    /// caller's own string, so a lookup every frame reuses its storage).
    static void Compose(std::string& key, const std::string& text, int32_t& pixelSize, int32_t& wrapWidth,
                        TextAlignment alignment);
    /// text with a '\n' wherever it wraps at wrapWidth pixels by measure; as it is for 0.
    static std::string Lines(const std::string& text, int32_t wrapWidth, const LineBreak::Measure& measure);
};
