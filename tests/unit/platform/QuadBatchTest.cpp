/*
 * Checks how QuadBatch joins queued quads into draw calls, with a draw callback that writes to a
 * list in place of a graphics device. Each test queues rectangles through one helper, flushes so
 * that whatever is still queued gets handed on, and then compares the recorded runs with what went
 * in. The counters the batch keeps are checked against the same list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/QuadBatch.h"

namespace {

/// What the batch handed on: one entry a draw call, with its first vertex.
struct DrawnRun {
    TextureHandle texture;
    QuadBlend blend;
    int32_t quads;
    QuadVertex first;
};

// The callback captures `this`, so a Recorded has to stay where it was built: moved elsewhere, its
// callback would still point at the old object. `runs` is declared before `batch` so that it is
// built first and destroyed last.
struct Recorded {
    std::vector<DrawnRun> runs;
    QuadBatch batch{
        [this](TextureHandle texture, QuadBlend blend, const QuadVertex* vertices, int32_t quads) {
            // Only the first vertex is kept, and by value, so nothing here relies on the vertex
            // array once the callback has returned.
            runs.push_back({texture, blend, quads, vertices[0]});
        }};

    void Add(TextureHandle texture, QuadBlend blend, QuadColor color = {}) {
        batch.Rect(texture, blend, 1.0f, 2.0f, 3.0f, 4.0f, {0.25f, 0.5f, 0.75f, 1.0f}, color);
    }
};

TEST(QuadBatchTest, QuadsInARowThatShareTextureAndBlendDrawAsOneCallInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<TextureHandle, QuadBlend>> quads;
        std::vector<int32_t> runs;
    };
    // Only neighbours may join. In the blend case the third quad equals the first, yet it stays a
    // run of its own, because drawing it earlier would change what lies on top.
    const std::vector<Case> cases = {
        {"one texture, one blend",
         {{7, QuadBlend::Alpha}, {7, QuadBlend::Alpha}, {7, QuadBlend::Alpha}},
         {3}},
        {"another texture", {{7, QuadBlend::Alpha}, {8, QuadBlend::Alpha}, {8, QuadBlend::Alpha}}, {1, 2}},
        {"another blend", {{7, QuadBlend::Alpha}, {7, QuadBlend::Add}, {7, QuadBlend::Alpha}}, {1, 1, 1}},
        {"plain colour between sheet quads",
         {{7, QuadBlend::Alpha}, {0, QuadBlend::Alpha}, {7, QuadBlend::Alpha}},
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Recorded recorded;
        for (const auto& [texture, blend] : c.quads) {
            recorded.Add(texture, blend);
        }
        recorded.batch.Flush();
        std::vector<int32_t> runs;
        for (const DrawnRun& run : recorded.runs) {
            runs.push_back(run.quads);
        }
        EXPECT_EQ(runs, c.runs) << c.name;
        EXPECT_EQ(recorded.batch.DrawCalls(), static_cast<int32_t>(c.runs.size())) << c.name;
        EXPECT_EQ(recorded.batch.Quads(), static_cast<int32_t>(c.quads.size())) << c.name;
        // Index of the first queued quad of the current run. With runs {1, 2} it reads quads 0 and
        // 1, so textures 7 and 8 are expected.
        size_t quad = 0;
        for (const DrawnRun& run : recorded.runs) {
            EXPECT_EQ(run.texture, c.quads[quad].first) << c.name;
            EXPECT_EQ(run.blend, c.quads[quad].second) << c.name;
            quad += static_cast<size_t>(run.quads);
        }
    }
}

TEST(QuadBatchTest, ARectStartsAtItsTopLeftCornerWithItsColour) {
    Recorded recorded;
    recorded.Add(7, QuadBlend::Alpha, {10, 20, 30, 40});
    recorded.batch.Flush();
    // Stops the test here on a wrong count, as the next line indexes the list.
    ASSERT_EQ(recorded.runs.size(), 1u);
    const QuadVertex& corner = recorded.runs[0].first;
    EXPECT_EQ(corner.x, 1.0f);
    EXPECT_EQ(corner.y, 2.0f);
    EXPECT_EQ(corner.u, 0.25f);
    EXPECT_EQ(corner.v, 0.5f);
    EXPECT_EQ(corner.color.r, 10);
    EXPECT_EQ(corner.color.a, 40);
}

TEST(QuadBatchTest, ALongRunIsCutWhereSixteenBitIndicesEnd) {
    Recorded recorded;
    // Two full runs and one quad more, so the cut has to happen twice and the remainder must still
    // be drawn.
    for (int32_t i = 0; i < QuadBatch::MAX_QUADS * 2 + 1; ++i) {
        recorded.Add(7, QuadBlend::Add);
    }
    recorded.batch.Flush();
    ASSERT_EQ(recorded.runs.size(), 3u);
    EXPECT_EQ(recorded.runs[0].quads, QuadBatch::MAX_QUADS);
    EXPECT_EQ(recorded.runs[1].quads, QuadBatch::MAX_QUADS);
    EXPECT_EQ(recorded.runs[2].quads, 1);
}

TEST(QuadBatchTest, AFlushWithNothingQueuedDrawsNothingAndStatsRestart) {
    Recorded recorded;
    recorded.batch.Flush();
    EXPECT_TRUE(recorded.runs.empty());
    recorded.Add(7, QuadBlend::Alpha);
    recorded.batch.Flush();
    recorded.batch.Flush();
    EXPECT_EQ(recorded.runs.size(), 1u) << "a second flush has nothing left to draw";
    recorded.batch.ResetStats();
    EXPECT_EQ(recorded.batch.DrawCalls(), 0);
    EXPECT_EQ(recorded.batch.Quads(), 0);
}

}  // namespace
