#pragma once

#include "engine/core/Value.h"
#include "platform/analytics/BaseStatistics.h"

namespace cb {

/// The publisher group's cloud analytics, on the phone side: the only channel that reports anything.
class VastrelManager final : public BaseStatistics {
public:
    static constexpr std::string_view TRACK_EVENT_NAME = "VASTREL_TRACK";

    OptionalText Init(const std::string& extraMessage) override;
    void TrackEvent(const std::string& eventMessage) override;
};

class AppsflyerManager final : public BaseStatistics {
public:
    static constexpr std::string_view TRACK_EVENT_NAME = "APPSFLYER_TRACK";
    static constexpr std::string_view MEDIASOURCE_EVENT_NAME = "APPSFLYER_MEDIASOURCE";
    static constexpr std::string_view MEDIASOURCE_SAVE_KEY = "Appsflyer_MediaSource";
    static constexpr std::string_view PACKAGE_NAME = "platform.Appsflyer.AppsflyerManager";

    /// Shaped for a repeating timer, `timerID`: once the phone side knows where the install came from, it stores that,
    /// tells the scripts and stops the timer.
    void TryGetMediaSource(const Values& keyvalueArr);
    void SendMediaSourceToTs(const std::string& mediaSource);

    int timerID = 0;
};

/// Keeps its account settings and sends nothing.
class TGAManager final : public BaseStatistics {
public:
    /// These three throw `JsonError` for a malformed text.
    OptionalText Init(const std::string& extraMessage) override;
    void SetUser(const std::string& eventMessage) override { SetUser(Json::parse(eventMessage)); }
    void SetPropertie(const std::string& eventMessage) override { SetPropertie(Json::parse(eventMessage)); }
    void SetUser(const Json& /*jsonData*/) {}
    void SetPropertie(const Json& /*jsonData*/) {}

    OptionalText APP_ID = "";
    OptionalText URL = "";
};

class FacebookManager final : public BaseStatistics {};

class FlowStatisticsManager final : public BaseStatistics {
public:
    /// This service takes texts, in columns named by position: "tab_a", "tab_b"...
    void ParseMessage(const Json& jsonData, const OptionalText& key, OrderedMap<std::string, std::string>& dic) const;

    int asciiStart = 'a';
};

class QuenmarManager final : public BaseStatistics {
public:
    OptionalText Init(const std::string& /*extraMessage*/) override { return ""; }
};

}  // namespace cb
