/*
 * Sends sign-in requests to the phone side and translates its replies into SDKManager calls.
 * Requests return nothing; each answer arrives later in receiveMessgae under one of the four reply
 * names that the constructor subscribes to. Outgoing names start with CJ_ and incoming ones with
 * JC_, and both have to match the phone side's spelling.
 */
#include "platform/sdk/GoogleManager.h"

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "platform/sdk/SDKConst.h"
#include "platform/sdk/SDKManager.h"

namespace cb {

namespace {

constexpr std::string_view initReply = "JC_NATIVE_GOOGLE_INIT";
constexpr std::string_view loginReply = "JC_NATIVE_GOOGLE_LOGIN";
constexpr std::string_view cachedLoginReply = "JC_NATIVE_GOOGLE_LOGINCACHE";
constexpr std::string_view logoutReply = "JC_NATIVE_GOOGLE_LOGINOUT";

void request(std::string_view eventName, std::string_view params = {}) {
    Console::log(fmt::format("google request {}", eventName));
    MessageManager::callNative(eventName, params);
}

}  // namespace

GoogleManager& GoogleManager::instance() {
    static auto& manager = *new GoogleManager;  // never freed: a listener must not outlive the bus
    return manager;
}

GoogleManager::GoogleManager() {
    for (const auto reply : {initReply, loginReply, cachedLoginReply, logoutReply}) {
        MessageManager::registMessage(reply, this);
    }
}

void GoogleManager::Init(std::string_view initData) {
    request("CJ_NATIVE_GOOGLE_INIT", initData);
}

// The login data is not forwarded; the request goes out with empty parameters.
void GoogleManager::Login(std::string_view) {
    request("CJ_NATIVE_GOOGLE_LOGIN");
}

void GoogleManager::LoginOut() {
    request("CJ_NATIVE_GOOGLE_LOGINOUT");
}

void GoogleManager::checkCacheLogin() {
    request("CJ_NATIVE_GOOGLE_LOGINCACHE");
}

// Whether the parsed account has members decides the result. With the default constants, a login
// reply without members gives 3 and one with members gives 1; a cached-login reply gives 4 or 2. A
// logout reply matches no branch, so it is logged and the scripts get no message from here.
void GoogleManager::receiveMessgae(std::string_view eventName, const Value& datas) {
    // A sign-in's members hold its token, so only their number is shown.
    const Json account = Json::tryParse(datas.asText());
    Console::log(fmt::format("google reply {} with {} members", eventName, account.size()));

    if (eventName == initReply) {
        SDKManager::onSdkInitComplete({});
    } else if (eventName == loginReply) {
        SDKManager::callTsLoginResult(account.empty() ? SDKConst::login_reult_cancle : SDKConst::login_reult_success,
                                      account);
    } else if (eventName == cachedLoginReply) {
        Console::log(account.empty() ? "google has no cached login" : fmt::format("google cache:{}", account.size()));
        SDKManager::callTsLoginResult(
            account.empty() ? SDKConst::login_reult_nocache : SDKConst::login_reult_cachelogin, account);
    }
}

}  // namespace cb
