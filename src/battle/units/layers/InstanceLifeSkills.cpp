/*
 * Builds a role's skills from its config, files them by kind, and answers what a cast costs and
 * how fast it runs. initSkillData drops the old skills first, then makes each new one at level 1
 * and passes the normal ones through checkSkillStyle. Cast speed joins a stored value per skill,
 * kept on the whole body, with a bonus from the role's own attributes. The skill being cast is let
 * go when an idle, walk or dead action plays.
 */
#include <algorithm>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleObjControler.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/SkillExpandTrigger.h"
#include "battle/units/layers/InstanceLogical.h"

namespace cb {

namespace {

template <class Skill>
std::shared_ptr<Skill> findSkill(const std::vector<std::shared_ptr<Skill>>& skills, std::string_view skillId) {
    const auto found = std::ranges::find_if(skills, [&](const auto& skill) { return skill->skillId() == skillId; });
    return found == skills.end() ? nullptr : *found;
}

/// What a skill is cast at when its speed came out at 0 or less; 1/10000.
float fallBackToSlowest() {
    // Each fallback logs an error. 3000 means a speed of 0.3, so a cooldown of 90 frames stretches
    // to 300.
    LogsManager::errorTag("skillupValueError", "技能速率不能为0,设置最低速率为30%");
    return 3000;
}

}  // namespace

void InstanceLife::forgetSkills() {
    for (const auto& skill : normalSkills) BattleSkillData::retire(skill);
    for (const auto& skill : passiveSkills) BattleSkillData::retire(skill);
    for (const auto* skill : {&hitSkill, &baseSkill, &currentSkill}) BattleSkillData::retire(*skill);
    normalSkills.clear();
    passiveSkills.clear();
    walkFollowSkillLists.clear();
    hitSkill = nullptr;
    baseSkill = nullptr;
    currentSkill = nullptr;
    // Comes last, once the role's own pointers to the retired skills are gone. The energy skill is
    // not part of this and stays.
    BattleSkillData::releaseRetired();
}

void InstanceLife::initSkillData() {
    constexpr std::string_view notInCarnival = "98001";
    forgetSkills();
    // The configured hit skill is set directly, without start expands. A skill of the hit kind in
    // the list below replaces it.
    if (const Json id = cfgData.find("hitSkill"); !id.isNull()) hitSkill = makeSkill(id.asString());
    for (const Json id : getNormallSkillIds()) checkSkillStyle(makeSkill(id.asString()));
    if (BattleDebugTool::debugSkillId > 0 && lifeType == BattleConst::LIFE_PLAYER) {
        checkSkillStyle(makeSkill(std::to_string(BattleDebugTool::debugSkillId)));
    }

    for (const Json id : getPassiveSkills()) {
        if (isCarnival() && id.asString() == notInCarnival) continue;
        passiveSkills.push_back(controler->objControler->createPassiveSkill(id.asString(), 1, *asRole()));
    }
}

bool InstanceLife::isCarnival() const {
    return controler->gameMode == BattleConst::battle_game_mode_carnival;
}

std::shared_ptr<BattleSkillData> InstanceLife::makeSkill(std::string_view skillId) {
    return controler->objControler->createSkillData(skillId, 1, *asRole(), BattleConst::skill_kind_noraml);
}

// A skill of another kind is filed in no list, yet for the player camp it can still become the
// base skill and run its start expands. Other camps stop after the filing.
void InstanceLife::checkSkillStyle(std::shared_ptr<BattleSkillData> skill) {
    switch (skill->skillType) {
        case BattleConst::skill_kind_noraml: normalSkills.push_back(skill); break;
        case BattleConst::skill_kind_hit: hitSkill = skill; break;
        case BattleConst::skill_kind_follow: walkFollowSkillLists.push_back(skill); break;
        default: break;
    }
    if (camp != BattleConst::camp_player) return;
    adoptIfBaseSkill(skill);
    runStartExpands(std::move(skill));
}

void InstanceLife::adoptIfBaseSkill(const std::shared_ptr<BattleSkillData>& skill) {
    // If several skills qualify, the last one filed wins.
    if (skill->cfgData.find("equipType").asInt() == 1) baseSkill = skill;
}

void InstanceLife::runStartExpands(std::shared_ptr<BattleSkillData> skill) {
    SkillExpandTrigger::onCheckExpand(*asRole(), *skill, skill->onStartExpandArr);
}

Json InstanceLife::getNormallSkillIds() {
    return cfgData.find("skill").asArray();
}

Json InstanceLife::getPassiveSkills() {
    return cfgData.find("passiveSkill").asArray();
}

Json InstanceLife::getEnergySkills() {
    return BattleFunc::instance().getEnergySkills(cfgData, heroStarCfgData);
}

// The energy skill is recognised by address, not by id, and reads a different attribute from the
// rest. Stored 12000 plus a bonus of 3000 gives 15000, a speed of 1.5, so 90 frames become 60. The
// floor is applied twice: to the stored value, and again to the sum, which a negative bonus can
// bring to 0 or below.
float InstanceLife::getSkillSpeedUpValue(const BattleSkillData& skill) {
    const float bonus =
        attr(&skill == energySkill.get() ? BattleConst::attr_energyskillcd : BattleConst::attr_normallskillcd);
    if (bonus != 0 && BattleDebugTool::checkIsDebugRole(this)) {
        LogsManager::tempCullTag = "getSkillSpeedUpValue" + dataId;
        BattleLogsManager::debugRoleEcho(this, "这个角色获得技能加速效果:" + formatNumber(bonus));
    }
    const int stored = whole()._sKillSppedUpMap.valueOr(skill.skillId(), BattleConst::ratioOne);
    const float total = (stored > 0 ? static_cast<float>(stored) : fallBackToSlowest()) + bonus;
    return fromRatio(total > 0 ? total : fallBackToSlowest());
}

void InstanceLife::setSkillSpeedUpValue(std::string_view skillId, int value) {
    int& stored = whole()._sKillSppedUpMap[skillId];
    // A new entry reads 0 and starts from 10000: adding 2000 stores 12000. The sum is held at 0 or
    // above, and a stored 0 is later cast at the slowest speed.
    stored = std::max(0, (stored == 0 ? BattleConst::ratioOne : stored) + value);
}

int InstanceLife::getMpCost(const BattleSkillData* skill) const {
    if (!skill) skill = energySkill.get();
    if (!skill) return 0;
    // The attribute is a surcharge on top of the full cost: 2000 on a cost of 50 gives 1.2 times
    // 50, or 60. A negative value makes the skill cheaper.
    return toInt((fromRatio(attr(BattleConst::attr_mpcostratio)) + 1) * static_cast<float>(skill->mpCost));
}

// Normal skills are searched first, then the energy and hit skills, then the passive ones. An id
// not found among them counts as level 1.
int InstanceLife::getCfgSkillLevel(std::string_view targetSkillId) const {
    if (const auto normal = findSkill(normalSkills, targetSkillId)) return normal->level;
    for (const BattleSkillData* single : {energySkill.get(), hitSkill.get()}) {
        if (single && single->skillId() == targetSkillId) return single->level;
    }
    const auto passive = findSkill(passiveSkills, targetSkillId);
    return passive ? passive->level : 1;
}

std::shared_ptr<BattleSkillData> InstanceLife::getSkillByGroup(std::string_view skillId, const Skills& skillArr) {
    return findSkill(skillArr, skillId);
}

int InstanceLife::getEnergyLeftCd() const {
    return energySkill ? energySkill->leftSkillCd : 0;
}

int InstanceLife::getEnergyInitCd() const {
    // Without an energy skill this is 1 while the time left is 0, so dividing the one by the other
    // gives 0 and not a division by zero.
    return energySkill ? energySkill->skillInitCd() : 1;
}

void InstanceLife::playAction(std::string_view actionLabel, const ActionOptions& options) {
    // Decided before the base call, because the label is only a view of text owned elsewhere. The
    // skill is dropped after that call, so the base class still finds it while switching actions.
    const bool endsCast = actionLabel == BattleConst::LABEL_IDLE || actionLabel == BattleConst::LABEL_WALK ||
                          actionLabel == BattleConst::LABEL_DEAD;
    InstanceFindWay::playAction(actionLabel, options);
    if (endsCast) currentSkill = nullptr;
}

void InstanceLife::resumeIdleAction() {
    // A wait of 30 frames at animation speed 1.5 becomes 20. It must be taken before the base
    // call, since playing the idle action clears currentSkill.
    if (currentSkill) skillWaitFrame = roundToInt(currentSkill->skillWaitFrame / _aniPlaySpeed);
    InstanceFindWay::resumeIdleAction();
}

}  // namespace cb
