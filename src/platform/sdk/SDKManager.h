#pragma once

#include "engine/core/Json.h"
#include "engine/core/Value.h"

namespace cb {

/// The scripts' one entry to the publisher's SDK.
class SDKManager {
public:
    static void init(const Value& str);
    static void zavrikSDKInit();
    /// Sends the scripts "event_init_result" shortly after: with null for a success, {"code", "message"} for a failure.
    static void onSdkInitComplete(const Json& data);
    /// Sends the scripts "event_login_result" shortly after.
    static void callTsLoginResult(int rt, const Json& data);

    static void callZavrikPersonalPrivacy();
    static void openAgeTip();

    // This publisher has no accounts and no exit dialog; the scripts make the same calls for every publisher.
    static void login(const Value& str);
    static void loginOut();
    static void checkCacheLogin(const Value& /*str*/) {}
    static void createRole(const Value& /*data*/) {}
    static void enterGameRole(const Value& /*data*/) {}
    static void updateRole(const Value& /*data*/) {}
    static void logout() {}
    static void exitGame() {}
    static void exitGameDirect() {}
};

}  // namespace cb
