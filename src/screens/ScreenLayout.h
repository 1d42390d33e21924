#pragma once

#include <string>

#include "platform/Math.h"

class Canvas;
class GameObject;
class RewardedAdsHelper;

/// Where the field and the screen sit on the 1080 × 1920 canvas. The camera puts the walled
/// field (10.88 × 16 world units around the origin) just under the HUD bar at the top; the pages
/// and tabs fill the canvas below it. 1 world unit = 1920 / 26 ≈ 73.85 canvas units.
struct ScreenLayout {
    static constexpr float CAMERA_SIZE = 13.0f;
    static constexpr Vector3 CAMERA_CENTRE{0.0f, -3.375f, 0.0f};
    /// Canvas height of the HUD bar above the field.
    static constexpr float HUD_HEIGHT = 120.0f;
    /// Canvas height below the field, for the pages and their tabs.
    static constexpr float PAGES_HEIGHT = 618.0f;
    /// Canvas height of the tab bar at the bottom, part of PAGES_HEIGHT.
    static constexpr float TABS_HEIGHT = 110.0f;

    /// Points the main camera at the field over the reference screen.
    static void SetUpCamera();
    /// Everything a scene with a screen needs: the camera, the pointer routing of the widgets
    /// (a press on a widget never reaches the field) and the video panel's texts
    /// in the current language. Safe to call for every scene.
    static void SetUpScreen();
    /// A top-level canvas for a scene's screen.
    static Canvas* MakeCanvas(const std::string& name);
    /// A RewardedAdsHelper on host with the ads settings of the command line.
    static RewardedAdsHelper* AddAdsHelper(GameObject* host);
};
