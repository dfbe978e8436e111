/*
 * Answers the game's requests for ads, start-up and privacy settings without a real SDK. Each
 * request is noted in `requests` at once, and its callbacks run later through `inNextFrame`.
 * `initFails`, `loadsFail` and `nextShow` are read when the answer runs, not when the request is
 * made, so a change between the two still counts.
 */
#include "app/DesktopSdk.h"

#include <fmt/format.h>

#include "framework/services/TimerManager.h"

namespace cb {

namespace {

using Show = DesktopSdk::Show;

/// Ads last for the whole run, so they find the stand-in anew each time.
DesktopSdk& sdk() {
    // The cast is unchecked: it needs a living `DesktopSdk` as the current SDK, also when a
    // delayed answer runs.
    return static_cast<DesktopSdk&>(*QVSDKCore::current);
}

void inNextFrame(CommonCallBack1 answer, Value owner = {}) {
    TimerManager::instance().registObjUpdate(std::move(answer), std::move(owner), {}, 1);
}

class DesktopVideo final : public QVAbsRewardVideoAd {
public:
    void LoadRewardAd(const QVRewardVideoAdRequestParams& params) override {
        // Without an Android id the unit is empty text, so the entry for user "u1" reads "load
        // video  for u1", with two spaces.
        sdk().requests.push_back(fmt::format("load video {} for {}", params.android_AdId.value_or(""), params.userID));
        inNextFrame({this, &DesktopVideo::finishLoading}, this);
    }

    bool IsReady() const override { return _isReady; }

    void ShowRewardAd() override {
        sdk().requests.emplace_back("show video");
        // One load serves one show. The flag drops on the request, so even a show that then fails
        // needs a new load before `IsReady` is true again.
        _isReady = false;
        inNextFrame({this, &DesktopVideo::play}, this);
    }

private:
    void finishLoading() {
        // Set before the callbacks, so that a listener asking `IsReady` from inside one gets the
        // new state.
        _isReady = !sdk().loadsFail;
        if (!_isReady) return OnLoadError(DesktopSdk::failureCode, DesktopSdk::failureMessage);
        OnRewardAdLoaded();
        OnRewardAdCached();
    }

    // The order of calls is what the game sees of each outcome. `Completed` gives show, complete,
    // verify with true, close; `ClosedEarly` gives show, verify with false, close. `Skipped` and
    // `BrokenVideo` stop after their own call, with neither verify nor close.
    void play() {
        const Show show = sdk().nextShow;
        if (show == Show::FailedToShow)
            return OnAdShowFail_Interaction(DesktopSdk::failureCode, DesktopSdk::failureMessage);
        OnAdShow_Interaction();
        if (show == Show::BrokenVideo) return OnVideoError_Interaction();
        if (show == Show::Skipped) return OnAdVideoDidSkip();
        if (show == Show::Completed) OnVideoComplete_Interaction();
        OnRewardAdVerify_Interaction(show == Show::Completed, 1, "");
        OnAdClose_Interaction();
    }

    bool _isReady = false;
};

class DesktopInterstitial final : public IInterstitialAd {
public:
    void LoadInterstitialFullAd(const QVInterstitialAdParams& params) override {
        sdk().requests.push_back(
            fmt::format("load interstitial {} for {}", params.android_AdId.value_or(""), params.UserID));
        inNextFrame({this, &DesktopInterstitial::finishLoading}, this);
    }

    bool IsReady() const override { return _isReady; }

    void ShowInterstitialFullAd() override {
        sdk().requests.emplace_back("show interstitial");
        _isReady = false;
        inNextFrame({this, &DesktopInterstitial::play}, this);
    }

private:
    static QVAdError failure() { return {DesktopSdk::failureCode, DesktopSdk::failureMessage}; }

    void finishLoading() {
        _isReady = !sdk().loadsFail;
        if (!_isReady) return OnLoadFail(failure());
        OnLoad();
        OnCached();
    }

    void play() {
        const Show show = sdk().nextShow;
        if (show == Show::FailedToShow) return OnShowFail(failure());
        OnShow();
        if (show == Show::BrokenVideo) return OnVideoError(failure());
        // `ClosedEarly` and `Skipped` look the same here: both report a skipped video, and both
        // are followed by `OnClosed`, unlike the reward video's skip.
        show == Show::Completed ? OnVideoComplete() : OnSkippedVideo();
        OnClosed();
    }

    bool _isReady = false;
};

}  // namespace

void DesktopSdk::Init(SuccessCallBack successCallBack, FailCallBack failCallBack) {
    requests.emplace_back("init");
    // The callbacks are captured by copy, because the parameters of `Init` are gone by the time
    // the answer runs.
    inNextFrame([=](const Value&) {
        sdk().initFails ? failCallBack(failureCode, failureMessage) : successCallBack({sdk().AppLogService().GetDid()});
    });
}

std::shared_ptr<QVAbsRewardVideoAd> DesktopSdk::CreateRewardVideoAd() {
    return std::make_shared<DesktopVideo>();
}

std::shared_ptr<IInterstitialAd> DesktopSdk::CreateInterstitialAd() {
    return std::make_shared<DesktopInterstitial>();
}

void DesktopSdk::OpenPersonalPrivacySettingsWindow() {
    requests.emplace_back("open privacy settings");
    // The window opens and closes within one answer, so the game sees both events in the same
    // frame, in this order.
    inNextFrame([](const Value&) {
        sdk().PersonalPrivacyService().OnShow();
        sdk().PersonalPrivacyService().OnClose();
    });
}

}  // namespace cb
