/*
 * Abstract interfaces and plain data through which the game talks to the publisher's SDK. Two
 * static pointers are the way in, QVSDKCore::current and QVSDKAd::MediationAdService; both start
 * out null and have to be set before anything is called through them. The core hands out
 * references to its services, while the ad service creates shared ad objects that carry their own
 * handlers.
 */
#pragma once

// What the game needs of the publisher's SDK. An implementation calls every handler later, on the main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace cb {

// Carried by the interstitial's three failure events. The rewarded ad passes code and message as
// separate arguments instead, with the code as an int rather than 64 bits.
struct QVAdError {
    int64_t Code = 0;
    std::string Message;
};

// The optional texts can be null, which is distinct from an empty text; the plain strings cannot.
struct QVRewardVideoAdRequestParams {
    Vec2 expectedImageSize;  ///< in pixels
    OptionalText android_AdId;
    std::string userID;
    int videoPlayOrientation = 0;
    bool isPopDownLoadWindow = false;
    int rewardAmount = 0;
    std::string rewardName;
    OptionalText mediaExtraKey;
    OptionalText mediaExtra;
};

struct QVInterstitialAdParams {
    Vec2 expectedImageSize;  ///< in pixels
    OptionalText android_AdId;
    std::string UserID;
    int videoPlayOrientation = 0;
    bool isPopDownLoadWindow = false;
};

// One rewarded ad with its handlers. Loading and showing return nothing, so their outcome is known
// only through the delegates, and IsReady is the one state that can be asked for directly.
class QVAbsRewardVideoAd : public Object {
public:
    virtual void LoadRewardAd(const QVRewardVideoAdRequestParams& params) = 0;
    virtual bool IsReady() const = 0;
    virtual void ShowRewardAd() = 0;

    Delegate<void()> OnRewardAdLoaded;
    Delegate<void()> OnRewardAdCached;
    Delegate<void(int code, const std::string& message)> OnLoadError;
    // The reward is reported here, separately from the video's completion and the ad's closing,
    // and the verified flag has to be looked at as well. The amount is a float, although the
    // request gives it as an int.
    Delegate<void(bool verified, float amount, const std::string& name)> OnRewardAdVerify_Interaction;
    Delegate<void()> OnAdClose_Interaction;
    Delegate<void()> OnAdVideoDidSkip;
    Delegate<void()> OnAdShow_Interaction;
    Delegate<void()> OnVideoError_Interaction;
    Delegate<void()> OnVideoComplete_Interaction;
    Delegate<void()> OnAdClick_Interaction;
    Delegate<void(int code, const std::string& message)> OnAdShowFail_Interaction;
};

// Mirrors the rewarded ad without a reward: there is no verification event, and failures arrive as
// a QVAdError.
class IInterstitialAd : public Object {
public:
    virtual void LoadInterstitialFullAd(const QVInterstitialAdParams& params) = 0;
    virtual bool IsReady() const = 0;
    virtual void ShowInterstitialFullAd() = 0;

    Event<> OnLoad, OnCached, OnShow, OnClick, OnClosed, OnVideoComplete, OnSkippedVideo;
    Event<const QVAdError&> OnLoadFail, OnShowFail, OnVideoError;
};

// Makes the ad objects. Ownership is shared with the caller, who holds the returned pointer to go
// on using the ad.
class QVMediationAdService {
public:
    virtual ~QVMediationAdService() = default;
    virtual std::shared_ptr<QVAbsRewardVideoAd> CreateRewardVideoAd() = 0;
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitialAd() = 0;
};

/// The SDK's ad side. The application sets it up beside `QVSDKCore::current`, for as long as it runs.
struct QVSDKAd {
    static inline QVMediationAdService* MediationAdService = nullptr;
};

// The two handlers belong to the service object, so assigning one replaces the earlier one for
// every user of it. ZavrikManager sets both after a successful start.
class IPersonalPrivacySetting {
public:
    virtual ~IPersonalPrivacySetting() = default;
    virtual void OpenPersonalPrivacySettingsWindow() = 0;

    Delegate<void()> OnShow;
    Delegate<void()> OnClose;
};

class IAgeLevel {
public:
    virtual ~IAgeLevel() = default;
    virtual void OpenAgeTip() = 0;
};

class IAppLogService {
public:
    virtual ~IAppLogService() = default;
    /// The device id.
    virtual std::string GetDid() const = 0;
};

class IComplianceService {
public:
    virtual ~IComplianceService() = default;
    virtual IAgeLevel& GetAgeLevlService() = 0;
};

// Handed to the success callback of QVSDKCore::Init; ZavrikManager uses it for its log line.
struct QVInitSuccessInfo {
    std::string DeviceID;
};

/// The SDK's entry and its services.
class QVSDKCore {
public:
    using SuccessCallBack = Delegate<void(const QVInitSuccessInfo&)>;
    using FailCallBack = Delegate<void(int code, const std::string& message)>;

    /// The application provides one for as long as it runs.
    static inline QVSDKCore* current = nullptr;

    virtual ~QVSDKCore() = default;
    /// Exactly one of the two is called.
    virtual void Init(SuccessCallBack successCallBack, FailCallBack failCallBack) = 0;
    // The services come back as references, so callers neither own them nor have a null to check
    // for.
    virtual IPersonalPrivacySetting& PersonalPrivacyService() = 0;
    virtual IAppLogService& AppLogService() = 0;
    virtual IComplianceService& ComplianceService() = 0;
};

}  // namespace cb
