/*
 * Checks that an orthographic camera converts world points to screen points and back. The fixture
 * gives each of its tests the same portrait view, 1080 by 1920 pixels, centred at y -3.375. Known
 * points are pinned first, then points are sent through both conversions and must return to where
 * they started.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"

namespace {

class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        camera.Position(Vector3{0.0f, -3.375f, -10.0f});
        camera.OrthographicSize(13.0f);
        camera.ScreenSize(Vector2{1080.0f, 1920.0f});
    }
    Camera camera;
};

TEST_F(CameraTest, CentreCornersAndDownwardScreenY) {
    // The orthographic size is half the view height, so 26 units fill 1920 pixels, about 73.85
    // pixels per unit.
    EXPECT_NEAR(camera.PixelsPerUnit(), 1920.0f / 26.0f, 1e-4f);
    Vector3 centre = camera.WorldToScreenPoint(Vector3{0.0f, -3.375f, 0.0f});
    EXPECT_FLOAT_EQ(centre.x, 540.0f);
    EXPECT_FLOAT_EQ(centre.y, 960.0f);
    // Top-left pixel: left edge of the view, top of it (13 units above the centre).
    Vector3 topLeft = camera.ScreenToWorldPoint(Vector3{0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(topLeft.x, -540.0f / camera.PixelsPerUnit(), 1e-4f);
    EXPECT_NEAR(topLeft.y, -3.375f + 13.0f, 1e-4f);
    // Higher in the world is smaller screen y.
    EXPECT_LT(camera.WorldToScreenPoint(Vector3{0.0f, 1.0f, 0.0f}).y,
              camera.WorldToScreenPoint(Vector3{0.0f, 0.0f, 0.0f}).y);
}

TEST_F(CameraTest, RoundTripKeepsPoints) {
    const Vector3 points[] = {
        {0.0f, 0.0f, 0.0f}, {-5.11f, -7.67f, 0.0f}, {5.11f, 7.67f, 0.0f}, {3.0f, -12.0f, 2.0f}};
    for (const Vector3& world : points) {
        Vector3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
        // Both conversions hand z through untouched, so it is compared exactly.
        EXPECT_EQ(back.z, world.z);
    }
    const Vector3 screens[] = {{0.0f, 0.0f, 0.0f}, {1080.0f, 1920.0f, 0.0f}, {321.5f, 77.25f, 0.0f}};
    for (const Vector3& screen : screens) {
        Vector3 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen));
        // The tolerance is wider in pixels because one unit spans about 74 of them.
        EXPECT_NEAR(back.x, screen.x, 1e-3f);
        EXPECT_NEAR(back.y, screen.y, 1e-3f);
    }
}

TEST(CameraDefaults, MainStartsOnTheReferenceScreenAtOneHundredPixelsPerUnit) {
    Camera fresh;
    EXPECT_FLOAT_EQ(fresh.PixelsPerUnit(), 100.0f);
    // Equal addresses show that Main returns one shared camera.
    EXPECT_EQ(&Camera::Main(), &Camera::Main());
}

}  // namespace
