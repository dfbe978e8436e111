/*
 * Decides which passive skills of a unit answer a battle event and hands them to
 * PassiveSkillTrigger. An event arrives as an opportunity number with up to four values; passives
 * are filtered by opportunity, active flag and cooldown, then by their configured conditions. A
 * condition id leads to a cached record, whose type picks a check function from a table. These
 * records are shared between skills and resolved again at each lookup, so one has to be used
 * before the next lookup of the same id. Passives can end the battle or trigger one another, hence
 * the battle tickets and the count per frame.
 */
#include "battle/skills/ConditionTrigger.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleConditionData.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/PassiveSkillTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/field/InstanceItem.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/BattleStatisticsControler.h"
#include "battle/world/drops/BattlePropControler.h"
#include "framework/maths/RandomUtis.h"
#include "framework/services/LogsManager.h"

namespace cb {

namespace {

// Kept as a float so that dividing a whole-number cell by it keeps the fraction.
constexpr float ratioOne = BattleConst::ratioOne;
/// From this trigger on, within one logic frame, a passive counts as stuck in a loop.
constexpr int loopingTriggers = 100;

// Keyed by condition id. The records sit behind pointers, so a reference to one stays valid while
// the map grows; init() is what ends it.
OrderedMap<int, std::unique_ptr<BattleConditionData>> conditionDataCache;

/// What every check is asked.
struct Question {
    InstanceLogical& unit;
    // The shared cache record, not a copy: its rows are those resolved for `skill`, and change
    // when the same condition is looked up for another skill.
    const BattleConditionData& condition;
    const BattleSkillData& skill;
    const EventParams& event;

    RowReader<int> firstRow() const {
        return cb::firstRow(condition.conditionLogicalParams, "Condition", condition.id());
    }

    /// Whether one of the rows that have that many cells passes.
    template <class Test>
    bool anyRow(int cells, Test passes) const {
        // Rows are alternatives, so one that passes is enough. A row that is too short is passed
        // over, and a condition without rows fails.
        return std::ranges::any_of(condition.conditionLogicalParams, [&](const IntArr1& row) {
            return RowReader(row, "Condition", condition.id()).has(cells) && passes(row);
        });
    }

    /// One of the event's values; null when it has none, and logged too when it is of another kind.
    template <class T>
    T* read(const Value& value) const {
        // A null value gets through fitsEvent and then reads as null, so callers need a single
        // null test for both an absent value and one of the wrong kind.
        return fitsEvent<T>(value, "Condition", condition.id()) ? value.as<T>() : nullptr;
    }

    /// Whether one of the units that the event affects passes.
    template <class Test>
    bool anyAffected(Test passes) const {
        // Fails for an event without a unit list and for one whose list is empty, whatever the
        // test says.
        const UnitList* units = read<UnitList>(event.p1);
        return units && std::ranges::any_of(*units, [&](InstanceLogical* affected) { return passes(*affected); });
    }
};

// The first row is [compare type, ratio], in parts of ratioOne; further rows are not read. A unit
// with 30 of 120 hp has a quarter of ratioOne, so compare type 2 passes if the cell is larger than
// that.
bool checkHpRatio(const Question& asked, const InstanceLogical& unit) {
    const RowReader row = asked.firstRow();
    const int ratio = truncateMeasure(unit.hp() / unit.maxHp() * ratioOne);
    return row.has(2) && ConditionTrigger::compareValue(ratio, row[1], row[0]);
}

// The role kind is judged from the asking unit's side, with the kind in the first cell of the row.
bool checkIsTargetType(const Question& asked, const InstanceLogical& other) {
    return asked.anyRow(
        1, [&](const IntArr1& row) { return ChooseTrigger::checkRoleKindCondition(asked.unit, other, row, 0); });
}

// Rows are [buff id, compare type, layers]. A unit without the buff fails even a "less than" row,
// because a missing buff does not count as zero layers.
bool checkBuffLayer(const Question& asked, InstanceLogical& unit) {
    return asked.anyRow(3, [&](const IntArr1& row) {
        const auto buff = unit.getBuffById(TableUtils::getIntToString(row[0]));
        return buff && ConditionTrigger::compareValue(buff->layerNums, row[2], row[1]);
    });
}

bool checkHasBuff(const Question& asked, InstanceLogical& unit) {
    return asked.anyRow(1, [&](const IntArr1& row) { return unit.getBuffById(TableUtils::getIntToString(row[0])); });
}

bool checkHasBuffGroup(const Question& asked, InstanceLogical& unit) {
    return asked.anyRow(1, [&](const IntArr1& row) { return unit.getBuffByGroup(row[0]); });
}

/// Rows are [buff id, reason]; one without a reason stands for the ordinary end of a buff.
bool checkBuffRemove(const Question& asked, int reason) {
    // With no buff in the event there is nothing to match, and the check fails.
    const BattleBuffData* buff = asked.read<BattleBuffData>(asked.event.p3);
    const bool isOrdinary = reason == 0 || reason == BattleConst::buff_remove_all;
    // A row [7] passes when buff 7 ends with reason 0 or buff_remove_all; a row [7, 4] passes for
    // reason 4 and no other.
    return buff && asked.anyRow(1, [&](const IntArr1& row) {
        return isIdOf(buff->id(), row[0]) && (row.size() > 1 ? reason == row[1] : isOrdinary);
    });
}

/// Chance. A certain one draws nothing.
bool checkCondition_1(const Question& asked) {
    const RowReader row = asked.firstRow();
    if (!row.has(1)) return false;
    // The order matters: a cell of ratioOne or more passes before the draw, so the shared battle
    // random sequence does not advance. Otherwise a cell of a quarter of ratioOne passes on a draw
    // of up to 0.25.
    return row[0] >= BattleConst::ratioOne ||
           RandomUtis::getOneRandom(BattleFunc::battleRandomIndex) <= row[0] / ratioOne;
}

bool checkCondition_2(const Question& asked) {
    return checkHpRatio(asked, asked.unit);
}

// Passes as soon as one affected unit meets the hp row; the asking unit's own hp plays no part,
// unlike in type 2.
bool checkCondition_3(const Question& asked) {
    return asked.anyAffected([&](InstanceLogical& unit) { return checkHpRatio(asked, unit); });
}

bool checkCondition_4(const Question& asked) {
    return asked.anyAffected([&](InstanceLogical& unit) { return checkIsTargetType(asked, unit); });
}

/// An affected unit took a critical hit.
bool checkCondition_5(const Question& asked) {
    return asked.anyAffected(
        [](InstanceLogical& unit) { return unit.tempBeUsedValue.type == BattleConst::damage_baoji; });
}

/// The last hit on the unit missed.
bool checkCondition_6(const Question& asked) {
    // A missing hit result points to a condition used at the wrong moment. It is logged, but the
    // comparison below still decides the answer.
    if (asked.unit.tempBeUsedValue.empty()) {
        LogsManager::errorTag("checkCondition_6",
                              "检查是否配置条件错误.还没有判定结果,condition:", asked.condition.id(),
                              "skill:", asked.skill.skillId());
    }
    return asked.unit.tempBeUsedValue.type == BattleConst::damage_miss;
}

/// An affected unit has just been killed.
bool checkCondition_7(const Question& asked) {
    return asked.anyAffected([&](InstanceLogical& unit) {
        // Zero hp alone is not enough: diedBeHitNums must still be 0, and the unit has to fit one
        // of the role kind rows, so a condition without rows never passes.
        return unit.hp() <= 0 && unit.diedBeHitNums == 0 && checkIsTargetType(asked, unit);
    });
}

/// A certain unit is on the same side.
bool checkCondition_8(const Question& asked) {
    // The side's list is a pointer that can be null, so it is tested before it is walked.
    return asked.unit.campArr && asked.anyRow(1, [&](const IntArr1& row) {
        return std::ranges::any_of(*asked.unit.campArr,
                                   [&](const InstanceLogical* ally) { return isIdOf(ally->dataId, row[0]); });
    });
}

bool checkCondition_9(const Question& asked) {
    return asked.anyAffected([&](InstanceLogical& unit) { return checkBuffLayer(asked, unit); });
}

bool checkCondition_10(const Question& asked) {
    return asked.anyAffected([&](InstanceLogical& unit) { return checkHasBuff(asked, unit); });
}

bool checkCondition_11(const Question& asked) {
    return asked.anyAffected([&](InstanceLogical& unit) { return checkHasBuffGroup(asked, unit); });
}

/// The event is about a certain buff.
bool checkCondition_12(const Question& asked) {
    // The affected unit itself is ignored; it only has to exist. Passing buff_remove_all as the
    // reason makes a row [buff id] match by id alone.
    return asked.anyAffected([&](InstanceLogical&) { return checkBuffRemove(asked, BattleConst::buff_remove_all); });
}

bool checkCondition_13(const Question& asked) {
    return checkHasBuff(asked, asked.unit);
}

bool checkCondition_14(const Question& asked) {
    return checkHasBuffGroup(asked, asked.unit);
}

bool checkCondition_15(const Question& asked) {
    return checkBuffLayer(asked, asked.unit);
}

bool checkCondition_16(const Question& asked) {
    // The reason is the event's fourth value, so this type belongs to the two buff removal
    // opportunities, which carry one.
    return checkBuffRemove(asked, asked.event.p4.asInt());
}

/// Who died, by rows [side, life type].
bool checkCondition_17(const Question& asked) {
    constexpr int otherSide = 2, eitherSide = 3;
    const InstanceLogical* dead = asked.read<InstanceLogical>(asked.event.p3);
    return dead && asked.anyRow(2, [&](const IntArr1& row) {
        // Life type has to match for every side. For side 2 the last test reads isAlly != true, so
        // units of the other camp pass; for a value other than 2 and 3 it reads isAlly != false,
        // so units of the same camp pass.
        const bool isAlly = dead->camp == asked.unit.camp;
        return dead->lifeType == row[1] && (row[0] == eitherSide || isAlly != (row[0] == otherSide));
    });
}

/// The skill of the event's effect, by rows [kind, value]. The kinds below 5 are those of skills.
bool checkCondition_18(const Question& asked) {
    constexpr int anySkill = 5, bySkillId = 6, byGroup = 7, byEffectId = 8;
    // Some opportunities carry something else here, or nothing, such as a whole skill when a buff
    // is received. Those end in the warning and a failed condition.
    const SkillActionData* effect = asked.event.p2.as<SkillActionData>();
    if (!effect) {
        LogsManager::warn("条件判断18没有指定对应的技能效果进行判定,检查时机是否正确,skillId:", asked.skill.skillId());
        return false;
    }
    // One cell is asked for at first because kind 5 and the skill types need no value; kinds 6 to
    // 8 ask for the second cell themselves.
    return asked.anyRow(1, [&](const IntArr1& cells) {
        const RowReader row(cells, "Condition", asked.condition.id());
        switch (row[0]) {
            case anySkill: return true;
            case bySkillId: return row.has(2) && isIdOf(effect->skill->skillId(), row[1]);
            case byGroup: return row.has(2) && effect->skill->groupId == row[1];
            case byEffectId: return row.has(2) && isIdOf(effect->skillEffectId, row[1]);
            default: return effect->skill->skillType == row[0];
        }
    });
}

/// The event's effect, by rows [kind, value].
bool checkCondition_19(const Question& asked) {
    constexpr int byEffectId = 1, byLogicType = 2;
    const SkillActionData* effect = asked.event.p2.as<SkillActionData>();
    if (!effect) {
        LogsManager::warn("条件判断19没有指定对应的技能效果进行判定,检查时机是否正确,skillId:", asked.skill.skillId());
        return false;
    }
    return asked.anyRow(2, [&](const IntArr1& row) {
        return (row[0] == byEffectId && isIdOf(effect->skillEffectId, row[1])) ||
               (row[0] == byLogicType && effect->logicType == row[1]);
    });
}

/// The unit's attribute against an affected unit's, by rows [compare type, attribute id].
bool checkCondition_20(const Question& asked) {
    // Without affected units the answer is no, and the rows are not looked at, so a faulty one is
    // not reported either.
    if (!asked.anyAffected([](InstanceLogical&) { return true; })) return false;
    for (const IntArr1& row : asked.condition.conditionLogicalParams) {
        // A missing id ends the whole condition and not just this row: rows before it may already
        // have passed, rows after it are not tried.
        const AttrId attrId(elementOr(row, 1));
        if (!attrId) {
            LogsManager::tempCullTag = "conditionError" + asked.condition.id();
            LogsManager::errorTag("conditionError", "condtion配置错误,id:", asked.condition.id(), "没有属性id");
            return false;
        }
        // Both sides are cut to whole numbers before they are compared. A row [1, id] passes when
        // the unit has 120 and an affected unit 100.
        const int own = truncateMeasure(asked.unit.getAttrValue(attrId));
        const auto compares = [&](InstanceLogical& other) {
            return ConditionTrigger::compareValue(own, truncateMeasure(other.getAttrValue(attrId)), row[0]);
        };
        if (asked.anyAffected(compares)) return true;
    }
    return false;
}

/// An affected unit, by rows [life type, id or 0].
bool checkCondition_21(const Question& asked) {
    return asked.anyRow(2, [&](const IntArr1& row) {
        return asked.anyAffected([&](InstanceLogical& unit) {
            // Both cells must hold for the same unit. An id of 0 accepts whatever unit has that
            // life type.
            return unit.lifeType == row[0] && (row[1] == 0 || parseInt(unit.dataId) == row[1]);
        });
    });
}

bool checkCondition_22(const Question& asked) {
    return asked.anyRow(1, [&](const IntArr1& row) {
        return asked.anyAffected([&](InstanceLogical& unit) { return unit.lifeSortKind == row[0]; });
    });
}

/// Kills so far. Unlike the others, its rows have the value before the compare type.
bool checkCondition_23(const Question& asked) {
    const int kills = asked.unit.controler->statistControler->killNums;
    // A row [10, 6] asks for a multiple of ten, so it passes at 0, 10 and 20 kills. Swapping the
    // cells as in the other types would ask for a multiple of 6 instead.
    return asked.anyRow(2, [&](const IntArr1& row) { return ConditionTrigger::compareValue(kills, row[0], row[1]); });
}

/// The item that was picked up.
bool checkCondition_24(const Question& asked) {
    // Here the first value is the item and not a unit list, so this type fits the pickup
    // opportunity alone; elsewhere read() logs the mismatch and the check fails.
    const InstanceItem* item = asked.read<InstanceItem>(asked.event.p1);
    return item && asked.anyRow(1, [&](const IntArr1& row) { return isIdOf(item->itemId, row[0]); });
}

/// A car is (1) or is not (-1) in furvex mode.
bool checkCondition_25(const Question& asked) {
    // Units that are not heroes fail for 1 and for -1 alike. A first cell other than these two
    // matches nothing.
    const auto* car = dynamic_cast<const InstanceHero*>(&asked.unit);
    const RowReader row = asked.firstRow();
    return car && row.has(1) && row[0] == (car->currentKillFurvexSchedule > 0 ? 1 : -1);
}

/// A counter has been started and has not passed its limit: [attribute id, 1, limit].
bool checkCondition_26(const Question& asked) {
    const RowReader row = asked.firstRow();
    if (!row.has(3)) return false;
    const int count = asked.unit.attrData->getOnlyReadDecreaseAttr(AttrId(row[0]));
    // A count of -1 stands for a counter that was not started. The limit itself still passes: with
    // [id, 1, 3] counts 0 to 3 pass and 4 fails.
    return row[1] == 1 && count != -1 && count <= row[2];
}

/// From type 1 on.
constexpr std::array checkConditionToFunction = {
    checkCondition_1,  checkCondition_2,  checkCondition_3,  checkCondition_4,  checkCondition_5,  checkCondition_6,
    checkCondition_7,  checkCondition_8,  checkCondition_9,  checkCondition_10, checkCondition_11, checkCondition_12,
    checkCondition_13, checkCondition_14, checkCondition_15, checkCondition_16, checkCondition_17, checkCondition_18,
    checkCondition_19, checkCondition_20, checkCondition_21, checkCondition_22, checkCondition_23, checkCondition_24,
    checkCondition_25, checkCondition_26,
};

/// Counts a trigger; false once there have been too many in this logic frame.
bool countTrigger(PassiveSkillData& passive, int frame) {
    // The first trigger in a new frame stores that frame and starts again from zero, so the limit
    // never adds up over frames.
    if (std::exchange(passive.triggerFrame, frame) != frame) passive.triggerNums = 0;
    // Triggers 1 to 99 of a frame go through; the hundredth and those after it are refused and
    // logged until the frame changes.
    if (++passive.triggerNums < loopingTriggers) return true;
    LogsManager::errorTag("passiveError", "被动技能死循环了,id:", passive.skillId(),
                          "opportunity:", passive.opportunity);
    return false;
}

}  // namespace

void ConditionTrigger::init() {
    conditionDataCache.clear();
}

void ConditionTrigger::onOpportunityByInstance(int opportunity, InstanceLogical& unit, const EventParams& event) {
    // Passives also stay silent once diedState is set, whichever unit is asked.
    if (unit.camp == BattleConst::camp_enemy || unit.controler->propControler->diedState != 0) return;

    const BattleTicket battle = unit.controler->ticket();
    // The list is walked by index and its size read anew each round, because a passive that runs
    // may add or remove passives, which would invalidate iterators.
    for (size_t i = 0; i < unit.passiveSkills.size() && !battle.ended(); ++i) {
        if (unit.passiveSkills[i]->opportunity != opportunity) continue;
        // A copy of the pointer, so that the passive outlives its own removal from the list while
        // it is checked and run.
        const std::shared_ptr<PassiveSkillData> passive = unit.passiveSkills[i];
        if (!passive->isActive || passive->leftSkillCd != 0) continue;
        // Conditions come after the cheaper filters, so a passive that is cooling down draws no
        // random number. The battle is asked again before anything runs.
        if (!checkOneOpportunity(unit, *passive, passive->condition, event) || battle.ended()) continue;
        // Counting comes last: attempts that fail their conditions do not use up the frame's
        // limit.
        if (countTrigger(*passive, unit.controler->updateCount)) {
            PassiveSkillTrigger::runOnePassiveSkill(unit, *passive, event);
        }
    }
}

void ConditionTrigger::onOpportunityByArr(int opportunity, const RoleList& units, const EventParams& event) {
    // Needed before front(), which must not be called on an empty list. The first unit's ticket
    // then serves for the whole list, so the units have to belong to one battle.
    if (units.empty()) return;
    const BattleTicket battle = units.front()->controler->ticket();
    walkBackward(units, [&](InstanceLogical* unit) {
        if (!battle.ended()) onOpportunityByInstance(opportunity, *unit, event);
    });
}

bool ConditionTrigger::checkOneOpportunity(InstanceLogical& unit, const BattleSkillData& skill,
                                           IntRowsView conditionRows, const EventParams& event) {
    // Looks up and checks one id at a time, so that the shared record is used before another
    // lookup can resolve it anew.
    const auto passes = [&](int id) { return checkOneCondition(unit, getCacheConditionData(id, skill), skill, event); };
    // Rows are alternatives and the ids in a row must all pass: [[1, 2], [3]] means 1 and 2, or
    // else 3. Both walks stop early, so a chance placed after a failed id is not drawn.
    return conditionRows.empty() ||
           std::ranges::any_of(conditionRows, [&](const IntArr1& ids) { return std::ranges::all_of(ids, passes); });
}

const BattleConditionData& ConditionTrigger::getCacheConditionData(int id, const BattleSkillData& skill) {
    if (!conditionDataCache.contains(id)) {
        conditionDataCache[id] = std::make_unique<BattleConditionData>(std::to_string(id));
    }
    BattleConditionData& condition = *conditionDataCache[id];
    // Done on a cache hit too, since the same condition may hold different values for another
    // skill or level.
    condition.setData(skill);
    return condition;
}

bool ConditionTrigger::checkOneCondition(InstanceLogical& unit, const BattleConditionData& condition,
                                         const BattleSkillData& skill, const EventParams& event) {
    // Type 1 is at index 0, so a type of 0 falls outside the table like one beyond its end and is
    // logged. Widening first keeps the subtraction from overflowing.
    if (const auto* check = elementAt(checkConditionToFunction, int64_t{condition.type} - 1)) {
        return (*check)({unit, condition, skill, event});
    }
    LogsManager::errorTag("battleCfgError", "错误的条件类型,id:", condition.id(), "type:", condition.type);
    return false;
}

bool ConditionTrigger::compareValue(int value1, int value2, int compareType) {
    switch (compareType) {
        case 1: return value1 > value2;
        case 2: return value1 < value2;
        case 3: return value1 == value2;
        case 4: return value1 >= value2;
        case 5: return value1 <= value2;
        // Zero counts as a multiple of zero and nothing else does, which avoids a division by
        // zero. The wider type covers the smallest int divided by -1, which would overflow.
        case 6: return value2 == 0 ? value1 == 0 : int64_t{value1} % value2 == 0;
        default: return false;
    }
}

}  // namespace cb
