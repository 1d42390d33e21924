/*
 * Checks the bracket-depth limit on JSON text, first through the counter alone and then through
 * the parser, which has to turn over-deep or broken text into a discarded value.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/BoundedJson.h"

namespace {

TEST(BoundedJsonTest, CountsTheNestingOfArraysAndObjectsOutsideStrings) {
    // Exactly at the limit by itself, so a single bracket in front of it has to tip the answer to
    // false.
    const std::string limit(GameHelper::MAX_JSON_DEPTH, '[');
    const struct {
        std::string text;
        bool within;
    } cases[] = {
        {R"({"a":[1,{"b":[]}]})", true},
        {limit + std::string(GameHelper::MAX_JSON_DEPTH, ']'), true},
        {"[" + limit + std::string(GameHelper::MAX_JSON_DEPTH + 1, ']'), false},
        // Brackets in strings, escaped quotes included, are text.
        {R"({"a":"[[[[\"[[[[","b":1})", true},
        {"{\"" + std::string(1000, '[') + "\":1}", true},
        // Closings past the opens do not earn depth back.
        {std::string(10, ']') + "[" + limit, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameHelper::NestsWithin(c.text), c.within) << c.text.substr(0, 80);
    }
}

TEST(BoundedJsonTest, ADocumentTooDeepIsDiscardedBeforeItIsParsed) {
    constexpr size_t DEPTH = 200'000;
    // Every bracket is matched and the text is valid JSON, so depth alone can be the reason it is
    // discarded.
    const std::string deep =
        R"({"z":)" + std::string(DEPTH, '[') + std::string(DEPTH, ']') + R"(,"Level":5})";
    EXPECT_TRUE(GameHelper::ParseBoundedJson(deep).is_discarded());
    EXPECT_TRUE(GameHelper::ParseBoundedJson("{\"a\":").is_discarded());
    EXPECT_EQ(GameHelper::ParseBoundedJson(R"({"Level":5})")["Level"], 5);
}

}  // namespace
