#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "platform/ads/BaseAdManager.h"

namespace cb {

/// One manager for each ad channel. They last for the whole run, through restarts too.
class AdManager {
public:
    static constexpr std::string_view MOPUB = "mopub";
    static constexpr std::string_view GOOGLEPUB = "googlepub";
    static constexpr std::string_view PLENVO = "plenvo";
    static constexpr std::string_view ZAVRIK = "zavrik";
    static constexpr std::string_view YOSTRA = "yostra";
    static constexpr std::string_view FLOW = "flow";

    /// Null is the channel "dev". An unknown channel gets simulated ads, and one warning.
    static BaseAdManager& GetManagerByID(const OptionalText& channelID);

private:
    static std::shared_ptr<BaseAdManager> CreateManager(std::string_view channelID);

    static inline OrderedMap<std::string, std::shared_ptr<BaseAdManager>> dicChannelManager;
};

}  // namespace cb
