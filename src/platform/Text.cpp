#include "platform/Text.h"

#include <algorithm>

Text::Text() {
    RaycastTarget(false);
}

int32_t Text::FittingPixelSize(int32_t pixelSize, int32_t width, int32_t minimum,
                               const std::function<int32_t(int32_t)>& widthAt) {
    int32_t size = pixelSize;
    // Widths grow about in proportion to the size, so the first guess is close; hinting can
    // make it a pixel too wide, which the next steps take off.
    int32_t tooWide = pixelSize + 1;
    for (int32_t drawn = widthAt(size); size > minimum && drawn > width; drawn = widthAt(size)) {
        tooWide = size;
        const auto guess = static_cast<int32_t>(static_cast<int64_t>(size) * width / std::max(drawn, 1));
        size = std::max(minimum, std::min(size - 1, guess));
    }
    // A line's width is not quite in proportion (its ends add a little): the guess may fall short.
    while (size + 1 < tooWide && widthAt(size + 1) <= width) {
        ++size;
    }
    return size;
}
