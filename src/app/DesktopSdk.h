#pragma once

#include <string>
#include <vector>

#include "platform/sdk/PublisherSdk.h"

namespace cb {

/// Stands in for the publisher's SDK while it lives. It shows nothing and answers in the next frame, as it is told to.
class DesktopSdk final : public QVSDKCore,
                         QVMediationAdService,
                         IPersonalPrivacySetting,
                         IAppLogService,
                         IComplianceService,
                         IAgeLevel {
public:
    enum class Show { Completed, ClosedEarly, Skipped, FailedToShow, BrokenVideo };

    static constexpr int failureCode = 404;
    static constexpr const char* failureMessage = "the stand-in was told to fail";

    DesktopSdk() {
        current = this;
        QVSDKAd::MediationAdService = this;
    }
    DesktopSdk(const DesktopSdk&) = delete;
    ~DesktopSdk() override {
        current = nullptr;
        QVSDKAd::MediationAdService = nullptr;
    }

    bool initFails = false;
    bool loadsFail = false;
    Show nextShow = Show::Completed;
    /// What it was asked to do: "load video <unit> for <user>", "show interstitial", "open age tip"...
    std::vector<std::string> requests;

    void Init(SuccessCallBack successCallBack, FailCallBack failCallBack) override;
    IPersonalPrivacySetting& PersonalPrivacyService() override { return *this; }
    IAppLogService& AppLogService() override { return *this; }
    IComplianceService& ComplianceService() override { return *this; }
    std::string GetDid() const override { return "desktop"; }

private:
    std::shared_ptr<QVAbsRewardVideoAd> CreateRewardVideoAd() override;
    std::shared_ptr<IInterstitialAd> CreateInterstitialAd() override;
    void OpenPersonalPrivacySettingsWindow() override;
    IAgeLevel& GetAgeLevlService() override { return *this; }
    void OpenAgeTip() override { requests.emplace_back("open age tip"); }
};

}  // namespace cb
