#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Json.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Strings.h"

namespace cb {

/// One analytics channel. Every call takes JSON text made by the scripts; what a channel leaves out, it ignores.
class BaseStatistics {
public:
    virtual ~BaseStatistics() = default;

    virtual OptionalText Init(const std::string& /*extraMessage*/) { return {}; }
    virtual void TrackEvent(const std::string& /*eventMessage*/) {}
    virtual void SetUser(const std::string& /*eventMessage*/) {}
    virtual void SetPropertie(const std::string& /*eventMessage*/) {}
    virtual void SetLoginId(const std::string& /*eventMessage*/) {}

    /// Marks a text as a date, given in seconds since 1970.
    static constexpr std::string_view DATETIME_PREFIX = "DateTime:";
    using Property = std::variant<std::string, double, bool, std::chrono::sys_seconds>;
    using Properties = OrderedMap<std::string, Property>;

    /// Adds the members of `jsonData`, or of its member `key`, that are not null. An array or object counts as "".
    static void ParseMessage(const Json& jsonData, const OptionalText& key, Properties& dic);

protected:
    static Property propertyOf(const Json& member);
};

}  // namespace cb
