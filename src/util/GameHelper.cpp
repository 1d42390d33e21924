/*
 * Formats numbers for the screen, adds without wrapping and makes text fit for messages.
 * ShortNumber picks the notation first: scientific works on the decimal digits alone, while the
 * short form divides as a float and rounds through FixedPoint. Printable walks the text by the
 * lengths Utf8Length returns and escapes what that refuses. The functions keep no state here; the
 * notation is read anew on each call.
 */
#include "util/GameHelper.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* K = "K";
constexpr const char* M = "M";
constexpr const char* B = "B";
constexpr const char* T = "T";
constexpr const char* Q = "Q";
constexpr const char* P = "P";
constexpr float Kf = 1000.0f;
constexpr float Mf = 1000000.0f;
constexpr float Bf = 1000000000.0f;
// 10^12, 10^15 and 10^18 have no exact float, so this and the next two are the nearest floats
// written out.
constexpr float Tf = 999999995904.0f;
constexpr float Qf = 999999986991104.0f;
constexpr float Pf = 999999984306749440.0f;
/// Decimals by text length mod 3: "F0", "F2", "F1".
constexpr int Fn[] = {0, 2, 1};
/// Digits a number may have before it is shortened.
constexpr size_t PLAIN_DIGITS = 3;

/// value with the given decimals, rounded from its exact binary value with halves away from
/// zero (printf would round the halves to even). A float times 10 or 100 is exact in a double
/// (24 + 7 bits of mantissa), so the half is judged on the exact value.
std::string FixedPoint(float value, int decimals) {
    static constexpr double SCALE[] = {1.0, 10.0, 100.0};
    const bool negative = value < 0.0f;
    const double scaled = std::fabs(static_cast<double>(value)) * SCALE[decimals];
    const double whole = std::floor(scaled);
    const auto units = static_cast<int64_t>(whole) + (scaled - whole >= 0.5 ? 1 : 0);
    std::string digits = std::to_string(units);
    const auto places = static_cast<size_t>(decimals);
    // Pads so that a digit is left before the point: 0.05 with two decimals gives units 5, padded
    // to "005" and written "0.05".
    if (digits.size() <= places) {
        digits.insert(0, places + 1 - digits.size(), '0');
    }
    std::string result = negative ? "-" : "";
    const size_t point = digits.size() - places;
    result.append(digits, 0, point);
    if (places > 0) {
        result += '.';
        result.append(digits, point, places);
    }
    return result;
}

}  // namespace

namespace GameHelper {

std::string ScientificNumber(int64_t number) {
    std::string text = std::to_string(number);
    const bool negative = number < 0;
    // The sign is cut from the text instead of negating number, because the lowest int64 has no
    // positive counterpart.
    std::string digits = negative ? text.substr(1) : text;
    if (digits.size() <= PLAIN_DIGITS) {
        return text;
    }
    // From the decimal digits, so no float rounding can creep in.
    int32_t mantissa = std::stoi(digits.substr(0, PLAIN_DIGITS));
    auto exponent = static_cast<int32_t>(digits.size()) - 1;
    // The fourth digit alone decides a half rounded away from zero; the digits after it cannot
    // change the outcome.
    if (digits[PLAIN_DIGITS] >= '5') {
        ++mantissa;
    }
    // 99950 gives 999 and a 5, so the mantissa becomes 1000; it is reset to 100 and the exponent
    // goes from 4 to 5, written "1.00e5".
    if (mantissa == 1000) {
        mantissa = 100;
        ++exponent;
    }
    return fmt::format("{}{}.{:02}e{}", negative ? "-" : "", mantissa / 100, mantissa % 100, exponent);
}

std::string ShortNumber(int64_t number) {
    if (Notation() == NumberNotation::Scientific) {
        return ScientificNumber(number);
    }
    std::string text = std::to_string(number);
    auto length = static_cast<int>(text.size());
    const char* letter = nullptr;
    float divisor = 0.0f;
    if (length >= 4 && length <= 6) {
        letter = K;
        divisor = Kf;
    } else if (length >= 7 && length <= 9) {
        letter = M;
        divisor = Mf;
    } else if (length >= 10 && length <= 12) {
        letter = B;
        divisor = Bf;
    } else if (length >= 13 && length <= 15) {
        letter = T;
        divisor = Tf;
    } else if (length >= 16 && length <= 18) {
        letter = Q;
        divisor = Qf;
    } else if (length >= 19 && length <= 21) {
        letter = P;
        divisor = Pf;
    } else {
        // Only texts of up to three characters get here, as an int64 takes at most 20 characters
        // with its sign.
        return text;
    }
    float quotient = static_cast<float>(number) / divisor;
    // 12345 has length 5, and 5 % 3 = 2 picks one decimal: "12.3K". The letter is chosen before
    // rounding, so 999999 becomes "1000K" and not "1.00M".
    return fmt::format("{0}{1}", FixedPoint(quotient, Fn[length % 3]), letter);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum overflows only when both operands have the same sign, so the sign of b tells which
        // end was passed.
        return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return sum;
}

// at must be below text.size(); the lead byte is read unchecked.
size_t Utf8Length(std::string_view text, size_t at) {
    const auto lead = static_cast<uint8_t>(text[at]);
    size_t length = 0;
    uint32_t low = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        // low is the smallest code that needs this many bytes. C0 80 decodes to 0, below 0x80, and
        // is refused as overlong.
        low = 0x80;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        low = 0x800;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        low = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end of a cut sequence.
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each following byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        code = code << 6 | (next & 0x3F);
    }
    if (code < low || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

std::string Printable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<uint8_t>(text[i]);
        const size_t length = Utf8Length(text, i);
        // Only one byte is consumed here, so reading resumes right behind a bad one: C3 41 becomes
        // "\xC3A".
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            out += fmt::format("\\x{:02X}", byte);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace GameHelper
