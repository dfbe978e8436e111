/*
 * Plays sprite animations for roles, each drawn as one quad. CreateOneRole fills a pooled record,
 * and UpdateTween advances its frame counter; whenever a new sprite is due, showCurrentFrame
 * removes the old quad and adds another at the role's position. The record therefore holds the
 * quad's current batch and slot, which change as the animation runs. findFrame turns role,
 * animation and frame into a sprite and remembers the result.
 */
#include "battle/presentation/quads/BattleRoleRenderControler.h"

#include <fmt/format.h>

#include "battle/core/BattleLogicalControler.h"
#include "battle/core/PoolCode.h"
#include "battle/world/map/BattleLayerControler.h"
#include "framework/services/LogsManager.h"
#include "framework/services/PoolTools.h"

namespace cb {

BattleRoleRenderControler::BattleRoleRenderControler(BattleLogicalControler* logicalControler)
    : BattleRenderBaseControler(logicalControler) {
    // Both keys become part of the sprite names that findFrame builds, so they must match the
    // atlas.
    RoleAnimationCfg["monster_101"]["run"] = {60, 3};
    RoleAnimationCfg["monster_102"]["run"] = {75, 3};
    RoleAnimationCfg["monster_103"]["atk"] = {30, 1};
    RoleAnimationCfg["monster_103"]["run"] = {60, 3};
    RoleAnimationCfg["monster_104"]["run"] = {75, 3};
    RoleAnimationCfg["monster_105"]["run"] = {75, 3};
    RoleAnimationCfg["monster_112"]["run"] = {60, 3};
    RoleAnimationCfg["monster_113"]["run"] = {60, 3};
    RoleAnimationCfg["monster_114"]["run"] = {66, 3};
}

void BattleRoleRenderControler::SetData() {
    startDrawing(logicalControler->layerControler->a22, roleRootName, {rolePath, roleBundle, "monster_101_run_0"},
                 BattleConst::zorder_role_final);
}

BattleRoleRenderControler::Container BattleRoleRenderControler::CreateContainer() {
    return takeContainer(PoolCode::POOL_ROLE_RENDER, rolePrefabName);
}

// Roles go first, each giving back its quad and its record; the containers must be pooled before
// the base clears their list.
void BattleRoleRenderControler::OnDisable() {
    while (!roleInfoLists.empty()) RemoveRoleData(roleInfoLists.front());
    poolContainers(PoolCode::POOL_ROLE_RENDER);
    BattleRenderBaseControler::OnDisable();
}

std::shared_ptr<QuadRoleParams> BattleRoleRenderControler::CreateOneQuadRoleParam() {
    return PoolTools::getOrMakeShared<QuadRoleParams>(PoolCode::POOL_QUADROLEPARAMS);
}

std::shared_ptr<QuadRoleParams> BattleRoleRenderControler::CreateOneRole(std::string_view roleName,
                                                                         std::string_view animationName, bool isLoop,
                                                                         float x, float y, float scale) {
    std::shared_ptr<QuadRoleParams> role = CreateOneQuadRoleParam();
    role->roleName = roleName;
    role->pos = {x, y, 0};
    role->scale = scale;
    role->isPause = false;
    // Before showCurrentFrame, which needs the animation and frame set here. A record from the
    // pool has slot numbers of -1, left by removeQuad, so no other role's quad is removed.
    PlayAnimation(*role, animationName, isLoop);
    showCurrentFrame(*role);
    roleInfoLists.push_back(role);
    return role;
}

// Resets the counter but leaves the quad alone: the new animation shows at the next UpdateTween,
// or once a pause ends. An unlisted animation is logged and gets the defaults of SpineFrameData.
void BattleRoleRenderControler::PlayAnimation(QuadRoleParams& roleParam, std::string_view animationName, bool isLoop) {
    const auto* animations = RoleAnimationCfg.find(roleParam.roleName);
    const SpineFrameData* listed = animations ? animations->find(animationName) : nullptr;
    if (!listed) LogsManager::errorTag("actionerror", "没有这个动作:", roleParam.roleName, animationName);

    const SpineFrameData frames = listed ? *listed : SpineFrameData();
    roleParam.animationName = animationName;
    roleParam.isLoop = isLoop;
    roleParam.currentFrame = 0;
    // Must not be zero, as UpdateTween takes a remainder by it.
    roleParam.interval = frames.interval;
    roleParam.finalFrame = frames.totalFrame;
}

void BattleRoleRenderControler::UpdateRolePos(QuadRoleParams& roleParam, float x, float y) {
    // Stored as well as applied, because the next sprite's quad is placed at pos; otherwise the
    // role would jump back.
    roleParam.pos = {x, y, 0};
    UpdateOneMeshPos(GetSpriteMeshDataById(roleParam.rootId, roleParam.id), x, y);
}

// Takes the pointer by value: OnDisable passes the list's own front element, which is erased here.
// A role that is no longer listed is left alone, so its record is not pooled twice.
void BattleRoleRenderControler::RemoveRoleData(std::shared_ptr<QuadRoleParams> roleParam) {
    if (!eraseFirst(roleInfoLists, roleParam)) return;
    removeQuad(*roleParam);
    PoolTools::cacheItem(PoolCode::POOL_QUADROLEPARAMS, roleParam);
}

const QuadSprite& BattleRoleRenderControler::findFrame(std::string_view roleName, std::string_view animationName,
                                                       int frame) {
    // Keeps a pointer to the base's entry, whose address is stable, and so builds the name just
    // once: monster_101, run and 3 give monster_101_run_3.
    const QuadSprite*& sprite = cacheSpriteNameDics[roleName][animationName][frame];
    if (!sprite) sprite = &findQuadSprite(fmt::format("{}_{}_{}", roleName, animationName, frame));
    return *sprite;
}

const std::string& BattleRoleRenderControler::GetCacheRoleSpriteName(std::string_view roleName,
                                                                     std::string_view animationName, int frame) {
    return findFrame(roleName, animationName, frame).name;
}

void BattleRoleRenderControler::UpdateTween() {
    walkBackward(roleInfoLists, [this](const std::shared_ptr<QuadRoleParams>& role) {
        if (role->isPause) return;
        // The counter rises by one per update, and sprites are shown at multiples of the interval.
        // With interval 3 and final frame 6, sprites 0, 3 and 6 appear and a loop takes 7 updates;
        // without a loop the counter stays at 6.
        if (role->currentFrame % role->interval == 0) showCurrentFrame(*role);
        if (role->currentFrame != role->finalFrame) {
            ++role->currentFrame;
        } else if (role->isLoop) {
            role->currentFrame = 0;
        }
    });
}

void BattleRoleRenderControler::showCurrentFrame(QuadRoleParams& role) {
    removeQuad(role);
    const QuadSprite& frame = findFrame(role.roleName, role.animationName, role.currentFrame);
    // Without a quad the numbers stay at -1, and the next call tries again.
    if (const QuadPtr quad = addQuad(frame, role.pos, {}, role.scale)) {
        role.rootId = quad->rootIndex;
        role.id = quad->id;
    }
}

void BattleRoleRenderControler::removeQuad(QuadRoleParams& role) {
    RemoveMeshData(GetSpriteMeshDataById(role.rootId, role.id));
    // Marks the role as having no quad. With the old numbers kept, a later removal could hit a
    // quad that has since taken the slot.
    role.rootId = role.id = -1;
}

}  // namespace cb
