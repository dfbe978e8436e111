/*
 * Starts the publisher's SDK and reports the outcome to SDKManager. QVSDKCore::current has to be
 * set before any call that reaches the SDK. Success first sets the privacy handlers and asks for
 * an ad, failure skips both, and either way onSdkInitComplete is called once.
 */
#include "platform/sdk/ZavrikManager.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "framework/services/LogsManager.h"
#include "platform/ads/AdManager.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SDKManager.h"

namespace cb {

ZavrikManager& ZavrikManager::instance() {
    static ZavrikManager manager;
    return manager;
}

void ZavrikManager::Init() {
    Console::log("zavrik init start");
    // The callbacks hold a plain pointer to this object, which works because the single instance
    // is a function static that outlasts the start.
    QVSDKCore::current->Init({this, &ZavrikManager::InitSuccess}, {this, &ZavrikManager::InitFail});
}

void ZavrikManager::InitSuccess(const QVInitSuccessInfo& info) {
    IPersonalPrivacySetting& privacy = QVSDKCore::current->PersonalPrivacyService();
    privacy.OnShow = privacy.OnClose = [] {};

    // Asking is what starts the first preload.
    BaseAdManager& ads = AdManager::GetManagerByID(std::string(AdManager::ZAVRIK));
    ads.HasVideoAd(ads.currentUnitId);

    SDKManager::onSdkInitComplete({});
    LogsManager::echo("zavrik init success deviceID=" + info.DeviceID);
}

void ZavrikManager::InitFail(int code, const std::string& message) {
    LogsManager::warn(fmt::format("zavrik init fail code:{}message:{}", code, message));
    // Code 7 with message "x" becomes {"code": 7, "message": "x"}; the success path passes null
    // instead, which is how the scripts tell them apart.
    SDKManager::onSdkInitComplete(Json::object({{"code", code}, {"message", message}}));
}

void ZavrikManager::OpenPersonalPrivacySettingsWindow() {
    QVSDKCore::current->PersonalPrivacyService().OpenPersonalPrivacySettingsWindow();
}

void ZavrikManager::OpenAgeTip() {
    QVSDKCore::current->ComplianceService().GetAgeLevlService().OpenAgeTip();
}

}  // namespace cb
