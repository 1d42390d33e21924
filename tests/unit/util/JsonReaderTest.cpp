/*
 * Checks that typed reads from a JSON document return the value when its type and range fit, and
 * otherwise throw a runtime_error whose text gives the document's name, the path to the member and
 * the reason. Messages are compared in full, so any change of wording in the reader has to be made
 * here too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "util/JsonReader.h"

namespace {

// The ordered type keeps members as written, which is why "count" is the first name. "big" is 2^64
// - 1, which fits only an unsigned 64-bit integer.
const nlohmann::ordered_json DOCUMENT = nlohmann::ordered_json::parse(
    R"({"count": 3, "share": 0.5, "name": "run", "on": true, "rows": [1, -2], "big": 18446744073709551615})");

TEST(JsonReaderTest, ReadsMembersOfTheTypeAndRangeAsked) {
    const JsonReader root(DOCUMENT, "run.json");
    // Bounds are inclusive: a count of 3 passes here, and 0..2 refuses it in the next test.
    EXPECT_EQ(root["count"].Int64(0, 10), 3);
    EXPECT_EQ(root["count"].Int32(), 3);
    EXPECT_EQ(root["share"].Number(0.0, 1.0), 0.5);
    EXPECT_EQ(root["name"].Text(), "run");
    EXPECT_TRUE(root["on"].Boolean());
    EXPECT_EQ(root["rows"].Size(), 2u);
    EXPECT_EQ(root["rows"][1].Int64(-5, 5), -2);
    EXPECT_EQ(root.Names().front(), "count");
}

TEST(JsonReaderTest, ABadMemberIsRefusedNamingTheDocumentAndWhereItSits) {
    const JsonReader root(DOCUMENT, "run.json");
    // Each read is wrapped in a function so that it throws inside the loop's try block, not while
    // the table is built.
    const struct {
        std::function<void()> read;
        std::string message;
    } cases[] = {
        {[&] { root["missing"].Int64(0, 1); }, "run.json: missing: missing"},
        {[&] { root["count"].Int64(0, 2); }, "run.json: count: not an integer in 0..2"},
        {[&] { root["share"].Int64(0, 2); }, "run.json: share: not an integer in 0..2"},
        {[&] { root["name"].Number(0, 2); }, "run.json: name: not a number in 0..2"},
        {[&] { root["count"].Text(); }, "run.json: count: not a text"},
        {[&] { root["count"].Boolean(); }, "run.json: count: not true or false"},
        {[&] { root["rows"][2].Int64(0, 1); }, "run.json: rows: has no element 2"},
        {[&] { root["rows"][1].Int64(0, 1); }, "run.json: rows[1]: not an integer in 0..1"},
        {[&] { root["big"].Int32(); }, "run.json: big: not an integer in 0..2147483647"},
        {[&] { root["rows"]["x"]; }, "run.json: rows: not an object"},
        {[&] { root["name"].Size(); }, "run.json: name: not an array"},
        // Past the signed range: refused, not wrapped.
        {[&] { root["big"].Int64(0, INT64_MAX); }, "run.json: big: not an integer in 0..9223372036854775807"},
        {[] { JsonReader(DOCUMENT, "run.json", "player")["on"].Text(); }, "run.json: player.on: not a text"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace

TEST(JsonReaderTest, NamesAndValuesFromTheFileAreEscapedInTheMessage) {
    // Parsing turns the escapes into a real newline and escape character in the member's name.
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse("{\"a\\nb\\u001b\": \"x\"}");
    const JsonReader root(document, "run.json");
    try {
        root[root.Names().front()].Int32();
        FAIL() << "a text passed for an integer";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "run.json: a\\x0Ab\\x1B: not an integer in 0..2147483647");
    }
    try {
        // The reason passed to Fail carries raw text from the document, and its newline has to
        // come out as \x0A just like the one in the name.
        root[root.Names().front()].Fail("'" + root[root.Names().front()].Text() + "\n' is not a kind");
        FAIL() << "no failure thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "run.json: a\\x0Ab\\x1B: 'x\\x0A' is not a kind");
    }
}
