/*
 * Builds the working record of a skill effect from its "SkillEffect" row and binds it to a unit
 * and a skill. The constructor takes over the columns that depend on the row alone, then leaves
 * the rest to `updateData`, which sets the owner and skills and turns the level texts into
 * numbers. `bindGroup` sends effects that already exist down the same path, so a record can pass
 * to a new owner without reading its row again.
 */
#include "battle/skills/SkillActionData.h"

#include "battle/core/BattleFunc.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/units/layers/InstanceLogical.h"
#include "engine/core/Lists.h"

namespace cb {

namespace {

SpareText logTagOf(std::string_view skillEffectId) {
    constexpr std::string_view prefix = "SkillEffect:";
    SpareText tag;
    tag.reserve(prefix.size() + skillEffectId.size());
    tag.append(prefix).append(skillEffectId);
    return tag;
}

}  // namespace

std::shared_ptr<SkillActionData> SkillActionData::create(std::string_view skillEffectId, InstanceLogical& owner,
                                                         BattleSkillData& skill, SkillActionTiming timing,
                                                         int opportunity, BattleSkillData* relyonSkill) {
    // Puts the record and its reference counts into a single block from the spare block allocator.
    return std::allocate_shared<SkillActionData>(SpareBlockAllocator<SkillActionData>(), skillEffectId, owner, skill,
                                                 timing, opportunity, relyonSkill);
}

// Members are initialised in the order of their declaration. `cfgData` is declared first, so its
// columns can be read by the members after it.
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
      tempChooseArr(SpareLists<InstanceLogical*>::take()),
      expandArr(textRowsOf(cfgData, "expand")),
      recount(cfgData.find("recount").asInt()),
      diedStyle(cfgData.find("diedStyle").asInt()),
      hitColor(cfgData.find("hitColor").asInt()),
      _numId(cfgData.find("numId").asString()),
      _logTag(logTagOf(skillEffectId)),
      _logicParams(textRowsOf(cfgData, "logicParams")) {
    readTarget();
    // Has to come after the initialiser list, as it reads `_numId`, `_logTag` and `_logicParams`.
    updateData(owner, skill, relyonSkill);
}

SkillActionData::~SkillActionData() {
    giveBackRows(skillLogicalParams);
    SpareLists<InstanceLogical*>::giveBack(tempChooseArr);
}

// An id of 7 loads the target rule "7", and -1 is kept as `specialChooseId`. An id of -5 sets
// neither, so the effect behaves as with 0.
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
    // The owner is a plain pointer while both skills are held shared, so the effect does not keep
    // its unit alive.
    owner = &newOwner;
    skill = shared(&newSkill);
    relyonSkill = shared(newRelyonSkill);

    takeSpareRows(_logicParams, skillLogicalParams);
    // The bound skill resolves its own values. Values that belong to another skill are resolved at
    // the owner's level in that one. Both ways need the binding above to be done.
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

// Effects are matched by position and keep the row they were made from, so a list must be reused
// with the same ids. With three ids and one effect, the first is bound anew and the other two are
// created, already bound by their constructor.
void SkillActionData::bindGroup(const Json& ids, InstanceLogical& owner, BattleSkillData& skill,
                                std::vector<std::shared_ptr<SkillActionData>>& effects) {
    walkForward(effects, [&](const auto& effect) { effect->updateData(owner, skill, nullptr); });
    while (std::ssize(effects) < ids.size()) {
        effects.push_back(create(ids[effects.size()].asString(), owner, skill));
    }
}

}  // namespace cb
