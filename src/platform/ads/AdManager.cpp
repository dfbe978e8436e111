/*
 * Hands out one ad manager per channel id, creating it on the first request and returning the same
 * object from then on.
 */
#include "platform/ads/AdManager.h"

#include "engine/core/Lists.h"
#include "framework/services/LogsManager.h"
#include "platform/ads/MopubAdManager.h"
#include "platform/ads/ZavrikAdManager.h"

namespace cb {

BaseAdManager& AdManager::GetManagerByID(const OptionalText& channelID) {
    const std::string id = channelID.value_or("dev");
    if (!dicChannelManager.contains(id)) dicChannelManager[id] = CreateManager(id);
    return *dicChannelManager[id];
}

std::shared_ptr<BaseAdManager> AdManager::CreateManager(std::string_view channelID) {
    if (channelID == MOPUB) return std::make_shared<MopubAdManager>();
    if (channelID == ZAVRIK) return std::make_shared<ZavrikAdManager>();
    // These four ids get the simulated base manager silently; any other id that reaches this line,
    // "dev" included, is logged when its manager is created.
    if (!contains(std::array{GOOGLEPUB, PLENVO, YOSTRA, FLOW}, channelID)) {
        LogsManager::warn("AdManager 未定义的SDK, id:{0}", channelID);
    }
    return std::make_shared<BaseAdManager>();
}

}  // namespace cb
