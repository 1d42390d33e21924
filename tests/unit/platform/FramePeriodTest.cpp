/*
 * Checks that the frame period is the longer of the refresh period and the cap's period, where a
 * zero rate is ignored and two zeros give a period of 0.
 */
#include <gtest/gtest.h>

#include "platform/sdl/SdlFrameLoop.h"

TEST(FramePeriodTest, TheCapLengthensFramesButNeverShortensThem) {
    const struct {
        int32_t refreshRate;
        int32_t maxFps;
        double periodMs;
    } cases[] = {
        {60, 0, 1000.0 / 60},   {60, 60, 1000.0 / 60}, {60, 30, 1000.0 / 30}, {144, 60, 1000.0 / 60},
        {144, 30, 1000.0 / 30}, {30, 60, 1000.0 / 30}, {0, 30, 1000.0 / 30},  {0, 0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(SdlFrameLoop::FramePeriodMs(c.refreshRate, c.maxFps), c.periodMs)
            << c.refreshRate << " Hz capped at " << c.maxFps;
    }
}
