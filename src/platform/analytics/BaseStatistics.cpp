/*
 * Flattens the scripts' JSON into typed properties, passing each member that is not null through
 * `propertyOf`. A key already in `dic` is overwritten.
 */
#include "platform/analytics/BaseStatistics.h"

#include "engine/core/Numbers.h"

namespace cb {

void BaseStatistics::ParseMessage(const Json& jsonData, const OptionalText& key, Properties& dic) {
    const Json members = key ? jsonData.find(*key) : jsonData;
    for (int i = 0; i < members.size(); ++i) {
        if (!members[i].isNull()) dic[members.keyAt(i)] = propertyOf(members[i]);
    }
}

BaseStatistics::Property BaseStatistics::propertyOf(const Json& member) {
    if (member.isNumber()) return member.asDouble();
    if (member.isBool()) return member.asBool();
    const std::string text = member.asString();
    // "DateTime:86400" becomes 2 January 1970, 00:00 UTC; if no number can be parsed after the
    // prefix, the member stays a text.
    const auto seconds =
        text.starts_with(DATETIME_PREFIX) ? parseLong(text.substr(DATETIME_PREFIX.size())) : std::nullopt;
    return seconds ? Property(std::chrono::sys_seconds(std::chrono::seconds(*seconds))) : text;
}

}  // namespace cb
