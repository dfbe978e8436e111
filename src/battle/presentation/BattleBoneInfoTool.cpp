/*
 * Loads recorded mount point positions from JSON and answers where a point is in a given frame of
 * an action. `init` must come first: it creates the table and has `parseJsonToDic` fill it by
 * role, bone and action. `getLocalBonePos` then only reads, until `onDestroyGame` drops both the
 * JSON and the table.
 */
#include "battle/presentation/BattleBoneInfoTool.h"

#include <fmt/format.h>

#include "battle/core/BattleLogsManager.h"
#include "engine/core/Lists.h"
#include "framework/resources/ResourceManager.h"

namespace cb {

namespace {

constexpr std::string_view fixedAction = "idle";

void appendPosition(std::vector<Vec3>& track, const Json& position) {
    // An entry that is not an array adds no point, so a track can be shorter than its JSON list.
    if (position.isArray()) track.emplace_back(position[0].asFloat(), position[1].asFloat(), position[2].asFloat());
}

BattleOfflineBoneInfo parseBone(const Json& json) {
    BattleOfflineBoneInfo bone;
    // Such a bone has no tracks, so asking for it later ends in the logged zero position.
    if (!json.isObject()) return bone;
    bone.type = json.find("type").asInt();
    if (bone.type == BattleOfflineBoneInfo::fixed) {
        appendPosition(bone.actionNameWithPosDics[fixedAction], json.find("pos"));
        return bone;
    }
    bone.frame = json.find("frame").asInt();
    const Json actions = json.find("action").asObject();
    for (int i = 0; i < actions.size(); ++i) {
        std::vector<Vec3>& track = bone.actionNameWithPosDics[actions.keyAt(i)];
        for (const Json position : actions[i].asArray()) appendPosition(track, position);
    }
    return bone;
}

const Vec3* positionOf(const BattleOfflineBoneInfo& bone, std::string_view actionName, int frame) {
    const bool isFixed = bone.type == BattleOfflineBoneInfo::fixed;
    // A fixed bone answers any action and frame with its single position.
    const std::vector<Vec3>* track = bone.actionNameWithPosDics.find(isFixed ? fixedAction : actionName);
    return track ? elementAt(*track, isFixed ? 0 : frame) : nullptr;
}

}  // namespace

void BattleBoneInfoTool::init() {
    if (boneInfoDics) return;
    // Set before the file is read: parsing does nothing without it, and it also marks the loading
    // as done, so an empty result is not read again until `onDestroyGame`.
    boneInfoDics.emplace();
    boneInfoJson = ResourceManager::Instance().getOtherCfgsDataByPath("boneInfoCfg");
    parseJsonToDic();
}

void BattleBoneInfoTool::parseJsonToDic() {
    for (int i = 0; boneInfoDics && i < boneInfoJson.size(); ++i) {
        // Roles already in the table are kept, so a repeated call adds just the new ones.
        if (boneInfoDics->contains(boneInfoJson.keyAt(i))) continue;
        Bones& bones = (*boneInfoDics)[boneInfoJson.keyAt(i)];
        const Json role = boneInfoJson[i].asObject();
        for (int bone = 0; bone < role.size(); ++bone) bones[role.keyAt(bone)] = parseBone(role[bone]);
    }
}

void BattleBoneInfoTool::onDestroyGame() {
    boneInfoJson = nullptr;
    boneInfoDics.reset();
}

Vec3 BattleBoneInfoTool::getLocalBonePos(std::string_view roleName, std::string_view boneName, int index,
                                         std::string_view actionName, int frame) {
    if (!boneInfoDics) {
        BattleLogsManager::battleError("离线骨骼挂点配置表为空!");
        return {};
    }
    if (const Bones* bones = index == 1 ? boneInfoDics->find(roleName) : nullptr) {
        const BattleOfflineBoneInfo* bone = bones->find(boneName);
        // For "hand" and index 1, "hand" is tried first and then "hand_1". The second name is used
        // only if the first bone does not exist, not if it lacks the frame.
        if (!bone) bone = bones->find(fmt::format("{}_{}", boneName, index));
        if (const Vec3* position = bone ? positionOf(*bone, actionName, frame) : nullptr) return *position;
    }
    BattleLogsManager::battleError(fmt::format("获取战斗离线骨骼数据为空!角色名称{},骨骼名称{}", roleName, boneName));
    return {};
}

}  // namespace cb
