/*
 * Runs the economy command against a table file in a folder and checks its exit value, its printed
 * curves and its error text. The fixture gives each test an empty temporary folder; Write puts a
 * table file there and Run calls the command with fresh streams. One last test reads the built
 * assets instead and so needs no fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/EconomyCommand.h"
#include "unit/rules/TestTables.h"

namespace {

class EconomyCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        _dir = std::filesystem::temp_directory_path() / ("brickstorm-economy-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    void Write(const std::vector<uint8_t>& bytes) const {
        std::ofstream file(_dir / "AllTables.bytes", std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    int Run(int levels) {
        // Both streams are emptied first, so the text after a run comes from that run alone.
        out.str("");
        err.str("");
        return RunEconomyCommand(_dir.string(), levels, out, err);
    }

    std::filesystem::path _dir;
    std::ostringstream out;
    std::ostringstream err;
};

// A blank line in the middle is kept as an empty string, but a final newline adds none: "a\n\nb\n"
// gives three lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST_F(EconomyCommandTest, PrintsBallThenTapAndLaserCurves) {
    TestTables::Ball ball;
    ball.Entry = 1003;
    ball.CreateCost = 1000;
    ball.CreateCostMul = 1.5f;
    ball.Power = 10;
    ball.PowerAdd = 3;
    ball.PowerCost = 2000;
    ball.PowerCostMul = 2.0f;
    ball.Prime = 4;
    ball.PrimeAdd = 1;
    ball.PrimeCost = 50;
    ball.PrimeCostMul = 3.0f;
    Write(TestTables().Balls({ball}).Talents(TestTables::NeutralTalents()).Bytes());

    ASSERT_EQ(Run(3), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    std::vector<std::string> lines = Lines(out.str());
    // Header, 3 levels, blank line, header and 3 levels make 9.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0],
              "entry,level,ball_cost,ball_cost_short,power_value,power_cost,power_cost_short,"
              "prime_value,prime_cost,prime_cost_short");
    EXPECT_EQ(lines[1], "1003,1,1000,1.00K,10,2000,2.00K,4,50,50");
    // Costs are multiplied and values are added to: 1000 x 1.5 = 1500, 10 + 3 = 13, 2000 x 2 =
    // 4000, 4 + 1 = 5 and 50 x 3 = 150.
    EXPECT_EQ(lines[2], "1003,2,1500,1.50K,13,4000,4.00K,5,150,150");
    EXPECT_EQ(lines[3], "1003,3,2250,2.25K,16,8000,8.00K,6,450,450");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5],
              "level,click_value,click_cost,click_cost_short,laser_value,laser_cost,laser_cost_short");
    EXPECT_EQ(lines[6], "1,1,20,20,1,100000,100K");
    // The short form rounds to three digits, so 323999 reads 324K and not 323K.
    EXPECT_EQ(lines[8], "3,3,24,24,3,323999,324K");
}

TEST_F(EconomyCommandTest, MissingFileIsOneLineAndFailure) {
    // Nothing was written, so the folder exists but is empty.
    EXPECT_EQ(Run(3), 1);
    EXPECT_EQ(out.str(), "");
    std::vector<std::string> lines = Lines(err.str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("AllTables.bytes"), std::string::npos);
}

TEST_F(EconomyCommandTest, TruncatedFileIsOneLineAndFailure) {
    std::vector<uint8_t> bytes = TestTables().Balls({TestTables::Ball()}).Bytes();
    // Cutting the last 5 bytes leaves the table incomplete, and the error has to name the table it
    // was reading.
    bytes.resize(bytes.size() - 5);
    Write(bytes);
    EXPECT_EQ(Run(3), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Lines(err.str()).size(), 1u);
    EXPECT_NE(err.str().find("BallTableData"), std::string::npos) << err.str();
}

TEST(EconomyCommandAssetsTest, BuiltTablesGiveEverySixKinds) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunEconomyCommand(BRICKSTORM_TEST_ASSETS, 2, out, err), 0) << err.str();
    std::vector<std::string> lines = Lines(out.str());
    // Header, 6 kinds x 2 levels, blank, header, 2 levels.
    ASSERT_EQ(lines.size(), 17u);
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(lines[static_cast<size_t>(1 + kind * 2)].substr(0, 7), std::to_string(1001 + kind) + ",1,");
    }
}
