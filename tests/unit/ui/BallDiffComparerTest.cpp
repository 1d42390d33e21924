/*
 * Checks the order of pairs of ball kind and percent: the lower percent first, then the lower
 * kind. The parameterised test calls Compare in both directions, and a last test uses the comparer
 * as the function object of std::sort.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "ParamNames.h"
#include "ui/BallDiffComparer.h"

namespace {

using Pair = BallDiffComparer::Pair;

struct CompareCase {
    Pair a;
    Pair b;
    // The expected sign of Compare(a, b): -1 puts a first, 0 makes them equal.
    int sign;
};

class BallDiffComparerTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(BallDiffComparerTest, OrdersByPercentThenByKind) {
    const CompareCase& c = GetParam();
    const BallDiffComparer comparer;
    const int32_t forward = comparer.Compare(c.a, c.b);
    const int32_t backward = comparer.Compare(c.b, c.a);
    // Only the sign is part of the contract, so a result of any size is reduced to -1, 0 or 1.
    // Swapping the arguments must flip it, as a consistent order requires.
    EXPECT_EQ((forward > 0) - (forward < 0), c.sign);
    EXPECT_EQ((backward > 0) - (backward < 0), -c.sign);
}

// The INT_MIN case rules out comparing by subtraction, whose result would not fit 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BallDiffComparerTest,
    ::testing::Values(CompareCase{{1006, 50}, {1001, 150}, -1},  // the lower percent first, whatever the kind
                      CompareCase{{1002, 150}, {1005, 150}, -1},  // a tie goes by kind
                      CompareCase{{1003, 200}, {1003, 200}, 0},
                      // Percents far apart from a hand-edited table still compare the right way.
                      CompareCase{{1001, INT_MIN}, {1002, INT_MAX}, -1}),
    [](const auto& info) {
        const auto side = [](const Pair& pair) {
            return "Ball" + NumberName(pair.first) + "At" + NumberName(pair.second);
        };
        return side(info.param.a) + "_" + side(info.param.b);
    });

TEST(BallDiffComparer, SortsABossRowLeastHurtFirst) {
    // Both percents that occur twice, 50 and 150, test the tie by kind inside a full sort.
    std::vector<Pair> diff = {{1001, 150}, {1002, 50}, {1004, 200}, {1005, 150}, {1006, 50}};
    std::sort(diff.begin(), diff.end(), BallDiffComparer());
    EXPECT_EQ(diff, (std::vector<Pair>{{1002, 50}, {1006, 50}, {1001, 150}, {1005, 150}, {1004, 200}}));
}

}  // namespace
