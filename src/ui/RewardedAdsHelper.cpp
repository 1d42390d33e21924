/*
 * Relays a request for a rewarded video to the ads service and the service's finish report back to
 * a stored callback. The constructor publishes the object in the current GameSession, Start makes
 * it the service's listener, and ShowRewardedAds then asks for the video. One request is held at a
 * time, so a second call replaces the callback of the first.
 */
#include "ui/RewardedAdsHelper.h"

#include <utility>

#include "core/GameSession.h"

RewardedAdsHelper::RewardedAdsHelper() {
    GameSession::Current().AdsHelper = this;
}

RewardedAdsHelper* RewardedAdsHelper::Instance() {
    return GameSession::Current().AdsHelper;
}

RewardedAdsHelper::~RewardedAdsHelper() {
    GameSession& session = GameSession::Current();
    // A helper made later may have taken the slot, so it is cleared only while it still points
    // here.
    if (session.AdsHelper == this) {
        session.AdsHelper = nullptr;
    }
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
