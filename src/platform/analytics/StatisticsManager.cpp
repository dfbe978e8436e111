/*
 * Creates analytics channels on request and routes later calls to them by id. Init builds a
 * channel and stores it in the shared map; the four event methods all go through pass, which finds
 * the channel there and runs the chosen operation on it. An id therefore has to be initialised
 * before its events have any effect.
 */
#include "platform/analytics/StatisticsManager.h"

#include "framework/MainInterface.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "platform/analytics/StatisticsChannels.h"

namespace cb {

namespace {

std::shared_ptr<BaseStatistics> makeChannel(std::string_view id) {
    if (id == StatisticsManager::APPSFLYER) return std::make_shared<AppsflyerManager>();
    if (id == StatisticsManager::TGA) return std::make_shared<TGAManager>();
    if (id == StatisticsManager::VASTREL) return std::make_shared<VastrelManager>();
    if (id == StatisticsManager::FACEBOOK) return std::make_shared<FacebookManager>();
    if (id == StatisticsManager::FLOW) return std::make_shared<FlowStatisticsManager>();
    if (id == StatisticsManager::QUENMAR_QUICK) return std::make_shared<QuenmarManager>();
    return nullptr;
}

}  // namespace

// Returns whatever the channel's own Init returns. A repeated or unknown id logs a warning and
// gives an empty optional instead, and an unknown id is not stored, so it warns again on each
// call.
OptionalText StatisticsManager::Init(const std::string& channelID, const OptionalText& extraMessage) {
    if (dicChannelManager.contains(channelID)) {
        LogsManager::warn("打点渠道已经初始化过, channel:{0}", channelID);
        return {};
    }
    const std::shared_ptr<BaseStatistics> channel = makeChannel(channelID);
    if (!channel) {
        LogsManager::warn("StatisticsManager未定义的渠道类型:{0}", channelID);
        return {};
    }
    // Stored before the channel's own Init runs, so one whose Init throws still counts as
    // initialised here.
    dicChannelManager[channelID] = channel;
    return channel->Init(extraMessage.value_or(""));
}

void StatisticsManager::TrackEvent(const std::string& channel, const OptionalText& eventMessage) {
    pass(channel, &BaseStatistics::TrackEvent, eventMessage);
}

void StatisticsManager::SetEventPropertie(const std::string& channel, const OptionalText& eventMessage) {
    pass(channel, &BaseStatistics::SetPropertie, eventMessage);
}

void StatisticsManager::SetUser(const std::string& channel, const OptionalText& eventMessage) {
    pass(channel, &BaseStatistics::SetUser, eventMessage);
}

void StatisticsManager::SetLoginId(const std::string& channel, const OptionalText& eventMessage) {
    pass(channel, &BaseStatistics::SetLoginId, eventMessage);
}

void StatisticsManager::LogTime() {
    if (ResourceManager::mainCtn) LogsManager::echo("加载时长:ts框架:{0}", ResourceManager::mainCtn->tsLoadingTime);
}

// The member pointer dispatches virtually: for channel "2", &BaseStatistics::SetUser ends in
// TGAManager's override. A null message reaches the channel as "".
void StatisticsManager::pass(const std::string& channel, void (BaseStatistics::*operation)(const std::string&),
                             const OptionalText& eventMessage) {
    if (const auto receiver = dicChannelManager.valueOr(channel)) (*receiver.*operation)(eventMessage.value_or(""));
}

}  // namespace cb
