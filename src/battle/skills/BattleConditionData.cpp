/*
 * Keeps the parameter texts of a "Condition" row and turns them into numbers anew at each setData,
 * so the results must be used before another skill binds the same record.
 */
#include "battle/skills/BattleConditionData.h"

#include "battle/core/BattleFunc.h"
#include "battle/skills/BattleSkillData.h"

namespace cb {

BattleConditionData::BattleConditionData(std::string_view id)
    : cfgData(BattleFunc::instance().getCfgDatas("Condition", id)),
      type(cfgData.find("type").asInt()),
      _id(id),
      _logTag("Condition:" + _id),
      _params(TableUtils::turnJsonArrToStrArr2(cfgData.find("params"))) {}

void BattleConditionData::setData(const BattleSkillData& skill) {
    resolveRows(_params, conditionLogicalParams,
                [&](const std::string& value) { return skill.getSkillValue(value, _logTag); });
}

}  // namespace cb
