/*
 * Checks that the main camera fits the battlefield between the bar at the top and the pages below,
 * by projecting two opposite field corners to the screen.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "screens/ScreenLayout.h"
#include "unit/ui/UiFixture.h"

namespace {

using ScreenLayoutTest = UiFixture;

TEST_F(ScreenLayoutTest, TheCameraPutsTheFieldBetweenTheHudBarAndThePages) {
    const Camera& camera = Camera::Main();
    // The field with its walls: 10.88 × 16 world units around the origin.
    Vector3 topLeft = camera.WorldToScreenPoint({-5.44f, 8.0f, 0.0f});
    // Screen y grows downwards, so the space below the field is the reference height less this y.
    Vector3 bottomRight = camera.WorldToScreenPoint({5.44f, -8.0f, 0.0f});
    EXPECT_NEAR(topLeft.y, ScreenLayout::HUD_HEIGHT, 0.5f);
    EXPECT_NEAR(Canvas::REFERENCE_HEIGHT - bottomRight.y, ScreenLayout::PAGES_HEIGHT, 1.0f);
    EXPECT_GT(topLeft.x, 0.0f);
    EXPECT_LT(bottomRight.x, Canvas::REFERENCE_WIDTH);
    // At this scale the 16 units of height take about 1181.5 pixels and the 10.88 of width about
    // 803.5.
    EXPECT_NEAR(camera.PixelsPerUnit(), 73.846f, 1e-3f);
}

}  // namespace
