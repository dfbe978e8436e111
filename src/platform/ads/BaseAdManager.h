#pragma once

#include <string_view>

#include "engine/core/Delegate.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"

namespace cb {

/// The first argument of the scripts' ad callback.
struct AdCallbackCode {
    static constexpr std::string_view SDK_INITED = "1";
    static constexpr std::string_view INTER_LOADED = "2";
    static constexpr std::string_view INTER_LOAD_FAIL = "3";
    static constexpr std::string_view INTER_DISMISSED = "4";
    static constexpr std::string_view VIDEO_LOADED = "5";
    static constexpr std::string_view VIDEO_LOAD_FAIL = "6";
    static constexpr std::string_view VIDEO_FAIL_TO_PLAY = "7";
    static constexpr std::string_view VIDEO_RECEIVE_REWARD = "8";
    static constexpr std::string_view VIDEO_CLOSED = "9";
};

/// One ad channel. By itself it simulates ads: a desktop always has one, a phone never, and showing one ends at once.
/// Events reach the scripts 10 ms late, and those raised together arrive in reverse; scripts rely on that order.
class BaseAdManager : public Object, public AdCallbackCode {
public:
    using AdCallBack = Delegate<void(const OptionalText& code, const OptionalText& data)>;

    static constexpr int ad_state_none = 0;
    static constexpr int ad_state_hasLoaded = 1;
    static constexpr int ad_state_hasUse = 2;
    static constexpr int ad_state_loading = 3;

    virtual void RegisterEvent(AdCallBack receiver) { callBack = std::move(receiver); }
    /// Takes the unit ids from JSON text. Throws `JsonError` for a malformed one.
    virtual void Init(const std::string& data);

    virtual bool HasVideoAd(const OptionalText& unitID);
    virtual bool HasInterstitialAd(const OptionalText& unitID);
    virtual void RequestVideoAd(const OptionalText& unitID);
    virtual void RequestInterstitialAd(const OptionalText& unitID);
    virtual void ShowVideoAd(const OptionalText& unitID);
    virtual void ShowInterstitialAd(const OptionalText& unitID);
    virtual void preloadReward(const OptionalText& /*unitID*/) {}
    virtual void SetAdPos(const OptionalText& position) { adPos = position; }

    // `data` is a unit id, JSON text or null.
    virtual void InvokeRewardedVideoClosedCallBack(const OptionalText& data) { raise(VIDEO_CLOSED, data); }
    virtual void InvokeRewardedVideoReceivedRewardCallBack(const OptionalText& data) {
        raise(VIDEO_RECEIVE_REWARD, data);
    }
    virtual void InvokeRewardedVideoFailedToPlayCallBack(const OptionalText& data) { raise(VIDEO_FAIL_TO_PLAY, data); }
    virtual void InvokeRewardedVideoFailedCallBack(const OptionalText& data) { raise(VIDEO_LOAD_FAIL, data); }
    virtual void InvokeRewardedVideoLoadedCallBack(const OptionalText& data) { raise(VIDEO_LOADED, data); }
    virtual void InvokeInterstitialDismissedCallBack(const OptionalText& data) { raise(INTER_DISMISSED, data); }
    virtual void InvokeInterstitialFailedCallBack(const OptionalText& data) { raise(INTER_LOAD_FAIL, data); }
    virtual void InvokeInterstitialLoadedCallBack(const OptionalText& data) { raise(INTER_LOADED, data); }
    virtual void InvokeSdkInitializedCallBack(const OptionalText& data) { raise(SDK_INITED, data); }
    virtual void InvokeExtraCallBack(std::string_view type, const OptionalText& data) { raise(type, data); }

    AdCallBack callBack;
    OptionalText currentUnitId;
    OptionalText currentInterstitialId;
    int maxRertyCount = 1;
    int rewardAdRetryCount = 0;
    int interstitialRetryCount = 0;
    int ad_reward_state = ad_state_none;
    int ad_interstitial_state = ad_state_none;
    /// For the scripts' own use.
    bool isUseInterstitial = false;
    OptionalText appAdId;
    OptionalText appName;
    OptionalText deviceId;
    OptionalText adPos;

protected:
    /// {"unitID"}, which a null id leaves out.
    static Json recordOf(const OptionalText& unitID);
    /// {"unitID", "errorCode"} as text.
    static std::string failureOf(const OptionalText& unitID, const Json& errorCode);

    bool _isDebugAd = false;
    Json _initData;

private:
    void raise(std::string_view code, const OptionalText& data);
};

}  // namespace cb
