/*
 * Registers with the ads service in Start and holds a single pending request, so a new
 * ShowRewardedAds overwrites the previous number and callback. Only the finish report has an
 * effect; the other listener events are ignored.
 */
#include "ui/RewardedAdsHelper.h"

#include <utility>

RewardedAdsHelper* RewardedAdsHelper::_instance = nullptr;

RewardedAdsHelper::RewardedAdsHelper() {
    _instance = this;
}

RewardedAdsHelper::~RewardedAdsHelper() {
    if (_instance == this) {
        _instance = nullptr;
    }
    // Another listener may have registered since, and its registration must stay.
    if (AdsService::Instance().Listener() == this) {
        AdsService::Instance().SetListener(nullptr);
    }
}

void RewardedAdsHelper::Start() {
    AdsService::Instance().SetListener(this);
    AdsService::Instance().Initialize(androidGameID, enableTestMode);
}

void RewardedAdsHelper::ShowRewardedAds(int32_t requestId, std::function<void(ShowResult)> callback) {
    id = requestId;
    onFinish = std::move(callback);
    // Asked last, so that a report arriving during the call already finds the new callback.
    AdsService::Instance().Show(placementId);
}

void RewardedAdsHelper::OnAdsReady(const std::string&) {}

void RewardedAdsHelper::OnAdsError(const std::string&) {}

void RewardedAdsHelper::OnAdsStart(const std::string&) {}

void RewardedAdsHelper::OnAdsFinish(const std::string&, ShowResult result) {
    if (onFinish) {
        // The callback may start the next request, which replaces the stored one.
        std::function<void(ShowResult)> call = onFinish;
        call(result);
    }
}
