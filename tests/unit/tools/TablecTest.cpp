/*
 * Runs the tablec tool as a separate process and checks both of its commands: build, which packs
 * JSON table sources into one file, and dump, which prints a packed file as JSON. A test writes
 * sources into its own folder, builds them and dumps the result, or hands dump a damaged file.
 * Standard output and standard error are captured apart, since dump can print what it read and
 * still report a fault with exit code 1. The data tables of the game go through the full round
 * trip, and the remaining tests use small sheets or patched bytes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PackedSources.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The outcome of one run. The code stays -1 if the process did not end normally, which no real
// exit code can equal.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Gives an empty string for a file that cannot be opened, so a missing output reads like an empty
// one.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// Runs the table compiler as the build does.
class TablecTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The name of a parameterised test contains a slash, as in
        // BuildNamesTheFileAndTheRow/BadJson, so this path can be two folders deep.
        // create_directories makes the missing parents too.
        _dir = fs::path(::testing::TempDir()) / (std::string("tablec_") + info->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "src");
    }
    void TearDown() override { fs::remove_all(_dir); }

    // The two streams go to files beside the src folder, not inside it, so build never takes them
    // for sources. A second run in the same test overwrites them, which is why their text is
    // copied into the result.
    ToolRun Tablec(const std::string& arguments) {
        const fs::path tool = fs::path(BRICKSTORM_BINARY_DIR) / "tools" / "tablec";
        const std::string command = "\"" + tool.string() + "\" " + arguments + " >\"" +
                                    (_dir / "out").string() + "\" 2>\"" + (_dir / "err").string() + "\"";
        int status = std::system(command.c_str());
        ToolRun run;
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadFile(_dir / "out");
        run.err = ReadFile(_dir / "err");
        return run;
    }

    ToolRun Build() {
        return Tablec("build \"" + (_dir / "src").string() + "\" \"" + Packed().string() + "\"");
    }
    ToolRun Dump(const fs::path& file) { return Tablec("dump \"" + file.string() + "\""); }
    fs::path Packed() const { return _dir / "AllTables.bytes"; }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool starts.
    void Source(const std::string& name, const std::string& text) {
        std::ofstream(_dir / "src" / name) << text;
    }

    fs::path _dir;
};

TEST_F(TablecTest, GameSourcesSurviveBuildAndDump) {
    const fs::path sources = fs::path(BRICKSTORM_SOURCE_DIR) / "data" / "tables";
    ToolRun build = Tablec("build \"" + sources.string() + "\" \"" + Packed().string() + "\"");
    ASSERT_EQ(build.code, 0) << build.err;
    ToolRun dump = Dump(Packed());
    ASSERT_EQ(dump.code, 0) << dump.err;
    const json dumped = json::parse(dump.out);
    EXPECT_FALSE(dumped.contains("error")) << dumped.value("error", "");

    size_t sheets = 0;
    for (const auto& item : fs::directory_iterator(sources)) {
        const json source = json::parse(ReadFile(item.path()));
        const std::string sheet = source["sheet"];
        SCOPED_TRACE(item.path().filename().string());
        ++sheets;
        // Text rows have a Key in place of an Entry, so they are looked up by that key, and their
        // four languages come as an array in a fixed order.
        if (sheet == "LocalizationTableData") {
            for (const json& row : source["rows"]) {
                EXPECT_EQ(
                    dumped["texts"][row["Key"].get<std::string>()],
                    json::array({row["English"], row["Japanese"], row["Simplified"], row["Traditional"]}));
            }
            EXPECT_EQ(dumped["texts"].size(), source["rows"].size());
            // The text rows also stand as a sheet, with their stored values.
            const json& rows = dumped["sheets"][sheet]["rows"];
            ASSERT_EQ(rows.size(), source["rows"].size());
            // With no Entry to go by, text rows are numbered from 1 in the dump, so "1" is the
            // source row at index 0.
            EXPECT_EQ(rows["1"]["Key"], source["rows"][0]["Key"]);
            EXPECT_EQ(rows["1"]["Japanese"], source["rows"][0]["Japanese"]);
            continue;
        }
        const json& rows = dumped["sheets"][sheet]["rows"];
        EXPECT_EQ(dumped["sheets"][sheet]["grouped"], false);
        ASSERT_EQ(rows.size(), source["rows"].size());
        for (const json& row : source["rows"]) {
            // JSON object keys are strings, so the numeric Entry has to be turned into text for
            // the lookup.
            const json& out = rows[std::to_string(row["Entry"].get<int>())];
            // Equal sizes, together with the comparison of each source property below, leave no
            // room for an extra property in the dump.
            EXPECT_EQ(out.size(), row.size()) << row["Entry"];
            for (const auto& [property, value] : row.items()) {
                // The source number is parsed as a double but stored as a float, so it is compared
                // twice. As floats the values must agree. As doubles they agree only if the dump
                // prints few enough digits: 1.1 must come back as 1.1, not as 1.10000002384.
                if (value.is_number_float()) {
                    EXPECT_EQ(out[property].get<float>(), value.get<float>()) << property;
                    EXPECT_EQ(out[property], value) << property << " is printed in its shortest form";
                } else {
                    EXPECT_EQ(out[property], value) << row["Entry"] << " " << property;
                }
            }
        }
    }
    EXPECT_EQ(sheets, 6u);
    // The loop above starts from the source files and would not notice a sheet that only the dump
    // has.
    EXPECT_EQ(dumped["sheets"].size(), 6u);
}

TEST_F(TablecTest, DumpListsPropertiesInFileOrderAndGroupsGroupedSheets) {
    // The first row lists its properties out of order to show that the dump does not follow the
    // source. In a grouped sheet a row with Entry 0 joins the group opened before it, so the
    // entries 3, 0, 9 make group 3 with two rows and group 9 with one.
    Source("a.json", R"({"sheet": "EvolutionTableData", "grouped": true, "rows": [
        {"Description": "sk_d", "Name": "A", "Param1": 0, "Param0": 5, "Cost": 1, "Need": 0, "Row": 0, "Column": 0, "Entry": 3},
        {"Entry": 0, "Column": 1, "Row": 0, "Need": 0, "Cost": 1, "Param0": 0, "Param1": 0, "Name": "B", "Description": "sk_d"},
        {"Entry": 9, "Column": 2, "Row": 0, "Need": 0, "Cost": 1, "Param0": 0, "Param1": 0, "Name": "C", "Description": "sk_d"}]})");
    Source("b.json", R"({"sheet": "LocalizationTableData", "rows": [
        {"Key": "sk_d", "English": "e", "Japanese": "j", "Simplified": "s", "Traditional": "t"}]})");
    // The build accepts a set of sheets that dump goes on to refuse, so the two exit codes differ
    // on purpose.
    ASSERT_EQ(Build().code, 0);
    ToolRun dump = Dump(Packed());
    // Two sheets are not a game the game would start: shown, and refused.
    EXPECT_EQ(dump.code, 1);
    EXPECT_NE(dump.err.find(Packed().string() + ": LocalizationTableData: text key"), std::string::npos)
        << dump.err;

    // The plain json type sorts its keys, which would hide the order checked below; ordered_json
    // keeps the order of the text.
    const nlohmann::ordered_json dumped = nlohmann::ordered_json::parse(dump.out);
    const auto& sheet = dumped["sheets"]["EvolutionTableData"];
    EXPECT_EQ(sheet["grouped"], true);
    ASSERT_EQ(sheet["groups"].size(), 2u);
    ASSERT_EQ(sheet["groups"]["3"].size(), 2u);
    EXPECT_EQ(sheet["groups"]["3"][1]["Name"], "B");
    EXPECT_EQ(sheet["groups"]["9"][0]["Name"], "C");
    std::string order;
    for (const auto& [property, value] : sheet["groups"]["3"][0].items()) {
        order += property + " ";
    }
    EXPECT_EQ(order, "Entry Column Row Need Cost Param0 Param1 Name Description ");
    EXPECT_EQ(dumped["texts"]["sk_d"], json::array({"e", "j", "s", "t"}));
}

// One broken source: the text to build and a part of the message it must cause. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct SourceFault {
    const char* name;
    const char* text;
    const char* message;
};

// Takes WithParamInterface and not TestWithParam, because TablecTest already derives from Test and
// a second Test base would make the class ambiguous.
class TablecFaultTest : public TablecTest, public ::testing::WithParamInterface<SourceFault> {};

TEST_P(TablecFaultTest, BuildNamesTheFileAndTheRow) {
    // A valid sheet stands beside the broken one, so the message has to pick out the right file
    // and one fault has to stop the whole build.
    Source("Ok.json", R"({"sheet": "BallTableData", "rows": []})");
    Source("Zz.json", GetParam().text);
    ToolRun build = Build();
    EXPECT_EQ(build.code, 1);
    EXPECT_NE(build.err.find("Zz.json"), std::string::npos) << build.err;
    EXPECT_NE(build.err.find(GetParam().message), std::string::npos) << build.err;
    // No packed file may be left after a failure, or a later step could take it for a good one.
    EXPECT_FALSE(fs::exists(Packed()));
}

// A boss row with everything but "Wind". The caller supplies that through EXTRA, and so can leave
// it out, give it a wrong type or add an unknown property after it. The pieces are neighbouring
// string literals, which the compiler joins into one.
#define BOSS(ENTRY, EXTRA)                                                                                           \
    R"({"Entry": )" #ENTRY R"(, "Icon": "Boss01", "Name": "sk_b", "Cost": 10, "Health": 100, "Lives": 1, )"          \
    R"("Balls": [100, 100, 100, 100, 100, 100], "Mirror": 0, "Cure": 0, "Limit": 0, "Freeze": 0, "Shield": 0)" EXTRA \
    "}"

/// A ball sheet of one row with the given CreateCostMul and Color.
#define BALL_SHEET(CREATE_COST_MUL, COLOR)                                                                   \
    R"({"sheet": "BallTableData", "rows": [{"Entry": 1001, "Icon": "Ball1001", "Anim": "Normal", )"          \
    R"("CreateCost": 1, "CreateCostMul": )" CREATE_COST_MUL R"(, "Speed": 6, "Power": 1, "PowerAdd": 1, )"   \
    R"("PowerCost": 1, "PowerCostMul": 1.1, "Prime": 1, "PrimeAdd": 1, "PrimeCost": 1, "PrimeCostMul": 2, )" \
    R"("PrimeMaxLevel": 5, "PrimeSpeed": false, "PrimeName": "p", "Name": "n", "Description": "d", )"        \
    R"("Color": )" COLOR "}]}"

// Row numbers in these messages count from 1. The range cases sit just outside their limits:
// 2147483648 is one more than an int32 holds and 256 one more than a byte, while 1e39 is past the
// largest float of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Faults, TablecFaultTest,
    ::testing::Values(
        SourceFault{"MissingProperty",
                    R"({"sheet": "BossTableData", "rows": [)" BOSS(1, R"(, "Wind": 0)") "," BOSS(2, "") "]}",
                    "row 2 (entry 2): \"Wind\" is missing"},
        SourceFault{"UnknownProperty",
                    R"({"sheet": "BossTableData", "rows": [)" BOSS(1, R"(, "Wind": 0, "Winds": 1)") "]}",
                    "row 1 (entry 1): \"Winds\" is not a property"},
        SourceFault{"WrongType",
                    R"({"sheet": "BossTableData", "rows": [)" BOSS(1, R"(, "Wind": "strong")") "]}",
                    "\"Wind\" must be an integer"},
        SourceFault{"BeyondInt32",
                    R"({"sheet": "BossTableData", "rows": [)" BOSS(1, R"(, "Wind": 2147483648)") "]}",
                    "\"Wind\" does not fit in 32 bits"},
        SourceFault{"RepeatedEntry",
                    R"({"sheet": "BossTableData", "rows": [)" BOSS(7, R"(, "Wind": 0)") "," BOSS(
                        7, R"(, "Wind": 0)") "]}",
                    "row 2 (entry 7): entry 7 is repeated"},
        SourceFault{"RepeatedTextKey", R"({"sheet": "LocalizationTableData", "rows": [
            {"Key": "sk_a", "English": "a", "Japanese": "a", "Simplified": "a", "Traditional": "a"},
            {"Key": "sk_a", "English": "b", "Japanese": "b", "Simplified": "b", "Traditional": "b"}]})",
                    "row 2 (key \"sk_a\"): text key \"sk_a\" is repeated"},
        SourceFault{"ColorOutOfByteRange", BALL_SHEET("1.5", "[255, 256, 0, 255]"), "\"Color\" holds 256"},
        SourceFault{"FloatPastItsRange", BALL_SHEET("1e39", "[255, 255, 0, 255]"),
                    "\"CreateCostMul\" is 1e+39, past what a float holds"},
        SourceFault{"UnknownSheet", R"({"sheet": "MonsterTableData", "rows": []})",
                    "\"MonsterTableData\" is not a row type"},
        SourceFault{"BadJson", R"({"sheet": "BossTableData", "rows": [)", "parse error"}),
    [](const ::testing::TestParamInfo<SourceFault>& info) { return info.param.name; });

#undef BALL_SHEET
#undef BOSS

TEST_F(TablecTest, DumpOfACutFileTellsWhyAndKeepsWhatWasRead) {
    Source("a.json", R"({"sheet": "LocalizationTableData", "rows": [
        {"Key": "sk_a", "English": "a", "Japanese": "j", "Simplified": "s", "Traditional": "t"}]})");
    Source("b.json", R"({"sheet": "EvolutionTableData", "rows": [
        {"Entry": 1, "Column": 0, "Row": 0, "Need": 0, "Cost": 1, "Param0": 0, "Param1": 0, "Name": "A", "Description": "sk_a"},
        {"Entry": 2, "Column": 0, "Row": 1, "Need": 1, "Cost": 1, "Param0": 0, "Param1": 0, "Name": "B", "Description": "sk_a"}]})");
    ASSERT_EQ(Build().code, 0);
    std::string bytes = ReadFile(Packed());
    const fs::path cut = _dir / "Cut.bytes";
    // Losing the last 3 bytes cuts into the last row of the last sheet, so the text sheet and the
    // first evolution row are still complete.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() - 3);

    ToolRun dump = Dump(cut);
    EXPECT_EQ(dump.code, 1);
    // Here rows count from 0, so row 1 is the second one, and the single row kept further down is
    // row 0.
    EXPECT_NE(dump.err.find("Cut.bytes: EvolutionTableData row 1"), std::string::npos) << dump.err;
    const json dumped = json::parse(dump.out);
    EXPECT_NE(dumped.value("error", "").find("EvolutionTableData row 1"), std::string::npos) << dump.out;
    EXPECT_EQ(dumped["sheets"]["EvolutionTableData"]["rows"].size(), 1u);
    EXPECT_EQ(dumped["texts"]["sk_a"], json::array({"a", "j", "s", "t"}));
}

TEST_F(TablecTest, DumpOfWhatIsNoTableFileFailsWithOneLine) {
    fs::create_directories(_dir / "Folder.bytes");
    // Nothing.bytes is never created, while the folder exists under a name that looks like a table
    // file; the two must give different reasons.
    for (const auto& [name, reason] : {std::pair{"Nothing.bytes", "cannot be read"},
                                       std::pair{"Folder.bytes", "is a folder, not a table file"}}) {
        ToolRun dump = Dump(_dir / name);
        EXPECT_EQ(dump.code, 1) << name;
        // Compared whole, so an additional line or a stray prefix would fail.
        EXPECT_EQ(dump.err, (_dir / name).string() + ": " + reason + "\n");
        EXPECT_TRUE(dump.out.empty());
    }
}

/// The game's tables with the first occurrence of text in the packed bytes changed by change.
std::string PatchedGameTables(const std::string& text, const std::function<void(std::string&)>& change) {
    // The edit callback does nothing, so these are the unchanged tables.
    std::vector<uint8_t> packed = PackSources([](TableSources&) {});
    std::string bytes(packed.begin(), packed.end());
    const size_t at = bytes.find(text);
    // An ASSERT cannot be used in a function that returns a value. If the text is absent, replace
    // below throws for a position past the end, so the test still stops.
    EXPECT_NE(at, std::string::npos) << text;
    std::string patched = text;
    // The callers overwrite a single byte and keep the length, so the bytes after the text stay
    // where they were.
    change(patched);
    return bytes.replace(at, text.size(), patched);
}

TEST_F(TablecTest, DumpRefusesWhatTheGameRefuses) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* line;
    };
    // In "Level {0}" the brace opens at byte 6 and closes at byte 8. Changing byte 1 breaks the
    // encoding, and a space at byte 8 leaves the slot open, which is reported where it began.
    const Case cases[] = {
        // A stray byte inside a text (the dump used to abort while printing it).
        {"NotUtf8", PatchedGameTables("Level {0}", [](std::string& t) { t[1] = '\xff'; }),
         "column English: not valid UTF-8 at byte 1"},
        {"TextWithABadSlot", PatchedGameTables("Level {0}", [](std::string& t) { t[8] = ' '; }),
         "text \"sk_level_n\" (English): the slot at byte 6 is not closed"},
        {"Empty", "", "LocalizationTableData: the sheet is missing or empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = _dir / (std::string(c.name) + ".bytes");
        // Binary mode matters here: newline translation on some platforms would alter the packed
        // bytes.
        std::ofstream(file, std::ios::binary) << c.bytes;
        ToolRun dump = Dump(file);
        EXPECT_EQ(dump.code, 1);
        EXPECT_NE(dump.err.find(c.line), std::string::npos) << dump.err;
        // Still shown, so the designer sees what the file holds.
        EXPECT_TRUE(json::accept(dump.out)) << dump.out;
    }
}

}  // namespace
