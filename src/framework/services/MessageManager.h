#pragma once

#include <string>
#include <string_view>

#include "engine/core/Strings.h"
#include "framework/CallBacks.h"

namespace cb {

/// A listener on the message bus. It leaves the bus when it is destroyed.
class IMessgae {
public:
    virtual ~IMessgae();
    virtual void receiveMessgae(std::string_view eventName, const Value& datas) = 0;
};

using stringTwoDelegate = Delegate<void(const std::string& eventName, const OptionalText& payload)>;
using stringThreeDelegate = Delegate<void(const std::string& logType, const std::string& line, const std::string& tag)>;

/// Named events between native services, the scripts and the phone side.
class MessageManager {
public:
    /// Sent on the bus in the late pass of every frame.
    static constexpr std::string_view EVENT_UPDATEONLATER = "EVENT_UPDATEONLATER";
    /// Sent on the bus at a restart, just before every listener is dropped.
    static constexpr std::string_view EVENT_GAMEDESTORY = "EVENT_GAMEDESTORY";
    /// Sent to the phone side at start-up, so that it can take its splash screen down.
    static constexpr std::string_view EVENT_LOADING_END = "ENGINE_LOADING_END";

    static constexpr std::string_view LOGTYPE_ECHO = "echo";
    static constexpr std::string_view LOGTYPE_WARN = "warn";
    static constexpr std::string_view LOGTYPE_ERROR = "error";

    static inline stringTwoDelegate tsDelegate;
    static inline stringThreeDelegate tsLogAction;
    /// For the scripts' own use.
    static inline std::string tempTSResultStr;

    /// A listener that is registered twice is called twice.
    static void registMessage(std::string_view eventName, IMessgae* obj);
    static void removeMessage(std::string_view eventName, IMessgae* obj);
    static void removeObjEvent(IMessgae* obj);
    /// Calls the event's listeners, newest first.
    static void sendMessage(std::string_view eventName, const Value& datas = {});
    static void onGameDestory();

    /// From the scripts to the bus.
    static void receiveTS(const std::string& eventName, const OptionalText& eventParams);
    static void callTs(std::string_view eventName, const OptionalText& eventParams);
    static void callTsByJsData(std::string_view eventName, const Json& eventData = {});
    static void callTsLog(std::string_view logType, const std::string& msg, std::string_view tag);

    /// To the phone side. `eventParams` is JSON text, or empty for none.
    static void callNative(std::string_view eventName, std::string_view eventParams = {});
    static void csCallNative(std::string_view eventName, const Json& eventParam = {});
    /// From the phone side to the bus and the scripts.
    static void receiveNative(const std::string& eventName, const std::string& eventParams);
};

}  // namespace cb
