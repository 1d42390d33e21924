/*
 * Checks LineBreak::Wrap against a table of texts, comparing the whole result, line ends included,
 * with the expected string. TenPerCharacter is passed in as the measure, so the expected breaks
 * follow from character counts and depend on no font.
 */
#include "platform/LineBreak.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Every character 10 pixels wide, whatever its script.
int32_t TenPerCharacter(std::string_view line) {
    int32_t characters = 0;
    for (char byte : line) {
        // UTF-8 continuation bytes have 10 as their top two bits, so only the byte that starts a
        // character counts: あ takes three bytes but adds 1.
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return characters * 10;
}

struct WrapCase {
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    const char* text;
    // In pixels, inclusive: "Claim 5 gems" measures 12 * 10 = 120 and stays whole at 120.
    int32_t width;
    const char* lines;
};

class LineBreakTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(LineBreakTest, BreaksWhereTheTextMayBreak) {
    EXPECT_EQ(LineBreak::Wrap(GetParam().text, GetParam().width, TenPerCharacter), GetParam().lines);
}

// In FullStopNeverStartsALine, 50 pixels hold 宝石を得る, which would leave 。 to start the next line,
// so る moves down with it.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakTest,
    ::testing::Values(
        WrapCase{"FitsAsItStands", "Claim 5 gems", 120, "Claim 5 gems"},
        WrapCase{"LatinAtTheLastSpaceThatFits", "Claim the reward now", 120, "Claim the\nreward now"},
        WrapCase{"SpacesAtTheBreakAreDropped", "one   two", 40, "one\ntwo"},
        WrapCase{"AWordLongerThanTheLineBreaksWhereItEnds", "abcdefgh ij", 50, "abcde\nfgh\nij"},
        WrapCase{"OwnLineEndsStay", "ab\ncd ef", 40, "ab\ncd\nef"},
        WrapCase{"KanaAnywhere", "あいうえおか", 30, "あいう\nえおか"},
        // The comma takes the character before it down instead of starting the line.
        WrapCase{"CommaNeverStartsALine", "あいう、えお", 30, "あい\nう、え\nお"},
        WrapCase{"FullStopNeverStartsALine", "宝石を得る。次へ", 50, "宝石を得\nる。次へ"},
        WrapCase{"SmallKanaAndLongMarkStayWithTheirSyllable", "ボールッー", 30, "ボー\nルッー"},
        WrapCase{"ClosingBracketNeverStartsALine", "スピード（1×2）", 80, "スピード\n（1×2）"},
        WrapCase{"OpeningBracketNeverEndsALine", "あいう「えお」", 40, "あいう\n「えお」"},
        // Digits and Latin letters inside a Japanese line keep together; the kana beside them break.
        WrapCase{"NumberInsideKanaStaysWhole", "宝石12345個", 60, "宝石\n12345個"},
        WrapCase{"ACharacterWiderThanTheLineStandsAlone", "あい", 5, "あ\nい"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
