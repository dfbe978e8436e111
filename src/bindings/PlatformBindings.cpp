/*
 * Connects scripts to the platform services: advertising, account SDK, statistics and the web
 * socket. Each service has its own helper, and the entry function runs all four on the same
 * module. Advertising, SDK and statistics are reached through functions on a class, while sockets
 * are objects that a script creates. The constants bound next to them are the values scripts pass
 * in or compare with.
 */
#include "bindings/Bindings.h"
#include "engine/script/Binder.h"
#include "platform/ads/AdManager.h"
#include "platform/analytics/StatisticsManager.h"
#include "platform/sdk/SDKConst.h"
#include "platform/sdk/SDKManager.h"
#include "platform/socket/WebSocketExpand.h"

namespace cb {

namespace {

// Describes the lookup of an ad manager and the interface that such managers share.
void bindAds(ScriptModule& module) {
    // The constants are the identifiers meant for GetManagerByID, so scripts need not write raw
    // values.
    module.statics("AdManager")
        .constant("MOPUB", AdManager::MOPUB)
        .constant("GOOGLEPUB", AdManager::GOOGLEPUB)
        .constant("PLENVO", AdManager::PLENVO)
        .constant("ZAVRIK", AdManager::ZAVRIK)
        .constant("YOSTRA", AdManager::YOSTRA)
        .constant("FLOW", AdManager::FLOW)
        .function("GetManagerByID", &AdManager::GetManagerByID);

    // Only the common base is described, and without a constructor, so scripts work with any
    // provider through the same methods. Requesting, checking and showing are separate calls, each
    // in a video and an interstitial form.
    module.type<BaseAdManager>("BaseAdManager")
        .method("RegisterEvent", &BaseAdManager::RegisterEvent)
        .method("Init", &BaseAdManager::Init)
        .method("HasVideoAd", &BaseAdManager::HasVideoAd)
        .method("HasInterstitialAd", &BaseAdManager::HasInterstitialAd)
        .method("RequestVideoAd", &BaseAdManager::RequestVideoAd)
        .method("RequestInterstitialAd", &BaseAdManager::RequestInterstitialAd)
        .method("ShowVideoAd", &BaseAdManager::ShowVideoAd)
        .method("ShowInterstitialAd", &BaseAdManager::ShowInterstitialAd)
        .method("SetAdPos", &BaseAdManager::SetAdPos)
        .field("isUseInterstitial", &BaseAdManager::isUseInterstitial);
}

// Binds the event and result values together with the calls they belong to.
void bindSdk(ScriptModule& module) {
    // These are bound by address as static fields, not copied as constants. Scripts find them by
    // the exact quoted text, so changing a string here breaks every script that uses it.
    module.statics("SDKConst")
        .staticField("event_login_result", &SDKConst::event_login_result)
        .staticField("event_init_result", &SDKConst::event_init_result)
        .staticField("event_call_exit_game", &SDKConst::event_call_exit_game)
        .staticField("login_reult_success", &SDKConst::login_reult_success)
        .staticField("login_reult_cachelogin", &SDKConst::login_reult_cachelogin)
        .staticField("login_reult_cancle", &SDKConst::login_reult_cancle)
        .staticField("login_reult_nocache", &SDKConst::login_reult_nocache)
        .staticField("login_reult_noauthority", &SDKConst::login_reult_noauthority)
        .staticField("login_reult_error", &SDKConst::login_reult_error);

    // All calls are made on the class. The names loginOut and logout differ only slightly but lead
    // to two separate C++ functions, as do exitGame and exitGameDirect.
    module.statics("SDKManager")
        .function("init", &SDKManager::init)
        .function("zavrikSDKInit", &SDKManager::zavrikSDKInit)
        .function("onSdkInitComplete", &SDKManager::onSdkInitComplete)
        .function("callZavrikPersonalPrivacy", &SDKManager::callZavrikPersonalPrivacy)
        .function("openAgeTip", &SDKManager::openAgeTip)
        .function("login", &SDKManager::login)
        .function("loginOut", &SDKManager::loginOut)
        .function("checkCacheLogin", &SDKManager::checkCacheLogin)
        .function("createRole", &SDKManager::createRole)
        .function("enterGameRole", &SDKManager::enterGameRole)
        .function("updateRole", &SDKManager::updateRole)
        .function("logout", &SDKManager::logout)
        .function("exitGame", &SDKManager::exitGame)
        .function("exitGameDirect", &SDKManager::exitGameDirect);
}

// Binds the statistics channels and the calls that report to them.
void bindAnalytics(ScriptModule& module) {
    // FLOW exists here and in AdManager. The two are separate constants, each to be used only with
    // the functions of its own class.
    module.statics("StatisticsManager")
        .constant("APPSFLYER", StatisticsManager::APPSFLYER)
        .constant("TGA", StatisticsManager::TGA)
        .constant("VASTREL", StatisticsManager::VASTREL)
        .constant("FACEBOOK", StatisticsManager::FACEBOOK)
        .constant("FLOW", StatisticsManager::FLOW)
        .constant("QUENMAR_QUICK", StatisticsManager::QUENMAR_QUICK)
        .function("Init", &StatisticsManager::Init)
        .function("TrackEvent", &StatisticsManager::TrackEvent)
        .function("SetEventPropertie", &StatisticsManager::SetEventPropertie)
        .function("SetUser", &StatisticsManager::SetUser)
        .function("SetLoginId", &StatisticsManager::SetLoginId)
        .function("LogTime", &StatisticsManager::LogTime);
}

// Describes the one class of this group that scripts instantiate.
void bindWebSocket(ScriptModule& module) {
    // Construction goes through the factory function create instead of a C++ constructor. The
    // message types come from WSMessageFrame but are placed on this class, next to setMessageType,
    // which uses them. The timeout is static and therefore shared by all sockets, whereas status
    // belongs to one socket and is read-only for scripts.
    module.type<WebSocketExpand>("WebSocketExpand")
        .constructor(&WebSocketExpand::create)
        .constant("MESSAGE_FIX_ENC_NO_COMPRESS", WSMessageFrame::MESSAGE_FIX_ENC_NO_COMPRESS)
        .constant("MESSAGE_DYNAMIC_ENC_NO_COMPRESS", WSMessageFrame::MESSAGE_DYNAMIC_ENC_NO_COMPRESS)
        .constant("MESSAGE_NO_ENC", WSMessageFrame::MESSAGE_NO_ENC)
        .staticField("connectTimeoutMs", &WebSocketExpand::connectTimeoutMs)
        .readOnlyField("status", &WebSocketExpand::status)
        .method("Connect", &WebSocketExpand::Connect)
        .method("setAesKey", &WebSocketExpand::setAesKey)
        .method("setMessageType", &WebSocketExpand::setMessageType)
        .method("sendRequest", &WebSocketExpand::sendRequest)
        .method("destory", &WebSocketExpand::destory);
}

}  // namespace

// The order of the four calls does not matter, since no group names a type from another.
void bindPlatform(ScriptModule& module) {
    bindAds(module);
    bindSdk(module);
    bindAnalytics(module);
    bindWebSocket(module);
}

}  // namespace cb
