#pragma once

#include <memory>

#include "platform/analytics/BaseStatistics.h"

namespace cb {

/// The analytics channels by id. A channel lasts from its `Init` to the end of the run, through restarts too; calls
/// for one that was never started are ignored.
class StatisticsManager {
public:
    static constexpr std::string_view APPSFLYER = "1";
    static constexpr std::string_view TGA = "2";
    static constexpr std::string_view VASTREL = "4";
    static constexpr std::string_view FACEBOOK = "5";
    static constexpr std::string_view FLOW = "6";
    static constexpr std::string_view QUENMAR_QUICK = "7";

    /// Only the first call for a channel reaches it.
    static OptionalText Init(const std::string& channelID, const OptionalText& extraMessage);
    static void TrackEvent(const std::string& channel, const OptionalText& eventMessage);
    static void SetEventPropertie(const std::string& channel, const OptionalText& eventMessage);
    static void SetUser(const std::string& channel, const OptionalText& eventMessage);
    static void SetLoginId(const std::string& channel, const OptionalText& eventMessage);

    /// Logs how long the scripts took to start.
    static void LogTime();

private:
    static void pass(const std::string& channel, void (BaseStatistics::*operation)(const std::string&),
                     const OptionalText& eventMessage);

    static inline OrderedMap<std::string, std::shared_ptr<BaseStatistics>> dicChannelManager;
};

}  // namespace cb
