/*
 * Declares an ad channel that reports an ad as available whatever the unit id or device, and
 * forwards ad events to the scripts through the inherited `Invoke...` methods. Events without
 * extra details pass the unit id on as plain text; failures and rewards are sent as JSON text.
 */
#pragma once

#include "platform/ads/BaseAdManager.h"

namespace cb {

/// A simulated channel that has ads on every device.
class MopubAdManager final : public BaseAdManager {
public:
    static constexpr std::string_view ILRD_BACK = "1000";

    // Reads nothing, so the inherited unit ids stay as they were and malformed JSON does not throw
    // here, unlike in the base class.
    void Init(const std::string& /*data*/) override {}
    bool HasVideoAd(const OptionalText& /*unitID*/) override { return true; }
    bool HasInterstitialAd(const OptionalText& /*unitID*/) override { return true; }
    void RequestVideoAd(const OptionalText& unitID) override;
    void RequestInterstitialAd(const OptionalText& unitID) override;
    void ShowVideoAd(const OptionalText& unitID) override;
    void ShowInterstitialAd(const OptionalText& unitID) override;

    // Shaped for a mediation service's events.
    void onSdkInitialized(const OptionalText& unitID) { InvokeSdkInitializedCallBack(unitID); }
    void onVideoLoaded(const OptionalText& unitID) { InvokeRewardedVideoLoadedCallBack(unitID); }
    // The error code arrives as text and stays a text in the JSON.
    void onVideoLoadFailed(const OptionalText& unitID, const std::string& errorCode);
    void onVideoFailedToPlay(const OptionalText& unitID, const std::string& errorCode);
    void onVideoRewarded(const OptionalText& unitID, const OptionalText& label, float amount);
    void onVideoClosed(const OptionalText& unitID) { InvokeRewardedVideoClosedCallBack(unitID); }
    void onInterstitialLoaded(const OptionalText& unitID) { InvokeInterstitialLoadedCallBack(unitID); }
    void onInterstitialFailed(const OptionalText& unitID, const std::string& errorCode);
    void onInterstitialDismissed(const OptionalText& unitID) { InvokeInterstitialDismissedCallBack(unitID); }
};

}  // namespace cb
