/*
 * Loads and shows rewarded videos and interstitials through the publisher's SDK. Both kinds follow
 * one path: a check, request or failed show that finds no ad ready schedules a load on a timer,
 * the SDK answers through the registered callbacks, and these raise events for the scripts. A
 * failed load is retried until the tries run out, and a closed ad starts the next load. Each kind
 * has its own ad object, created on its first load and reused afterwards, and its own retry count.
 */
#include "platform/ads/ZavrikAdManager.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/render/Screen.h"
#include "framework/services/TimerManager.h"

namespace cb {

namespace {

// Multiplied by the number of the try, so even the first load waits 500 ms.
constexpr int retryStepMs = 500;
constexpr int portraitVideo = 1;

// Without a user id, the SDK's log service supplies one, so `QVSDKCore::current` must be set by
// the time a load runs.
std::string userOrDevice(const OptionalText& userID) {
    return userID ? *userID : QVSDKCore::current->AppLogService().GetDid();
}

}  // namespace

bool ZavrikAdManager::scheduleLoad(int& retryCount, const CommonCallBackN& preload) {
    // Removed before the count is checked, so no earlier load stays pending even when the tries
    // are used up.
    TimerManager::instance().removeByCallBack(this, preload);
    // With a maximum of 1, a fresh start counts to 1 and schedules the load; if that fails, the
    // count reaches 2 and the retries end. A maximum of 3 would give waits of 500, 1000 and 1500
    // ms.
    if (++retryCount > maxRertyCount) {
        retryCount = 0;
        return false;
    }
    TimerManager::instance().add(preload, this, retryCount * retryStepMs, 1);
    return true;
}

// Rewarded videos

bool ZavrikAdManager::HasVideoAd(const OptionalText&) {
    if (RewardIsReady()) return true;
    // Asking has a side effect: each call that finds no ad replaces the pending load and starts
    // its wait again.
    startLoadingReward();
    return false;
}

void ZavrikAdManager::RequestVideoAd(const OptionalText& unitID) {
    // `HasVideoAd` has already scheduled a load when it returns false. The second start replaces
    // that one, so a single load remains.
    if (!HasVideoAd(unitID)) startLoadingReward();
}

void ZavrikAdManager::ShowVideoAd(const OptionalText&) {
    if (RewardIsReady()) {
        Console::log("zavrik show reward success");
        // Cleared before the show, so that a reward confirmed for an earlier video is not paid
        // again when this one closes.
        _rewardInfo = {};
        ShowRewardAd();
    } else {
        Console::log("zavrik show reward error");
        startLoadingReward();
    }
    rewardAdRetryCount = 0;  // which grants a load that a show started one more try
}

QVAbsRewardVideoAd& ZavrikAdManager::GetCurrentRewardVideoAd() {
    // The callbacks are set once, on creation, and serve every later load of the same object.
    if (!_RewardVideoAd) {
        _RewardVideoAd = QVSDKAd::MediationAdService->CreateRewardVideoAd();
        RegisterAdLoadCallback(*_RewardVideoAd);
        RegisterAdInteractionCallback(*_RewardVideoAd);
    }
    return *_RewardVideoAd;
}

void ZavrikAdManager::RegisterAdLoadCallback(QVAbsRewardVideoAd& ad) {
    ad.OnRewardAdCached = {this, &ZavrikAdManager::onRewardCached};
    ad.OnLoadError = {this, &ZavrikAdManager::onRewardLoadError};
}

void ZavrikAdManager::RegisterAdInteractionCallback(QVAbsRewardVideoAd& ad) {
    ad.OnRewardAdVerify_Interaction = {this, &ZavrikAdManager::onRewardVerified};
    ad.OnAdClose_Interaction = {this, &ZavrikAdManager::onRewardClosed};
    ad.OnAdVideoDidSkip = {this, &ZavrikAdManager::onRewardSkipped};
    ad.OnVideoError_Interaction = {this, &ZavrikAdManager::onRewardVideoError};
    ad.OnAdShowFail_Interaction = {this, &ZavrikAdManager::onRewardShowFailed};
}

void ZavrikAdManager::startLoadingReward() {
    rewardAdRetryCount = 0;
    retryLoadReward();
}

void ZavrikAdManager::retryLoadReward() {
    Console::log("zavrik retryLoadReward");
    // `preloadReward` is overloaded; the typed pointer picks the version that takes the timer's
    // `Values`.
    void (ZavrikAdManager::*preload)(const Values&) = &ZavrikAdManager::preloadReward;
    if (!scheduleLoad(rewardAdRetryCount, {this, preload})) Console::log("zavrik max Rerty Count");
}

void ZavrikAdManager::preloadReward(const Values&) {
    Console::log("zavrik pre load reward start currentUnitId:" + currentUnitId.value_or(""));
    _InternalRewardLoadAd({});
}

void ZavrikAdManager::_InternalRewardLoadAd(const OptionalText& userID) {
    GetCurrentRewardVideoAd().LoadRewardAd({.expectedImageSize = Screen::size(),
                                            .android_AdId = currentUnitId,
                                            .userID = userOrDevice(userID),
                                            .videoPlayOrientation = portraitVideo,
                                            .isPopDownLoadWindow = true,
                                            .rewardAmount = 1});
}

void ZavrikAdManager::onRewardCached() {
    InvokeRewardedVideoLoadedCallBack(currentUnitId);
    // A later failed load then has the full number of tries again.
    rewardAdRetryCount = 0;
    Console::log("zavrik load succeed");
}

void ZavrikAdManager::onRewardLoadError(int code, const std::string& message) {
    // The scripts hear of each failed load, including those that are retried.
    InvokeRewardedVideoFailedCallBack(failureOf(currentUnitId, code));
    retryLoadReward();
    Console::log(fmt::format("zavrik cache error + code{}message{}", code, message));
}

void ZavrikAdManager::onRewardVerified(bool verified, float, const std::string&) {
    // Only noted here; the reward is paid when the video closes.
    if (verified) _rewardInfo = recordOf(currentUnitId);
}

void ZavrikAdManager::onRewardClosed() {
    Console::log("zavrik close");
    // Raised before the reward, so with the reversed delivery the scripts get the reward first and
    // then the close.
    InvokeRewardedVideoClosedCallBack(currentUnitId);
    // Without a unit id the record is an empty object, which is not null and still pays.
    if (!_rewardInfo.isNull()) {
        InvokeRewardedVideoReceivedRewardCallBack(_rewardInfo.dump());
        Console::log("zavrik Reward Succeed");
    }
    startLoadingReward();
}

void ZavrikAdManager::onRewardSkipped() {
    // Here "errorCode" is a text, while a failed load or show sends the SDK's number.
    InvokeRewardedVideoFailedToPlayCallBack(failureOf(currentUnitId, "expressrewardAd OnSkippedVideo for Android"));
    Console::log("zavrik skip video ");
}

void ZavrikAdManager::onRewardShowFailed(int code, const std::string& message) {
    InvokeRewardedVideoFailedToPlayCallBack(failureOf(currentUnitId, code));
    Console::log(fmt::format("zavrik render fail code {}message{}", code, message));
}

void ZavrikAdManager::onRewardVideoError() {
    InvokeRewardedVideoFailedToPlayCallBack(failureOf(currentUnitId, "errCode"));
    Console::log("zavrik video error event");
}

// Interstitials

bool ZavrikAdManager::HasInterstitialAd(const OptionalText&) {
    Console::log("zavrik has interstitialad");
    // As with videos, asking for an ad that is not ready schedules a load.
    if (InterstitialIsReady()) return true;
    startLoadingInterstitial();
    return false;
}

void ZavrikAdManager::RequestInterstitialAd(const OptionalText& unitID) {
    if (HasInterstitialAd(unitID)) return;
    Console::log("zavrik gooleAdpub 插屏广告:" + unitID.value_or(""));
    startLoadingInterstitial();
}

void ZavrikAdManager::ShowInterstitialAd(const OptionalText&) {
    if (InterstitialIsReady()) {
        Console::log("zavrik show interstitialad success");
        // The overload without arguments, which calls the SDK.
        ShowInterstitialAd();
    } else {
        Console::log("zavrik show interstitialad error");
        startLoadingInterstitial();
    }
    interstitialRetryCount = 0;
}

IInterstitialAd& ZavrikAdManager::GetCurrentAd() {
    // The registration must run only once per ad: these handlers are added to the event, not
    // assigned, so a second round would raise each event twice.
    if (!_interstitialAd) {
        _interstitialAd = QVSDKAd::MediationAdService->CreateInterstitialAd();
        RegisterAdLoadCallback(*_interstitialAd);
        RegisterAdInteractionCallback(*_interstitialAd);
    }
    return *_interstitialAd;
}

void ZavrikAdManager::RegisterAdLoadCallback(IInterstitialAd& ad) {
    ad.OnCached.add({this, &ZavrikAdManager::onInterstitialCached});
    ad.OnLoadFail.add({this, &ZavrikAdManager::onInterstitialLoadFailed});
}

void ZavrikAdManager::RegisterAdInteractionCallback(IInterstitialAd& ad) {
    ad.OnClosed.add({this, &ZavrikAdManager::onInterstitialClosed});
}

void ZavrikAdManager::startLoadingInterstitial() {
    interstitialRetryCount = 0;
    retryLoadInterstitial();
}

void ZavrikAdManager::retryLoadInterstitial() {
    Console::log("zavrik retry Load Interstitial");
    // The result is not needed: when the tries run out, loading pauses until a check, request or
    // show starts it anew.
    scheduleLoad(interstitialRetryCount, {this, &ZavrikAdManager::preloadInterstitial});
}

void ZavrikAdManager::preloadInterstitial() {
    Console::log("zavrik pre load interstitial");
    _InternalInterstitialLoadAd({});
}

void ZavrikAdManager::_InternalInterstitialLoadAd(const OptionalText& userID) {
    GetCurrentAd().LoadInterstitialFullAd({.expectedImageSize = Screen::size(),
                                           .android_AdId = currentInterstitialId,
                                           .UserID = userOrDevice(userID),
                                           .videoPlayOrientation = portraitVideo,
                                           .isPopDownLoadWindow = true});
}

void ZavrikAdManager::onInterstitialCached() {
    InvokeInterstitialLoadedCallBack(currentInterstitialId);
    interstitialRetryCount = 0;
    Console::log("zavrik intersti load succeed");
}

void ZavrikAdManager::onInterstitialLoadFailed(const QVAdError& error) {
    // The event carries the SDK's code; its message goes to the console only.
    InvokeInterstitialFailedCallBack(failureOf(currentInterstitialId, error.Code));
    retryLoadInterstitial();
    Console::log(fmt::format("zavrik inters code{}message{}", error.Code, error.Message));
}

void ZavrikAdManager::onInterstitialClosed() {
    startLoadingInterstitial();
    // Raised before the reward below, so the scripts get the reward first.
    InvokeInterstitialDismissedCallBack(currentInterstitialId);
    Console::log("zavrik interstitial close");
    // Every interstitial that was shown earns a reward.
    InvokeRewardedVideoReceivedRewardCallBack(recordOf(currentInterstitialId).dump());
    Console::log("zavrik Reward Succeed");
}

}  // namespace cb
