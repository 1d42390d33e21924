/*
 * Feeds frame times to an accumulator and checks how many whole ticks fall due and how much time
 * is carried to the next frame. Each test builds its own accumulator from the game's tick length
 * and catch-up limit, so no residue passes between tests. The calls within a test depend on their
 * order, because each Advance starts from the residue the last one left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/FixedStepAccumulator.h"
#include "platform/GameLoop.h"
#include "platform/sdl/SdlFrameLoop.h"

namespace {

// The window's own figures: a float tick of 0.02 s widened to double, five ticks of catch-up.
FixedStepAccumulator WindowSteps() {
    return FixedStepAccumulator(GameLoop::FIXED_DELTA, SdlFrameLoop::MAX_TICKS_PER_FRAME);
}

TEST(FixedStepAccumulatorTest, FrameTimesAreBroughtIntoRange) {
    const FixedStepAccumulator steps = WindowSteps();
    // Widened to double before multiplying, since the table is compared exactly and a product
    // rounded in float could differ. The 5 has to follow MAX_TICKS_PER_FRAME.
    const double cap = 5 * static_cast<double>(GameLoop::FIXED_DELTA);
    const struct {
        const char* what;
        double measured;
        double clamped;
    } cases[] = {
        {"zero", 0.0, 0.0},
        {"a clock that went back", -0.25, 0.0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.0},
        {"a 60 Hz frame", 1.0 / 60, 1.0 / 60},
        {"exactly the catch-up", cap, cap},
        {"a stall of ten seconds", 10.0, cap},
        {"an endless stall", std::numeric_limits<double>::infinity(), cap},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(steps.ClampFrame(c.measured), c.clamped) << c.what;
    }
}

TEST(FixedStepAccumulatorTest, TimeBelowATickCarriesToTheNextFrame) {
    FixedStepAccumulator steps = WindowSteps();
    EXPECT_EQ(steps.Advance(0.015), 0);
    EXPECT_DOUBLE_EQ(steps.Residue(), 0.015);
    EXPECT_EQ(steps.Advance(0.0), 0);
    EXPECT_DOUBLE_EQ(steps.Residue(), 0.015);
    EXPECT_EQ(steps.Advance(0.015), 1);
    // Two frames of 0.015 make 0.03; one tick is taken and about 0.01 stays. The next 0.031 brings
    // that to 0.041, so two more ticks run and about 0.001 is left.
    EXPECT_NEAR(steps.Residue(), 0.03 - steps.Step(), 1e-12);
    EXPECT_EQ(steps.Advance(0.031), 2);
    EXPECT_NEAR(steps.Residue(), 0.061 - 3 * steps.Step(), 1e-12);
}

TEST(FixedStepAccumulatorTest, AStallCatchesUpAtMostTheCapAndDropsTheRest) {
    FixedStepAccumulator steps = WindowSteps();
    EXPECT_EQ(steps.Advance(0.019), 0);
    // The stall is cut to five ticks, about 0.1 s. With the 0.019 carried in that makes 0.119, and
    // five ticks bring it back to 0.019.
    EXPECT_EQ(steps.Advance(3.0), 5);
    // The stall's own surplus is gone; what was carried before it is still there.
    EXPECT_NEAR(steps.Residue(), 0.019, 1e-9);
    EXPECT_LE(steps.Residue(), steps.Step());
    // The frame after the stall runs at the normal pace again.
    EXPECT_EQ(steps.Advance(0.0), 0);
    // 0.019 + 0.002 is 0.021, just over one tick.
    EXPECT_EQ(steps.Advance(0.002), 1);
}

TEST(FixedStepAccumulatorTest, BadFrameTimesNeitherRunTicksNorSpoilTheClock) {
    FixedStepAccumulator steps = WindowSteps();
    EXPECT_EQ(steps.Advance(0.01), 0);
    EXPECT_EQ(steps.Advance(-1.0), 0);
    // Added to the residue, a NaN would make each later sum NaN as well, so it has to count as no
    // time at all.
    EXPECT_EQ(steps.Advance(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_DOUBLE_EQ(steps.Residue(), 0.01);
    EXPECT_EQ(steps.Advance(0.01), 1);
}

TEST(FixedStepAccumulatorTest, TheGameRunsAtTheSameSpeedAtAnyRefreshRate) {
    for (int32_t hertz : {30, 50, 60, 75, 144, 240}) {
        FixedStepAccumulator steps = WindowSteps();
        int64_t ticks = 0;
        int32_t mostInAFrame = 0;
        for (int32_t frame = 0; frame < hertz * 60; ++frame) {
            const int32_t due = steps.Advance(1.0 / hertz);
            ticks += due;
            mostInAFrame = std::max(mostInAFrame, due);
        }
        // A minute of frames is 3000 ticks, give or take the one the residue holds.
        EXPECT_NEAR(static_cast<double>(ticks), 3000.0, 1.0) << hertz << " Hz";
        // A tick lasts 1/50 s, so a frame holds 50 / hertz ticks, and carried time can round that
        // up. At 30 Hz this is 1.67, so some frames run two; at 60 Hz it is 0.83, so none runs
        // more than one.
        EXPECT_EQ(mostInAFrame, static_cast<int32_t>(std::ceil(50.0 / hertz))) << hertz << " Hz";
    }
}

}  // namespace
