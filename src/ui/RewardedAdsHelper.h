#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/AdsService.h"
#include "platform/Component.h"

/// The thin link between the game and the rewarded-video service: it asks for the video and
/// hands the service's finish report to the callback of the last request.
class RewardedAdsHelper : public Component, public IAdsListener {
  public:
    static constexpr const char* placementId = "rewardedVideo";

    /// The service's game identifier per mobile platform; the stand-in service is started with
    /// androidGameID. Settings, filled by the scene from the command line.
    std::string iosGameID;
    std::string androidGameID;
    bool enableTestMode = true;
    /// The request number of the last ShowRewardedAds.
    int32_t id = 0;
    /// The callback of the last ShowRewardedAds.
    std::function<void(ShowResult)> onFinish;

    RewardedAdsHelper();
    ~RewardedAdsHelper() override;

    /// The instance made last that still lives, or null.
    static RewardedAdsHelper* Instance();

    /// Registers as the service's listener and starts the service.
    void Start() override;

    /// Remembers the request and asks the service to show the rewarded placement.
    void ShowRewardedAds(int32_t requestId, std::function<void(ShowResult)> callback);

    void OnAdsReady(const std::string& placement) override;
    void OnAdsError(const std::string& message) override;
    void OnAdsStart(const std::string& placement) override;
    /// Calls the stored callback with the result, whatever the placement.
    void OnAdsFinish(const std::string& placement, ShowResult result) override;

  private:
};
