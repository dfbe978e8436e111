/*
 * Simulates video and interstitial ads by logging each call and raising the closing events at
 * once. The `on...` methods translate a service's events into the base class's callbacks, packing
 * an error code or a reward into JSON text together with the unit id. A request only logs, so no
 * loaded event follows it.
 */
#include "platform/ads/MopubAdManager.h"

#include "framework/services/LogsManager.h"

namespace cb {

void MopubAdManager::RequestVideoAd(const OptionalText& unitID) {
    LogsManager::echo("Mopub请求视频广告:{0}", unitID);
}

void MopubAdManager::RequestInterstitialAd(const OptionalText& unitID) {
    LogsManager::echo("Mopub请求插屏广告:{0}", unitID);
}

void MopubAdManager::ShowVideoAd(const OptionalText& unitID) {
    LogsManager::echo("Mopub显示视频广告:{0}", unitID);
    // Goes first, as in the base class, to keep the order in which the scripts get the two events.
    onVideoRewarded(unitID, {}, 0);
    InvokeRewardedVideoClosedCallBack(unitID);
}

void MopubAdManager::ShowInterstitialAd(const OptionalText& unitID) {
    LogsManager::echo("Mopub显示插屏广告:{0}", unitID);
    InvokeInterstitialDismissedCallBack(unitID);
}

void MopubAdManager::onVideoLoadFailed(const OptionalText& unitID, const std::string& errorCode) {
    InvokeRewardedVideoFailedCallBack(failureOf(unitID, errorCode));
}

void MopubAdManager::onVideoFailedToPlay(const OptionalText& unitID, const std::string& errorCode) {
    InvokeRewardedVideoFailedToPlayCallBack(failureOf(unitID, errorCode));
}

void MopubAdManager::onVideoRewarded(const OptionalText& unitID, const OptionalText& label, float amount) {
    const Json reward = recordOf(unitID);
    // A null label leaves "arg2" out, while "arg3" is present even for an amount of 0.
    if (label) reward.set("arg2", *label);
    reward.set("arg3", amount);
    InvokeRewardedVideoReceivedRewardCallBack(reward.dump());
}

void MopubAdManager::onInterstitialFailed(const OptionalText& unitID, const std::string& errorCode) {
    InvokeInterstitialFailedCallBack(failureOf(unitID, errorCode));
}

}  // namespace cb
