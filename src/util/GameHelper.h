#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GameHelper {

/// How ShortNumber writes large numbers: the short form with a magnitude letter, or scientific.
enum class NumberNotation { Short, Scientific };

/// The notation of every later ShortNumber (the player's option; Short until set), kept in the
/// game session, whose source defines these two.
NumberNotation Notation();
void Notation(NumberNotation notation);

/// A number for the screen: three or four significant digits and a magnitude letter
/// (1234 → "1.23K", 12345 → "12.3K", 123456 → "123K"); up to three characters stay as they are.
/// In the scientific notation it is ScientificNumber instead.
std::string ShortNumber(int64_t number);
/// Three significant digits and the power of ten (12345678 → "1.23e7", halves rounded away
/// from zero); numbers of up to three digits stay as they are.
std::string ScientificNumber(int64_t number);

/// a + b held at the int64 range: a balance near the top stays there instead of wrapping.
int64_t SaturatingAdd(int64_t a, int64_t b);

/// Bytes of the well-formed UTF-8 character that starts at text[at]; 0 when none starts there
/// (a stray byte, a cut sequence, an overlong form, a surrogate half or a code past U+10FFFF).
size_t Utf8Length(std::string_view text, size_t at);

/// text for a message: control bytes and bytes outside well-formed UTF-8 written as \xNN, so a
/// stray byte can neither cut the message short nor garble the terminal.
std::string Printable(std::string_view text);

/// A shuffled copy of list in which every element leaves its place (one cycle through all
/// positions); draws count - 1 numbers from rand, or one for two elements. rand is the game's
/// generator (World::Random()) or anything with its Range(min, max), max excluded.
template <class T, class Random>
std::vector<T> ConfuseList(const std::vector<T>& list, Random& rand) {
    std::vector<T> copy = list;
    auto count = static_cast<int32_t>(copy.size());
    if (count > 2) {
        for (int32_t k = 0; k < count - 1; ++k) {
            int32_t j = rand.Range(k + 1, count);
            std::swap(copy[k], copy[j]);
        }
    } else if (count == 2) {
        if (rand.Range(0, 2) >= 1) {
            std::swap(copy[0], copy[1]);
        }
    }
    return copy;
}

}  // namespace GameHelper
