#pragma once

#include <memory>
#include <string_view>

#include "battle/core/BattleConst.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/layers/InstanceLogical.h"
#include "framework/maths/RandomUtis.h"

namespace cb::skilltest {

/// Makes a final value exactly `value` through the extra layer, as a buff would.
inline void setAttr(InstanceLogical& unit, int attrId, int value) {
    AttributeExtendData& sheet = *unit.attrData;
    const AttrId id(attrId);
    sheet.updateOneAttr(id, {value - toInt(sheet.getOneAttr(id)), 0}, sheet.extraAttr);
}

inline int attr(const InstanceLogical& unit, int attrId) {
    return toInt(unit.attrData->getOneAttr(AttrId(attrId)));
}

/// Draws taken from the battle's random stream so far.
inline int draws() {
    const RandomYinzi* stream = RandomUtis::findYinzi(BattleFunc::battleRandomIndex);
    return stream ? stream->step : 0;
}

/// A skill of `owner`, as the factory gives it out.
inline std::shared_ptr<BattleSkillData> giveSkill(InstanceLogical& owner, std::string_view skillId,
                                                  int kind = BattleConst::skill_kind_noraml) {
    return owner.controler->objControler->createSkillData(skillId, 1, owner, kind);
}

/// One of the skill's effects, bound to its owner.
inline std::shared_ptr<SkillActionData> effectOf(BattleSkillData& skill, std::string_view effectId) {
    return std::make_shared<SkillActionData>(effectId, *skill.owner, skill);
}

}  // namespace cb::skilltest
