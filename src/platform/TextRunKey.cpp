/*
 * Turns a text and its drawing settings into one cache key, and breaks it into lines.
 */
#include "platform/TextRunKey.h"

#include <algorithm>

int32_t TextRunKey::PixelSize(int32_t pixelSize) {
    return std::clamp(pixelSize, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE);
}

void TextRunKey::Compose(std::string& key, const std::string& text, int32_t& pixelSize, int32_t& wrapWidth,
                         TextAlignment alignment) {
    pixelSize = PixelSize(pixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    key.clear();
    key += std::to_string(pixelSize);
    key += ':';
    key += std::to_string(wrapWidth);
    key += ':';
    key += static_cast<char>('0' + static_cast<int>(alignment));
    key += ':';
    // The text goes last: the fields before it hold no ':', so one inside the text cannot blur two
    // keys (24:0:1:a:b is "a:b", centred).
    key += text;
}

std::string TextRunKey::Lines(const std::string& text, int32_t wrapWidth, const LineBreak::Measure& measure) {
    return wrapWidth > 0 ? LineBreak::Wrap(text, wrapWidth, measure) : text;
}
