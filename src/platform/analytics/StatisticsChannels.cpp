/*
 * Connects several analytics channels to the native side and the scripts. One forwards events to
 * native code, one asks it for a media source and passes the answer to the scripts, one keeps its
 * settings from JSON, and one turns messages into columns named by position.
 */
#include "platform/analytics/StatisticsChannels.h"

#include <ctime>

#include <fmt/chrono.h>

#include "engine/device/StoredSettings.h"
#include "framework/services/LogsManager.h"
#include "framework/services/MessageManager.h"
#include "framework/services/NativeBridge.h"
#include "framework/services/TimerManager.h"

namespace cb {

namespace {

// Keeps a missing setting null, distinct from an empty text.
OptionalText textOrNull(const Json& member) {
    return member.isNull() ? OptionalText() : member.asString();
}

/// "2024-01-31 23:59:59" in UTC; "" for a time outside the calendar.
std::string dateText(std::chrono::sys_seconds time) {
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm date{};
    return gmtime_r(&seconds, &date) ? fmt::format("{:%Y-%m-%d %H:%M:%S}", date) : "";
}

}  // namespace

OptionalText VastrelManager::Init(const std::string& extraMessage) {
    // The start message is itself sent as an event.
    TrackEvent(extraMessage);
    return {};
}

void VastrelManager::TrackEvent(const std::string& eventMessage) {
    MessageManager::callNative(TRACK_EVENT_NAME, eventMessage);
}

void AppsflyerManager::TryGetMediaSource(const Values&) {
    const std::string source = NativeBridge::current ? NativeBridge::current->ask(PACKAGE_NAME, "getMediaSource") : "";
    // No bridge or no answer yet: returning here leaves the timer in place, which is removed only
    // once a source has been stored and sent.
    if (source.empty()) return;
    StoredSettings::setString(MEDIASOURCE_SAVE_KEY, source);
    SendMediaSourceToTs(source);
    TimerManager::instance().remove(timerID);
}

void AppsflyerManager::SendMediaSourceToTs(const std::string& mediaSource) {
    MessageManager::callTs(MEDIASOURCE_EVENT_NAME, Json::object({{"mediaSource", mediaSource}}).dump());
}

OptionalText TGAManager::Init(const std::string& extraMessage) {
    const Json settings = Json::parse(extraMessage);
    APP_ID = textOrNull(settings.find("appId"));
    URL = textOrNull(settings.find("url"));
    return {};
}

void FlowStatisticsManager::ParseMessage(const Json& jsonData, const OptionalText& key,
                                         OrderedMap<std::string, std::string>& dic) const {
    const Json members = key ? jsonData.find(*key) : jsonData;
    for (int position = 0; position < members.size(); ++position) {
        const Json member = members[position];
        if (member.isNull()) continue;
        if (member.isArray() || member.isObject()) {
            LogsManager::warn("flow pushevent ParseMessage, value is not string, number or boolean");
        }
        std::string letter;
        // The column depends on the position, not the key. Nulls use up theirs: in {"a": 1, "b":
        // null, "c": 2}, "c" gets the character at `asciiStart` + 2.
        appendCodePoint(letter, asciiStart + position);
        const Property property = propertyOf(member);
        const auto* date = std::get_if<std::chrono::sys_seconds>(&property);
        // Dates are rewritten, "DateTime:86400" as "1970-01-02 00:00:00"; other members keep their
        // own text rather than the converted property.
        dic[fmt::format("tab_{0}", letter)] = date ? dateText(*date) : member.asString();
    }
}

}  // namespace cb
