#pragma once

#include <memory>

#include "framework/CallBacks.h"
#include "platform/ads/BaseAdManager.h"
#include "platform/sdk/PublisherSdk.h"

namespace cb {

/// Ads from the publisher's SDK, always under the unit ids given to `Init`. It loads the next ad after each close and
/// whenever it is asked for one that is not ready.
class ZavrikAdManager final : public BaseAdManager {
public:
    bool HasVideoAd(const OptionalText& unitID) override;
    void RequestVideoAd(const OptionalText& unitID) override;
    void ShowVideoAd(const OptionalText& unitID) override;
    bool RewardIsReady() const { return _RewardVideoAd && _RewardVideoAd->IsReady(); }
    void ShowRewardAd() { GetCurrentRewardVideoAd().ShowRewardAd(); }

    bool HasInterstitialAd(const OptionalText& unitID) override;
    void RequestInterstitialAd(const OptionalText& unitID) override;
    void ShowInterstitialAd(const OptionalText& unitID) override;
    bool InterstitialIsReady() const { return _interstitialAd && _interstitialAd->IsReady(); }
    void ShowInterstitialAd() { GetCurrentAd().ShowInterstitialFullAd(); }

    using BaseAdManager::preloadReward;

private:
    /// Counts a try and replaces the pending `preload`. False, with the count back at 0, when the tries are used up.
    bool scheduleLoad(int& retryCount, const CommonCallBackN& preload);

    QVAbsRewardVideoAd& GetCurrentRewardVideoAd();
    void RegisterAdLoadCallback(QVAbsRewardVideoAd& ad);
    void RegisterAdInteractionCallback(QVAbsRewardVideoAd& ad);
    void startLoadingReward();
    void retryLoadReward();
    void preloadReward(const Values& obj);
    void _InternalRewardLoadAd(const OptionalText& userID);

    void onRewardCached();
    void onRewardLoadError(int code, const std::string& message);
    void onRewardVerified(bool verified, float amount, const std::string& name);
    void onRewardClosed();
    void onRewardSkipped();
    void onRewardShowFailed(int code, const std::string& message);
    void onRewardVideoError();

    IInterstitialAd& GetCurrentAd();
    void RegisterAdLoadCallback(IInterstitialAd& ad);
    void RegisterAdInteractionCallback(IInterstitialAd& ad);
    void startLoadingInterstitial();
    void retryLoadInterstitial();
    void preloadInterstitial();
    void _InternalInterstitialLoadAd(const OptionalText& userID);

    void onInterstitialCached();
    void onInterstitialLoadFailed(const QVAdError& error);
    void onInterstitialClosed();
    void iOS_OnAdStoreModalPresentedEvent() {}

    std::shared_ptr<QVAbsRewardVideoAd> _RewardVideoAd;
    std::shared_ptr<IInterstitialAd> _interstitialAd;
    /// From the SDK's confirmation of the reward until the next show.
    Json _rewardInfo;
};

}  // namespace cb
