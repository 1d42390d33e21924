/*
 * Wraps UTF-8 text to a width that a caller-supplied function measures. The text is split at its
 * own newlines, and a paragraph that fits is copied as it stands. One that does not is decoded
 * into characters that remember their byte offsets, so measuring and output work on slices of the
 * original text. Each line is then filled with as many characters as fit and cut at the nearest
 * earlier place where a break is allowed.
 */
#include "platform/LineBreak.h"

#include <algorithm>
#include <vector>

namespace {

struct Character {
    size_t offset;  ///< first byte in the paragraph
    char32_t code;
};

/// The paragraph's characters; a byte that starts no well-formed sequence counts as one.
std::vector<Character> Decode(std::string_view text) {
    std::vector<Character> characters;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1F;
        }
        if (length > 1) {
            // Checked before the loop, so a sequence cut short by the end of the text is never
            // read past it.
            bool wellFormed = i + length <= text.size();
            for (size_t k = 1; wellFormed && k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                wellFormed = (next & 0xC0) == 0x80;
                // Each following byte adds six bits: E3 80 81 gives 0x3, then 0xC0, then 0x3001.
                code = (code << 6) | (next & 0x3F);
            }
            // Taking only the lead byte lets decoding resume at the very next byte, so one bad
            // byte does not swallow the good characters after it.
            if (!wellFormed) {
                length = 1;
                code = lead;
            }
        }
        characters.push_back({i, code});
        i += length;
    }
    return characters;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

/// Scripts written without spaces, where a line may break between any two characters.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

/// Marks that belong to the character before them.
bool NeverStartsALine(char32_t c) {
    static constexpr std::u32string_view MARKS =
        U"、。，．,.：:；;！!？?）)］]｝}」』】〕〉》〙〗〟”’%％・･…‥ー〜～ゝゞヽヾ々"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ";
    return MARKS.find(c) != std::u32string_view::npos;
}

/// Marks that belong to the character after them.
bool NeverEndsALine(char32_t c) {
    static constexpr std::u32string_view MARKS = U"（(［[｛{「『【〔〈《〘〖〝“‘";
    return MARKS.find(c) != std::u32string_view::npos;
}

/// Whether a line may end before character at.
bool CanBreakBefore(const std::vector<Character>& characters, size_t at) {
    // Needs a character on both sides: at is at least 1 and below the number of characters.
    const char32_t before = characters[at - 1].code;
    const char32_t after = characters[at].code;
    // Spaces are tested before the marks, so a line may break at a space even when a closing mark
    // follows it.
    if (IsSpace(before) || IsSpace(after)) {
        return true;
    }
    if (NeverStartsALine(after) || NeverEndsALine(before)) {
        return false;
    }
    // One such character is enough, so a break is allowed between a Latin word and the ideograph
    // beside it, but not between two Latin letters.
    return IsCjk(before) || IsCjk(after);
}

class Paragraph {
  public:
    // The text and the measure are referred to, not copied, so both must outlive this object.
    Paragraph(std::string_view text, const LineBreak::Measure& measure)
        : _text(text), _characters(Decode(text)), _measure(measure) {}

    void Wrap(int32_t width, std::string& out) {
        const size_t count = _characters.size();
        size_t start = 0;
        while (start < count) {
            if (Fits(start, count, width)) {
                out += Line(start, count);
                return;
            }
            // The longest run that fits, one character at least.
            size_t end = start + 1;
            while (end < count && Fits(start, end + 1, width)) {
                ++end;
            }
            // The whole rest was just found too wide, so this is the case of one last character
            // that is wider than the line by itself.
            if (end == count) {
                out += Line(start, count);
                return;
            }
            // Walks back to the last allowed break. With "ab cd" and room for four characters, end
            // is 4; no break is allowed between c and d, so at becomes 3, the line is "ab" and the
            // next starts at c.
            size_t at = end;
            while (at > start && !CanBreakBefore(_characters, at)) {
                --at;
            }
            if (at == start) {
                at = end;
            }
            out += Line(start, at);
            out += '\n';
            start = at;
            while (start < count && IsSpace(_characters[start].code)) {
                ++start;
            }
        }
    }

  private:
    /// Characters first..last-1 without the spaces they end with.
    std::string_view Line(size_t first, size_t last) const {
        // Fits measures this same slice, so spaces at the end of a line do not count towards its
        // width.
        while (last > first && IsSpace(_characters[last - 1].code)) {
            --last;
        }
        const size_t begin = _characters[first].offset;
        const size_t end = last < _characters.size() ? _characters[last].offset : _text.size();
        return _text.substr(begin, end - begin);
    }

    bool Fits(size_t first, size_t last, int32_t width) const { return _measure(Line(first, last)) <= width; }

    std::string_view _text;
    std::vector<Character> _characters;
    const LineBreak::Measure& _measure;
};

}  // namespace

std::string LineBreak::Wrap(std::string_view text, int32_t width, const Measure& measure) {
    std::string out;
    out.reserve(text.size() + 8);
    size_t begin = 0;
    while (true) {
        // A text that ends in '\n' yields one more, empty paragraph, which keeps that last newline
        // in the result.
        const size_t end = text.find('\n', begin);
        const std::string_view paragraph =
            text.substr(begin, end == std::string_view::npos ? end : end - begin);
        // Most texts fit as they stand: they need no look at their characters.
        if (measure(paragraph) <= width) {
            out += paragraph;
        } else {
            Paragraph(paragraph, measure).Wrap(width, out);
        }
        if (end == std::string_view::npos) {
            return out;
        }
        out += '\n';
        begin = end + 1;
    }
}
