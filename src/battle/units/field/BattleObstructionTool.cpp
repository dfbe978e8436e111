/*
 * Loads the obstacle asset once into static storage and serves it as a whole list, by land id, or
 * as block areas. Init has to run before the getters have anything to give.
 */
#include "battle/units/field/BattleObstructionTool.h"

#include "engine/assets/TextAsset.h"
#include "framework/resources/ResourceCommonConst.h"
#include "framework/resources/ResourceManager.h"
#include "framework/utils/TableUtils.h"

namespace cb {

void BattleObstructionTool::Init() {
    // The flag is set before loading, so a failed load is not tried again and battleObsData stays
    // empty.
    if (std::exchange(isInit, true)) return;
    const std::string path(obstructionPath);
    const auto asset = ResourceManager::Instance().LoadAsset<TextAsset>(path, path, ResourceCommonConst::bundle_script);
    const Json content = asset ? TableUtils::jsonStrToObj(asset->text) : Json();
    if (content.isNull()) return;

    battleObsData = BattleObstructionInstanceData::fromJson(content);
    for (const ObstructionInstanceData& obstruction : battleObsData->ObstructionDataLists) {
        // Stores a copy, so later changes to the list do not reach the entries by land id.
        dics[obstruction.landId].push_back(obstruction);
    }
}

std::optional<std::vector<std::vector<int>>> BattleObstructionTool::GetObstacaleData() {
    if (!battleObsData) return std::nullopt;
    std::vector<std::vector<int>> areas;
    for (const ObstructionInstanceData& obstruction : battleObsData->ObstructionDataLists) {
        if (!obstruction.ObstuctionBlockLists.empty()) areas.push_back(obstruction.ObstuctionBlockLists);
    }
    return areas;
}

}  // namespace cb
