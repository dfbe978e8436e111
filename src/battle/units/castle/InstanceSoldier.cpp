/*
 * Sets up a soldier unit and finds the highest of its talent levels.
 */
#include "battle/units/castle/InstanceSoldier.h"

#include <algorithm>

namespace cb {

InstanceSoldier::InstanceSoldier(BattleLogicalControler* controler) : InstanceLogical(controler) {
    lifeType = BattleConst::LIFE_SOLDIER;
    classModel = BattleConst::model_role;
}

std::string InstanceSoldier::getTalnetId() {
    const Json talents = _data.find("talents");
    if (talents.isNull()) return "";
    int highest = 0;
    for (const Json level : talents) highest = std::max(highest, level.asInt());
    // Levels 3, 7 and 5 give "7". When none is above zero, the result of an earlier call is
    // returned again.
    if (highest > 0) _maxTalentId = std::to_string(highest);
    return _maxTalentId;
}

}  // namespace cb
