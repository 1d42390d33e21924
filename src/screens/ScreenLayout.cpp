/*
 * Sets up what a scene's screen shares: the camera framing, widget input, the text lookup for ads,
 * a root canvas and an ads helper.
 */
#include "screens/ScreenLayout.h"

#include "core/TableDataManager.h"
#include "platform/AdsService.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiEventSystem.h"
#include "ui/RewardedAdsHelper.h"

void ScreenLayout::SetUpCamera() {
    Camera& camera = Camera::Main();
    // The view is 2 × 13 = 26 units high, centred at -3.375, so its top is at 9.625. The field
    // ends at 8, leaving 1.625 units, or 120 canvas units, for the HUD.
    camera.ScreenSize({Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});
    camera.OrthographicSize(CAMERA_SIZE);
    camera.Position(CAMERA_CENTRE);
}

void ScreenLayout::SetUpScreen() {
    SetUpCamera();
    UiEventSystem::Install();
    // Looks the key up at each call, so no text is stored here.
    AdsService::Instance().TextSource([](const std::string& key) { return TableDataManager::GetText(key); });
}

Canvas* ScreenLayout::MakeCanvas(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    return object->AddComponent<Canvas>();
}

RewardedAdsHelper* ScreenLayout::AddAdsHelper(GameObject* host) {
    const AdsSettings& settings = AdsService::Settings();
    auto* helper = host->AddComponent<RewardedAdsHelper>();
    helper->iosGameID = settings.gameId;
    helper->androidGameID = settings.gameId;
    helper->enableTestMode = settings.testMode;
    return helper;
}
