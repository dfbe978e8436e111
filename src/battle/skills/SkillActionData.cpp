#include "battle/skills/SkillActionData.h"

#include "battle/core/BattleFunc.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/units/layers/InstanceLogical.h"

namespace cb {

SkillActionData::SkillActionData(std::string_view skillEffectId, InstanceLogical& owner, BattleSkillData& skill,
                                 SkillActionTiming timing, int opportunity, BattleSkillData* relyonSkill)
    : cfgData(BattleFunc::instance().getCfgDatas("SkillEffect", skillEffectId)),
      skillEffectId(skillEffectId),
      logicType(cfgData.find("logicType").asInt()),
      sound(cfgData.find("sound").asString()),
      condition(intRowsOf(cfgData, "condition")),
      trigTimes(timing.trigTimes),
      effectJsonParam(textRowsOf(cfgData, "effectParams")),
      startEffectParams(textRowsOf(cfgData, "startEffectParams")),
      delay(BattleFunc::turnMinisecondToframe(timing.delayMs)),
      interval(BattleFunc::turnMinisecondToframe(timing.intervalMs)),
      resumeEnergy(timing.resumeEnergy),
      opportunity(opportunity),
      expandArr(textRowsOf(cfgData, "expand")),
      recount(cfgData.find("recount").asInt()),
      diedStyle(cfgData.find("diedStyle").asInt()),
      hitColor(cfgData.find("hitColor").asInt()),
      _numId(cfgData.find("numId").asString()),
      _logTag("SkillEffect:" + this->skillEffectId),
      _logicParams(textRowsOf(cfgData, "logicParams")) {
    readTarget();
    updateData(owner, skill, relyonSkill);
}

void SkillActionData::readTarget() {
    constexpr int lastSpecialChooseId = -2;
    const int targetId = cfgData.find("target").asInt();
    if (targetId > 0) {
        chooseTartgetCfg = BattleFunc::instance().getBtTargetCfg(TableUtils::getIntToString(targetId));
    } else if (targetId >= lastSpecialChooseId) {
        specialChooseId = targetId;
    }
}

void SkillActionData::updateData(InstanceLogical& newOwner, BattleSkillData& newSkill,
                                 BattleSkillData* newRelyonSkill) {
    owner = &newOwner;
    skill = shared(&newSkill);
    relyonSkill = shared(newRelyonSkill);

    if (_numId == skill->skillId()) {
        resolveRows(_logicParams, skillLogicalParams,
                    [&](const std::string& value) { return skill->getSkillValue(value, _logTag); });
    } else {
        resolveAtOwnersLevel(_logicParams, skillLogicalParams, *owner, _logTag);
    }
}

void SkillActionData::resolveAtOwnersLevel(TextRowsView levelValues, IntArr2& numbers, const InstanceLogical& unit,
                                           std::string_view logTag) const {
    const int level = unit.getCfgSkillLevel(_numId);
    resolveRows(levelValues, numbers, [&](const std::string& value) {
        return BattleFunc::instance().getSkillValueByParams(value, _numId, level, {}, logTag);
    });
}

void SkillActionData::bindGroup(const Json& ids, InstanceLogical& owner, BattleSkillData& skill,
                                std::vector<std::shared_ptr<SkillActionData>>& effects) {
    walkForward(effects, [&](const auto& effect) { effect->updateData(owner, skill, nullptr); });
    while (std::ssize(effects) < ids.size()) {
        effects.push_back(std::make_shared<SkillActionData>(ids[effects.size()].asString(), owner, skill));
    }
}

}  // namespace cb
