#include "platform/TextFitting.h"

#include "platform/Text.h"
#include "platform/TextRunKey.h"

namespace {

constexpr size_t MAX_SIZES = 4096;

}  // namespace

int32_t TextFitting::Size(const std::string& text, int32_t pixelSize, int32_t width) {
    pixelSize = TextRunKey::PixelSize(pixelSize);
    _key.clear();
    _key += std::to_string(pixelSize);
    _key += ':';
    _key += std::to_string(width);
    _key += ':';
    _key += text;
    if (auto it = _sizes.find(_key); it != _sizes.end()) {
        return it->second;
    }
    const int32_t size = Text::FittingPixelSize(pixelSize, width, TextRunKey::MIN_PIXEL_SIZE,
                                                [this, &text](int32_t at) { return _lineWidth(text, at); });
    // A rolling coin balance asks with a new text every frame: start over now and then.
    if (_sizes.size() >= MAX_SIZES) {
        _sizes.clear();
    }
    _sizes.emplace(_key, size);
    return size;
}
