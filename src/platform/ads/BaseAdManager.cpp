/*
 * Simulates an ad channel and carries the events of all channels to the scripts. Showing an ad
 * only logs it and raises its closing events, plus a reward for a video. Each event goes through
 * `raise`, which hands it to a timer instead of calling the scripts directly, so a show call
 * returns before they hear of it.
 */
#include "platform/ads/BaseAdManager.h"

#include "framework/services/LogsManager.h"
#include "framework/services/TimerManager.h"
#include "view/screen/DevicePerformanceUtil.h"

namespace cb {

namespace {

constexpr int deliveryDelayMs = 10;

// The log text's {0} is the answer, which is false whenever it is logged.
bool hasSimulatedAd(std::string_view logText, const OptionalText& unitID) {
    if (DevicePerformanceUtil::isPc()) return true;
    LogsManager::echo(logText, false, unitID);
    return false;
}

}  // namespace

void BaseAdManager::Init(const std::string& data) {
    LogsManager::echo("BaseAd初始化:{0}", data);
    _initData = Json::parse(data);
    currentUnitId = _initData.find("adVideoId").asString();
    currentInterstitialId = _initData.find("adInterstitialId").asString();
    appAdId = _initData.find("appSid").asString();
    appName = _initData.find("appName").asString();
    deviceId = _initData.find("deviceId").asString();
    if (!_initData.find("isDebug").isNull()) _isDebugAd = true;
}

bool BaseAdManager::HasVideoAd(const OptionalText& unitID) {
    return hasSimulatedAd("BaseAd是否有视频广告:{0}, unitID:{1}", unitID);
}

bool BaseAdManager::HasInterstitialAd(const OptionalText& unitID) {
    return hasSimulatedAd("BaseAd是否有插屏广告:{0}, unitID:{1}", unitID);
}

void BaseAdManager::RequestVideoAd(const OptionalText& unitID) {
    LogsManager::echo("BaseAd请求视频广告:{0}", unitID);
}

void BaseAdManager::RequestInterstitialAd(const OptionalText& unitID) {
    LogsManager::echo("BaseAd请求插屏广告:{0}", unitID);
}

void BaseAdManager::ShowVideoAd(const OptionalText& unitID) {
    LogsManager::echo("BaseAd显示视频广告:{0}", unitID);
    // Raised before the close, so with the reversed delivery the scripts hear of the close first.
    InvokeRewardedVideoReceivedRewardCallBack({});
    InvokeRewardedVideoClosedCallBack(unitID);
}

void BaseAdManager::ShowInterstitialAd(const OptionalText& unitID) {
    LogsManager::echo("BaseAd显示插屏广告:{0}", unitID);
    InvokeInterstitialDismissedCallBack(unitID);
}

Json BaseAdManager::recordOf(const OptionalText& unitID) {
    return unitID ? Json::object({{"unitID", *unitID}}) : Json::object();
}

// For the id "a" and the code 3 this gives the members "unitID": "a" and "errorCode": 3. The code
// keeps its JSON type, so it may be a number or a text.
std::string BaseAdManager::failureOf(const OptionalText& unitID, const Json& errorCode) {
    const Json record = recordOf(unitID);
    record.set("errorCode", errorCode);
    return record.dump();
}

void BaseAdManager::raise(std::string_view code, const OptionalText& data) {
    // The code and data are captured by value because they must outlive this call. `callBack` is
    // read on delivery, so a receiver registered in the meantime gets the event.
    const auto deliver = [this, code = std::string(code), data](const Values&) { callBack(code, data); };
    TimerManager::instance().add(deliver, this, deliveryDelayMs, 1);
}

}  // namespace cb
