/*
 * Carries named events between native listeners, the scripts and the phone side. Listeners sit in
 * one list per event name, the scripts are reached through delegates, and the phone side gets JSON
 * text. Events from the scripts and from the phone side both enter the bus through `sendMessage`.
 * The lists hold bare pointers, so a listener must leave before it dies, which the destructor of
 * `IMessgae` sees to.
 */
#include "framework/services/MessageManager.h"

#include <map>

#include <fmt/format.h>

#include "framework/services/LogsManager.h"
#include "framework/services/NativeBridge.h"
#include "framework/services/NewestFirst.h"

namespace cb {

namespace {

// The serial rises with each registration across all events, so new entries at the end keep a list
// sorted by it, oldest first.
struct Registration {
    int64_t serial;
    IMessgae* listener;
};

/// Lists are emptied but never erased, so a dispatch can hold on to its own.
auto& _msgMap() {
    // Never freed: listeners in other statics leave it from their destructors.
    static auto& lists = *new std::map<std::string, std::vector<Registration>, std::less<>>;
    return lists;
}

void removeFrom(std::vector<Registration>& list, const IMessgae* listener) {
    std::erase_if(list, [&](const Registration& entry) { return entry.listener == listener; });
}

}  // namespace

IMessgae::~IMessgae() {
    MessageManager::removeObjEvent(this);
}

void MessageManager::registMessage(std::string_view eventName, IMessgae* obj) {
    static int64_t lastSerial = 0;
    if (!obj) return;
    auto list = _msgMap().find(eventName);
    if (list == _msgMap().end()) list = _msgMap().try_emplace(std::string(eventName)).first;
    list->second.push_back({++lastSerial, obj});
}

void MessageManager::removeMessage(std::string_view eventName, IMessgae* obj) {
    if (const auto list = _msgMap().find(eventName); list != _msgMap().end()) removeFrom(list->second, obj);
}

void MessageManager::removeObjEvent(IMessgae* obj) {
    for (auto& [eventName, list] : _msgMap()) removeFrom(list, obj);
}

void MessageManager::sendMessage(std::string_view eventName, const Value& datas) {
    const auto list = _msgMap().find(eventName);
    if (list == _msgMap().end()) return;
    // A listener may register for a new event during the walk: `std::map` leaves its other entries
    // in place, so this list stays valid.
    walkNewestFirst(list->second, &Registration::serial,
                    [&](auto entry) { entry->listener->receiveMessgae(eventName, datas); });
}

void MessageManager::onGameDestory() {
    for (auto& [eventName, list] : _msgMap()) list.clear();
}

void MessageManager::receiveTS(const std::string& eventName, const OptionalText& eventParams) {
    LogsManager::echo("接收消息", eventName + "_" + eventParams.value_or(""));
    // Missing parameters reach the listeners as a null value and an empty text as a text, though
    // the echo shows both alike.
    sendMessage(eventName, eventParams ? Value(*eventParams) : Value());
}

void MessageManager::callTs(std::string_view eventName, const OptionalText& eventParams) {
    tsDelegate(std::string(eventName), eventParams);
}

void MessageManager::callTsByJsData(std::string_view eventName, const Json& eventData) {
    // Null data becomes no text at all, rather than the text "null".
    callTs(eventName, eventData.isNull() ? OptionalText() : eventData.dump());
}

void MessageManager::callTsLog(std::string_view logType, const std::string& msg, std::string_view tag) {
    if (!tsLogAction) return Console::log(fmt::format("{}:{}", logType, msg));
    tsLogAction(std::string(logType), msg, std::string(tag));
}

void MessageManager::callNative(std::string_view eventName, std::string_view eventParams) {
    std::string error;
    const Json params = eventParams.empty() ? Json() : Json::tryParse(eventParams, &error);
    // Malformed text is logged and not sent. Empty text skips the parser and goes out with null
    // `params`.
    if (!error.empty()) return LogsManager::errorTag("jsonError", "Malformed message parameters", eventName, error);
    csCallNative(eventName, params);
}

void MessageManager::csCallNative(std::string_view eventName, const Json& eventParam) {
    if (!NativeBridge::current) return;
    // Both are kept from one message to the next, so that a frequent one, such as a vibration, allocates nothing.
    static const Json envelope = Json::object({{"event", ""}, {"params", {}}});
    static std::string spareText;
    std::string text = std::move(spareText);  // a message sent while the phone side reads this one has its own
    // The buffer still holds the last message, or unspecified contents if it was moved from.
    text.clear();
    envelope.set("event", eventName);
    envelope.set("params", eventParam);
    envelope.dump(text);
    // Lets go of the payload, which the static envelope would otherwise keep until the next
    // message. The text is finished by now, so a nested message may also reuse the envelope.
    envelope.set("params", Json());
    NativeBridge::current->onMessage(text);
    spareText = std::move(text);
}

void MessageManager::receiveNative(const std::string& eventName, const std::string& eventParams) {
    // The bus comes first, so native listeners have had the event before the scripts hear of it.
    sendMessage(eventName, eventParams);
    callTs(eventName, eventParams);
}

}  // namespace cb
