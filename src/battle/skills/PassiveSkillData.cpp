/*
 * Builds a passive skill and fills it from its configuration row, again whenever its level
 * changes.
 */
#include "battle/skills/PassiveSkillData.h"

#include "battle/core/BattleFunc.h"

namespace cb {

std::shared_ptr<PassiveSkillData> PassiveSkillData::create(std::string_view skillId, int level, InstanceLogical& owner,
                                                           int skillType, BattleSkillData* relyonSkill) {
    // The level is set after construction, because updateLevel() is what loads the configuration;
    // a new passive is empty until then.
    auto passive = std::make_shared<PassiveSkillData>(skillId, owner, skillType, relyonSkill);
    passive->updateLevel(level);
    return passive;
}

void PassiveSkillData::updateLevel(int newLevel) {
    if (newLevel == level) return;
    BattleSkillData::updateLevel(newLevel);

    cfgData = BattleFunc::instance().getCfgDatas("PassiveSkill", skillId());
    readCooldown();
    effectType = cfgData.find("effectType").asInt();
    opportunity = cfgData.find("opportunity").asInt();
    cdTime = cfgData.find("cdTime").asInt();
    condition = intRowsOf(cfgData, "condition");

    // Runs after the base class has taken the new level, since the parameter texts are turned into
    // numbers through getSkillValue().
    const std::string logTag = "PassiveSkillData" + skillId();
    resolveRows(textRowsOf(cfgData, "logicalParams"), skillLogicalParams,
                [&](const std::string& value) { return getSkillValue(value, logTag); });
}

void PassiveSkillData::cacheOneSkillAction(std::shared_ptr<SkillActionData> effect) {
    skillActionArr.push_back(std::move(effect));
}

}  // namespace cb
