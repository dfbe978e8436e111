/*
 * Passes the scripts' SDK calls on to ZavrikManager and sends results back to them as messages.
 * Starting runs from init through zavrikSDKInit to the SDK, whose callbacks return through
 * onSdkInitComplete; GoogleManager reports through the same two result methods. Both results go
 * out on a timer, so the reporting code returns before the scripts hear of them.
 */
#include "platform/sdk/SDKManager.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "framework/services/MessageManager.h"
#include "framework/services/TimerManager.h"
#include "framework/utils/TableUtils.h"
#include "platform/sdk/SDKConst.h"
#include "platform/sdk/ZavrikManager.h"

namespace cb {

namespace {

constexpr int initResultDelayMs = 30;
constexpr int loginResultDelayMs = 10;

}  // namespace

void SDKManager::init(const Value&) {
    Console::log("Sdk StartInit");
    zavrikSDKInit();
}

void SDKManager::zavrikSDKInit() {
    ZavrikManager::instance().Init();
}

void SDKManager::onSdkInitComplete(const Json& data) {
    Console::log("Sdk InitComplete");
    // The data is captured by value because the caller's reference may be gone when the timer
    // fires. The event name is read only then, so a change made meanwhile counts.
    const auto send = [data](const Values&) { MessageManager::callTsByJsData(SDKConst::event_init_result, data); };
    TimerManager::instance().setTimeout(send, {}, initResultDelayMs);
}

void SDKManager::callTsLoginResult(int rt, const Json& data) {
    Console::log(fmt::format("Sdk LoginResult:{}", rt));
    const auto send = [rt, data](const Values&) {
        // The list alternates keys and values: rt 1 with an account gives "result" 1 and the
        // account under "params".
        const Json result = TableUtils::addJsonValue({}, {"result", rt, "params", data});
        MessageManager::callTsByJsData(SDKConst::event_login_result, result);
    };
    TimerManager::instance().setTimeout(send, {}, loginResultDelayMs);
}

void SDKManager::callZavrikPersonalPrivacy() {
    ZavrikManager::instance().OpenPersonalPrivacySettingsWindow();
}

void SDKManager::openAgeTip() {
    ZavrikManager::instance().OpenAgeTip();
}

void SDKManager::login(const Value&) {
    Console::log("Sdk Login");
}

void SDKManager::loginOut() {
    Console::log("Sdk LoginOut");
}

}  // namespace cb
