// Seeded sim runs from fixed saves and scripts, their summaries compared with the recorded ones:
// what a player sees must not move when the code under it is restructured. When a change is meant
// to alter results (tuned tables, new rules), scripts/golden-record writes the summaries again.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BuiltTables.h"
#include "ParamNames.h"
#include "core/BossTableData.h"
#include "core/TableDataManager.h"
#include "core/TableDataSheet.h"

namespace fs = std::filesystem;

namespace {

/// A fact the summary must show, so a case proves its feature ran: the value at Pointer compared
/// with Value by Op ('>', '<' or '='), or, for Op 'h', below the health of one life of the boss
/// whose entry Value is, as the built tables have it; a null or missing value reads 0.
struct Proof {
    const char* Pointer;
    char Op;
    int64_t Value;
};

/// One run: the folder under tests/golden/ holding its save (profile.json, `save export` form;
/// none means a first launch) and its script (script.txt, optional), and how long it plays.
struct GoldenCase {
    const char* Name;
    const char* Physics;
    double Seconds;
    int32_t Seed;
    std::vector<Proof> Proofs;
};

const std::vector<Proof> EVERY_KIND_DAMAGES = {
    {"/counters/16", '>', 0}, {"/counters/17", '>', 0}, {"/counters/18", '>', 0}, {"/counters/19", '>', 0},
    {"/counters/20", '>', 0}, {"/counters/21", '>', 0}, {"/level", '>', 8}};

const std::vector<GoldenCase> CASES = {
    // Taps on the first bricks open the first kind; two are bought and break bricks.
    {"fresh-start", "field", 20, 7, {{"/balls", '=', 2}, {"/counters/10", '>', 4}, {"/counters/16", '>', 0}}},
    {"fresh-start", "box2d", 20, 7, {{"/balls", '=', 2}, {"/counters/10", '>', 4}, {"/counters/16", '>', 0}}},
    // Three balls of each of the six kinds: every kind's damage counter grows, levels are cleared.
    {"every-ball-kind", "field", 20, 11, EVERY_KIND_DAMAGES},
    {"every-ball-kind", "box2d", 20, 11, EVERY_KIND_DAMAGES},
    // Divide balls of high prime fill the field with shards.
    {"shards", "field", 15, 3, {{"/shards", '>', 20}, {"/counters/19", '>', 0}}},
    // No balls: every brick broken is the work of the taps and the four lasers.
    {"taps-and-lasers",
     "field",
     20,
     5,
     {{"/balls", '=', 0}, {"/lasers", '=', 4}, {"/counters/10", '>', 100}}},
    // A reborn at level 45 pays two gems and starts again from level 1.
    {"reborn", "field", 10, 9, {{"/counters/15", '=', 1}, {"/gems", '=', 7}, {"/level", '=', 1}}},
    {"gold-bricks", "field", 30, 13, {{"/gold", '>', 0}, {"/counters/11", '>', 0}}},
    // Level 20 holds the single gems brick.
    {"gems-brick", "field", 20, 17, {{"/counters/12", '=', 1}, {"/level", '>', 20}}},
    // Each boss summoned at second 1 and hurt; it lives long enough for its abilities to fire
    // (cure and freeze every 10 s, wind 15 s, shield 30 s; mirror holds off the two lasers).
    {"boss-cure", "field", 35, 21, {{"/boss/entry", '=', 1002}, {"/boss/health", 'h', 1002}}},
    {"boss-mirror",
     "field",
     35,
     22,
     {{"/boss/entry", '=', 1003}, {"/boss/health", 'h', 1003}, {"/lasers", '=', 2}}},
    {"boss-freeze", "field", 35, 23, {{"/boss/entry", '=', 1004}, {"/boss/health", 'h', 1004}}},
    {"boss-freeze", "box2d", 35, 23, {{"/boss/entry", '=', 1004}, {"/boss/health", 'h', 1004}}},
    {"boss-shield", "field", 35, 24, {{"/boss/entry", '=', 1005}, {"/boss/health", 'h', 1005}}},
    {"boss-wind", "field", 35, 25, {{"/boss/entry", '=', 1006}, {"/boss/health", 'h', 1006}}},
    // The limit runs out at 180 s: the boss leaves unbeaten and the level comes back.
    {"boss-limit", "field", 185, 26, {{"/boss", '=', 0}, {"/boss_index", '=', 6}, {"/bricks", '>', 0}}},
};

/// The health of one life of that boss in the built tables; 0 when it has no row.
int64_t BossHealth(int32_t entry) {
    if (TableDataManager::GetRows<BossTableData>(TableDataSheet::Boss).empty()) {
        ParseBuiltTables();
    }
    const BossTableData* row = TableDataManager::GetRow<BossTableData>(TableDataSheet::Boss, entry);
    return row != nullptr ? row->Health() : 0;
}

// Real time the run took: it depends on the machine, not on the game.
const std::array<const char*, 1> UNCOMPARED = {"wall_seconds"};

const fs::path CORPUS = fs::path(BRICKSTORM_SOURCE_DIR) / "tests" / "golden";
const std::string GAME = std::string(BRICKSTORM_BINARY_DIR) + "/brickstorm";

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

/// Runs a shell command; its standard output, and its exit code in status.
std::string RunCommand(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        output += buffer.data();
    }
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

std::string CaseName(const GoldenCase& golden) {
    return std::string(golden.Name) + " (" + golden.Physics + ")";
}

void PrintTo(const GoldenCase& golden, std::ostream* out) {
    *out << CaseName(golden);
}

fs::path ExpectedFile(const GoldenCase& golden) {
    return CORPUS / golden.Name / (std::string(golden.Physics) + ".json");
}

/// Every leaf of a summary by its JSON pointer, so a difference names its field.
void Flatten(const nlohmann::json& value, const std::string& pointer,
             std::map<std::string, nlohmann::json>& leaves) {
    if (value.is_object() && !value.empty()) {
        for (const auto& [key, member] : value.items()) {
            Flatten(member, pointer + "/" + key, leaves);
        }
    } else {
        leaves[pointer] = value;
    }
}

class GoldenCorpusTest : public ::testing::TestWithParam<GoldenCase> {
  protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() /
               ("brickstorm-golden-" + std::to_string(::getpid()) + "-" + ParamName(CaseName(GetParam())));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    /// One seeded run from the case's fixture into a save of its own; the summary without the
    /// fields that are not compared.
    nlohmann::json Simulate(const std::string& run) {
        const GoldenCase& golden = GetParam();
        const fs::path folder = CORPUS / golden.Name;
        const fs::path save = _dir / run / "save.db";
        fs::create_directories(save.parent_path());
        int status = 0;
        if (fs::exists(folder / "profile.json")) {
            // An import goes into a save that exists; the first start makes it.
            RunCommand(GAME + " boot --save " + Quoted(save) + " >/dev/null 2>&1", status);
            EXPECT_EQ(status, 0) << CaseName(golden) << ": its save was not made";
            RunCommand(GAME + " save import " + Quoted(folder / "profile.json") + " --save " + Quoted(save) +
                           " 2>&1",
                       status);
            EXPECT_EQ(status, 0) << CaseName(golden) << ": its profile.json was not imported";
        }
        std::ostringstream command;
        command << GAME << " sim --seconds " << golden.Seconds << " --seed " << golden.Seed << " --physics "
                << golden.Physics << " --save " << Quoted(save);
        if (fs::exists(folder / "script.txt")) {
            command << " --script " << Quoted(folder / "script.txt");
        }
        const std::string output = RunCommand(command.str() + " 2>/dev/null", status);
        EXPECT_EQ(status, 0) << CaseName(golden) << ": sim failed";
        nlohmann::json summary = nlohmann::json::parse(output, nullptr, false);
        EXPECT_TRUE(summary.is_object()) << CaseName(golden) << ": sim printed no summary: " << output;
        for (const char* field : UNCOMPARED) {
            summary.erase(field);
        }
        return summary;
    }

    fs::path _dir;
};

TEST_P(GoldenCorpusTest, SummaryMatchesTheRecordedOne) {
    const GoldenCase& golden = GetParam();
    const nlohmann::json summary = Simulate("first");
    ASSERT_TRUE(summary.is_object());
    // A second run from the same start must agree, or the recorded summary would be luck.
    ASSERT_EQ(summary, Simulate("second"))
        << CaseName(golden) << " differs between two runs of the same seed";

    for (const Proof& proof : golden.Proofs) {
        const nlohmann::json::json_pointer pointer(proof.Pointer);
        const nlohmann::json& found = summary.contains(pointer) ? summary[pointer] : nlohmann::json();
        const int64_t value = found.is_number() ? found.get<int64_t>() : 0;
        const bool holds = proof.Op == '>'   ? value > proof.Value
                           : proof.Op == '<' ? value < proof.Value
                           : proof.Op == 'h' ? value < BossHealth(static_cast<int32_t>(proof.Value))
                                             : value == proof.Value;
        EXPECT_TRUE(holds) << CaseName(golden) << ": " << proof.Pointer << " is " << found.dump()
                           << ", expected " << proof.Op << " " << proof.Value
                           << "; the case no longer shows its feature";
    }

    const fs::path expectedFile = ExpectedFile(golden);
    if (std::getenv("BRICKSTORM_GOLDEN_RECORD") != nullptr) {
        std::ofstream(expectedFile) << summary.dump(2) << '\n';
        return;
    }
    std::ifstream in(expectedFile);
    ASSERT_TRUE(in) << CaseName(golden) << ": no recorded summary at " << expectedFile
                    << "; record it with scripts/golden-record";
    const nlohmann::json expected = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, nlohmann::json> got;
    std::map<std::string, nlohmann::json> want;
    Flatten(summary, "", got);
    Flatten(expected, "", want);
    for (const auto& [pointer, value] : want) {
        auto it = got.find(pointer);
        EXPECT_TRUE(it != got.end() && it->second == value)
            << CaseName(golden) << ": " << pointer << " is "
            << (it == got.end() ? "missing" : it->second.dump()) << ", recorded " << value.dump()
            << "; if the change is meant to alter results, run scripts/golden-record";
    }
    for (const auto& [pointer, value] : got) {
        EXPECT_TRUE(want.contains(pointer)) << CaseName(golden) << ": " << pointer << " = " << value.dump()
                                            << " is not in the recorded summary; run scripts/golden-record";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, GoldenCorpusTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return ParamName(CaseName(info.param));
                         });

}  // namespace
