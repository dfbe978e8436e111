#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "battle/units/field/BattleObstructionInstanceData.h"
#include "engine/core/OrderedMap.h"

namespace cb {

/// Loads where the obstacles stand, once for the whole run.
class BattleObstructionTool {
public:
    static constexpr std::string_view obstructionPath = "Assets/Scripts/other/obstructonData.asset";

    static void Init();
    /// The block areas of the obstacles that have one; nothing when no asset is loaded.
    static std::optional<std::vector<std::vector<int>>> GetObstacaleData();
    static const BattleObstructionInstanceData* GetObstracle() { return battleObsData ? &*battleObsData : nullptr; }
    static void OnDestroyGame() {}

    static inline bool isInit = false;
    static inline std::optional<BattleObstructionInstanceData> battleObsData;
    static inline OrderedMap<int, std::vector<ObstructionInstanceData>> dics;  ///< by land id
};

}  // namespace cb
