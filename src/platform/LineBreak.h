#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// Where a text's lines end when it is wrapped to a width. Latin words break at spaces; Chinese
/// and Japanese break between any two characters, except that closing punctuation, small kana
/// and the prolonged sound mark never begin a line and opening brackets never end one (the
/// character before such a mark goes down to the next line with it).
struct LineBreak {
    /// Width in pixels of a run of UTF-8 text as it would be drawn.
    using Measure = std::function<int32_t(std::string_view)>;

    /// text with a '\n' at every place it wraps at width pixels; the spaces a line breaks at are
    /// dropped, the text's own '\n' kept. A character wider than width stands on a line alone;
    /// a word with no place to break breaks where the width ends.
    static std::string Wrap(std::string_view text, int32_t width, const Measure& measure);
};
