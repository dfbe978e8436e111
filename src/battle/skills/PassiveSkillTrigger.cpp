/*
 * Carries out passive skills once their conditions have passed, and gives or takes back the
 * attributes of global passives. For an event, runOnePassiveSkill starts the cooldown and picks a
 * handler by effect type; handlers change one-shot attributes, fire skill effects, fill the
 * event's substitution list or create bullets. Global attributes go another way: what a unit
 * received is recorded as a grant in the passive, and taking back works from those records. The
 * handler table must be filled by init() before the first event, and effects can end the battle,
 * so longer work asks a ticket between steps.
 */
#include "battle/skills/PassiveSkillTrigger.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleObjControler.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/SkillActionData.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/units/effects/InstanceBullet.h"
#include "battle/units/layers/InstanceLogical.h"

namespace cb {

namespace {

constexpr std::string_view table = "PassiveSkill";

/// What every handler is told.
struct PassiveUse {
    InstanceLogical& unit;
    PassiveSkillData& passive;
    const EventParams& event;
    // Initialised from `unit`, so it has to stay declared after it. Taking the ticket up front
    // lets handlers ask about the battle after they have changed it.
    BattleTicket battle = unit.controler->ticket();

    RowReader<int> firstRow() const { return cb::firstRow(passive.skillLogicalParams, table, passive.skillId()); }

    /// Visits the rows that have that many cells, while the battle lasts.
    template <class Visitor>
    void forEachRow(int cells, Visitor visit) const {
        // Rows come from the passive's resolved parameters, so the numbers a visitor sees are
        // those of the current level.
        cb::forEachRow(passive.skillLogicalParams, cells, table, passive.skillId(), battle, visit);
    }

    template <class T>
    bool fits(const Value& value) const {
        // A null value fits too, so handlers still have to test the pointer they read.
        return fitsEvent<T>(value, table, passive.skillId());
    }

    /// Adds the first cell to a one-shot attribute.
    void addOnce(AttrId attrId) const {
        // The cell goes into the fixed part, with a percent of 0. Without a usable first row
        // nothing changes.
        if (const RowReader row = firstRow(); row.has(1)) unit.attrData->changeOneTempAttr(attrId, {row[0], 0});
    }
};

/// A new effect that runs as part of `skill`, on behalf of the passive.
std::shared_ptr<SkillActionData> makeEffect(int effectId, PassiveSkillData& passive, BattleSkillData& skill) {
    // The effect belongs to the passive's owner even when `skill` is a different one, as it is for
    // substituted effects.
    return std::make_shared<SkillActionData>(std::to_string(effectId), *passive.owner, skill, SkillActionTiming{}, 0,
                                             &passive);
}

/// The passive's own effect of that id, made when it is first needed.
std::shared_ptr<SkillActionData> ownEffect(int effectId, PassiveSkillData& passive) {
    std::shared_ptr<SkillActionData> effect = passive.getActionById(TableUtils::getIntToString(effectId));
    // Keeping the new effect in the passive means later triggers find and reuse the same object,
    // together with whatever state it has gathered.
    if (!effect) passive.cacheOneSkillAction(effect = makeEffect(effectId, passive, passive));
    return effect;
}

void adoptTargetRule(SkillActionData& effect, const SkillActionData& trigger) {
    const bool hasTargets = !trigger.tempChooseArr.empty();
    // The list and the rule below come from the same source, the triggering effect if it has
    // chosen targets and its skill otherwise, so that they match each other.
    const RoleList& targets = hasTargets ? trigger.tempChooseArr : trigger.skill->tempChooseArr;
    // An empty list is not copied, which leaves the effect's own earlier targets in place.
    if (!targets.empty()) effect.tempChooseArr = targets;
    effect.chooseTartgetCfg = hasTargets ? trigger.chooseTartgetCfg : trigger.skill->chooseTartgetCfg;
}

void nothing(const PassiveUse&) {}

/// Fires its effects, which find their own targets.
void runPassiveSkill_1(const PassiveUse& use) {
    PassiveSkillTrigger::useSkillActions(use.unit, use.passive, nullptr, nullptr);
}

void runPassiveSkill_4(const PassiveUse& use) {
    use.addOnce(BattleConst::attr_final_damage);
}

/// Fires its effects at the event's units.
void runPassiveSkill_5(const PassiveUse& use) {
    // A value of the wrong kind stops the handler, while a missing one does not: useSkillActions()
    // then lets the effects choose their targets.
    if (!use.fits<UnitList>(use.event.p1) || !use.fits<SkillActionData>(use.event.p2)) return;
    PassiveSkillTrigger::useSkillActions(use.unit, use.passive, use.event.p2.as<SkillActionData>(),
                                         use.event.p1.as<UnitList>());
}

/// Final damage by the first row [kind, key, value] that matches the event's buff.
void runPassiveSkill_6(const PassiveUse& use) {
    if (!use.fits<BattleBuffData>(use.event.p3)) return;
    const BattleBuffData* buff = use.event.p3.as<BattleBuffData>();
    std::optional<int> bonus;
    use.forEachRow(3, [&](const IntArr1& row) {
        // The walk cannot be broken off, so later rows return here once a bonus is found. If rows
        // worth 200 and 300 both match, in that order, the bonus is 200 and not 500.
        if (bonus || !buff || row[0] > BattleConst::buff_kind_group) return;
        if (SkillActionTrigger::checkBuffKind(*buff, row[0], row[1])) bonus = row[2];
    });
    use.unit.attrData->changeOneTempAttr(BattleConst::attr_final_damage, {bonus.value_or(0), 0});
}

void runPassiveSkill_8(const PassiveUse& use) {
    use.addOnce(BattleConst::attr_final_betreated);
}

void runPassiveSkill_9(const PassiveUse& use) {
    use.addOnce(BattleConst::attr_final_relief);
}

/// One-shot attributes, by rows [attribute id, fixed, percent]. The percent grows along a volley of bullets.
void runPassiveSkill_10(const PassiveUse& use) {
    if (!use.fits<InstanceBullet>(use.event.p3)) return;
    const InstanceBullet* bullet = use.event.p3.as<InstanceBullet>();
    // The first bullet has index 1 and gets no percent: a cell of 50 gives 0, 50 and 100 for
    // bullets 1 to 3. Without a bullet the factor is 1, so the percent applies as configured.
    const int64_t steps = bullet ? bullet->bulletIndex - 1 : 1;
    use.forEachRow(3, [&](const IntArr1& row) {
        // The fixed cell is not scaled. The product is formed in 64 bits and then limited to the
        // int range instead of overflowing.
        use.unit.attrData->changeOneTempAttr(AttrId(row[0]), {row[1], saturate(row[2] * steps)});
    });
}

/// Puts its effects in place of the one that is about to run.
void runPassiveSkill_11(const PassiveUse& use) {
    PassiveSkillData& passive = use.passive;
    // A passive without rows leaves the list alone, including what another passive has put there.
    if (passive.skillLogicalParams.empty()) return;
    SubstitutionList* substitutes = use.event.p3.as<SubstitutionList>();
    const SkillActionData* replaced = use.event.p2.as<SkillActionData>();
    if (!substitutes || !replaced) {
        LogsManager::tempCullTag = "passiveerror_11" + passive.skillId();
        return LogsManager::errorTag("passiveerror_11", "被动技能效果参数错误,skillId:", passive.skillId());
    }

    // The list is emptied first, so when several passives answer the same event the last one
    // decides.
    substitutes->clear();
    for (const IntArr1& row : passive.skillLogicalParams) {
        // A short row is logged and skipped; the remaining rows still add their effects.
        if (row.size() < 2) {
            LogsManager::errorTag("skillParamsError",
                                  "被动技能变更效果参数长度错误,应该有2个,skillid:" + passive.skillId());
            continue;
        }
        // An effect the passive already holds is used as it is. Otherwise a new one is made inside
        // the replaced effect's skill and not kept in the passive, because it is tied to that
        // skill.
        const auto own = passive.getActionById(TableUtils::getIntToString(row[0]));
        substitutes->push_back(own ? own : makeEffect(row[0], passive, *replaced->skill));
    }
}

/// The bonuses of passive slots, by rows [slot from 1, value].
void runPassiveSkill_12(const PassiveUse& use) {
    // Slots are counted from 1 in the rows and from 0 in the attribute sheet.
    use.forEachRow(2, [&](const IntArr1& row) { use.unit.attrData->setPassiveSkillDmg(row[0] - 1, row[1]); });
}

/// The curve of the damage bonus by the target's hp.
void runPassiveSkill_13(const PassiveUse& use) {
    // Zero cells are asked for because the length of a curve is free; the row is handed over
    // whole.
    use.forEachRow(0, [&](const IntArr1& row) { use.unit.attrData->setExtDmgAdd(row); });
}

/// One-shot attributes that dwindle with each use, by rows [attribute id, fixed, percent, loss for each use].
void runPassiveSkill_14(const PassiveUse& use) {
    use.forEachRow(4, [&](const IntArr1& row) {
        const AttrId attrId(row[0]);
        // The count is read once for each row, so the fixed and percent parts lose the same
        // amount. The product is 64 bits wide to avoid overflow.
        const int64_t loss = int64_t{use.unit.attrData->getDecreaseAttr(attrId)} * row[3];
        // With a fixed part of 100 and a loss of 30, counts 0, 1, 2 and 4 leave 100, 70, 40 and 0.
        // A part that is 0 stays 0, even if the loss is negative.
        const auto left = [&](int value) { return value == 0 ? 0 : std::max(saturate(value - loss), 0); };
        use.unit.attrData->changeOneTempAttr(attrId, {left(row[1]), left(row[2])});
    });
}

/// Splits the event's bullet into a fan, in pairs to either side of its course.
void runPassiveSkill_107(const PassiveUse& use) {
    constexpr int degreesApart = 10;
    constexpr int maxSplits = 360;
    const auto* targets = use.event.p1.as<UnitList>();
    // Shared ownership keeps the effect alive while the new bullets are created from it.
    const auto effect = use.event.p2.asShared<SkillActionData>();
    const auto* bullet = use.event.p3.as<InstanceBullet>();
    if (!effect || !bullet) return reportFault(table, use.passive.skillId(), "has no bullet to split");
    const int count = use.firstRow()[0];
    // Bounds the loop below against a mistaken table value; the whole split is refused, not cut
    // down to the limit.
    if (count > maxSplits) return reportFault(table, use.passive.skillId(), "splits into too many bullets");

    const PointExpand from = bullet->pos;
    // The course is measured in whole degrees relative to the way the unit faces, not as an
    // absolute direction.
    const int course = roundToInt((bullet->rotationRad - use.unit.rotationRad) * BattleFunc::radtoAngle);
    InstanceLogical* target = targets ? elementOr(*targets, 0) : nullptr;
    for (int i = 0; i < count && !use.battle.ended(); ++i) {
        // For four bullets the offsets are -10, 10, -20 and 20 degrees. None follows the course
        // itself, and an odd count leaves one more on the negative side.
        const int angle = course + degreesApart * (i / 2 + 1) * (i % 2 == 0 ? -1 : 1);
        use.unit.controler->objControler->createFenlieBullet(bullet->dataId, *effect, use.unit, from.x, from.y, angle,
                                                             from.z, target, i + 1);
    }
}

OrderedMap<int, void (*)(const PassiveUse&)> runPassiveSkillToFunction;

// Global attributes

bool isStale(const PassiveSkillData::Grant& grant) {
    // Follows the pointer to the unit's sheet, so a unit has to stay allocated for as long as a
    // grant names it.
    return grant.unit->attrData->build() != grant.build;
}

void give(PassiveSkillData& passive, InstanceLogical& unit, AttrId attrId, AttrValue amount) {
    // Units come and go by the thousand: make room among the old grants before the list grows.
    if (passive.grants.size() == passive.grants.capacity()) std::erase_if(passive.grants, isStale);
    AttributeExtendData& sheet = *unit.attrData;
    // Recorded before the sheet changes: the change may be reported and lead back into this
    // passive, and a take-back at that point must already find the grant.
    passive.grants.push_back({&unit, sheet.build(), attrId, amount});
    sheet.updateOneAttr(attrId, amount, sheet.extraAttr);
}

/// From one unit, or from all for null.
void takeBack(PassiveSkillData& passive, const InstanceLogical* target) {
    const auto isTaken = [&](const PassiveSkillData::Grant& grant) { return !target || grant.unit == target; };
    // Works on a copy and clears the records before undoing them, so that a call coming back in
    // through a change report cannot undo a grant twice, and grants added meanwhile are kept.
    ScratchList<PassiveSkillData::Grant> grants(passive.grants);
    std::erase_if(passive.grants, isTaken);
    for (const PassiveSkillData::Grant& grant : grants) {
        // The copy still holds the grants of other units, which must be left alone. A stale grant
        // is dropped without being undone, since the rebuilt sheet no longer contains it.
        if (!isTaken(grant) || isStale(grant)) continue;
        AttributeExtendData& sheet = *grant.unit->attrData;
        // Negates the recorded amount instead of working it out again, because the owner's
        // amplifier or the passive's level may have changed since.
        sheet.updateOneAttr(grant.attrId, {-grant.amount.fixed, -grant.amount.percent}, sheet.extraAttr);
    }
}

/// The row is [attribute id, fixed, percent, role kind, ...].
void giveRow(PassiveSkillData& passive, const IntArr1& row, InstanceLogical* target) {
    constexpr int kindCell = 3;
    if (row.size() <= kindCell) {
        return LogsManager::errorTag("passiveAttrError",
                                     "被动技能:" + passive.skillId() + "属性参数长度错误,最少为4位");
    }
    InstanceLogical& owner = *passive.owner;
    const BattleTicket battle = owner.controler->ticket();
    const AttrId attrId(row[0]);
    const float amplifier = owner.attrData->amplifierFor(attrId, passive.addPassiveValue);
    // Rounded down once, before it is recorded, so that giving and taking back use identical whole
    // numbers. An amplifier of 1.5 turns a cell of 5 into 7.
    const AttrValue amount{floorToInt(amplifier * row[1]), floorToInt(amplifier * row[2])};

    // Receivers are collected before the first one is changed, so that effects of a change cannot
    // disturb the choice.
    ScratchList<InstanceLogical*> units;
    if (!target) {
        ChooseTrigger::getRoleByType(owner, row, units);
    } else if (ChooseTrigger::checkRoleKindCondition(owner, *target, row, kindCell)) {
        units.push_back(target);
    }
    for (InstanceLogical* unit : units) {
        // Asked for each unit, because a change to the one before may have ended the battle.
        if (!battle.ended()) give(passive, *unit, attrId, amount);
    }
}

}  // namespace

// Has to run before passives can work, as a type missing from this table is reported as a
// configuration error. That is why types with nothing to do at an event are listed with `nothing`.
// Type 7 shares the handler of type 4.
void PassiveSkillTrigger::init() {
    // Types 103 to 105 take effect when they are registered or the attribute sheet is built, not at an event.
    runPassiveSkillToFunction = {
        {1, runPassiveSkill_1},
        {2, nothing},
        {3, nothing},
        {4, runPassiveSkill_4},
        {5, runPassiveSkill_5},
        {6, runPassiveSkill_6},
        {7, runPassiveSkill_4},
        {8, runPassiveSkill_8},
        {9, runPassiveSkill_9},
        {10, runPassiveSkill_10},
        {11, runPassiveSkill_11},
        {12, runPassiveSkill_12},
        {13, runPassiveSkill_13},
        {14, runPassiveSkill_14},
        {101, nothing},
        {102, nothing},
        {103, nothing},
        {104, nothing},
        {105, nothing},
        {106, nothing},
        {107, runPassiveSkill_107},
    };
}

void PassiveSkillTrigger::runOnePassiveSkill(InstanceLogical& unit, PassiveSkillData& passive,
                                             const EventParams& event) {
    // Keeps the passive alive to the end, even if its own effect removes it from the unit.
    const auto heldPassive = shared(&passive);
    const PassiveUse use{unit, passive, event};
    // The cooldown starts before the handler, so that events raised by the effect find the passive
    // cooling down and skip it. With a cdTime of 0 that protection is absent, and the trigger
    // count in ConditionTrigger is the limit.
    if (passive.cdTime != 0) passive.leftSkillCd = BattleFunc::turnMinisecondToframe(passive.cdTime);

    const auto handler = runPassiveSkillToFunction.valueOr(passive.effectType);
    if (!handler) {
        LogsManager::tempCullTag = "PassiveSkillCfgError" + passive.skillId();
        return LogsManager::errorTag("PassiveSkillCfgError", "错误的被动技能效果类型,id:", passive.skillId(),
                                     "effecttype:", passive.effectType);
    }
    if (BattleDebugTool::checkIsDebugRole(&unit)) {
        BattleLogsManager::debugRoleEcho(&unit, "id:" + unit.dataId + ",触发被动:" + passive.skillId());
    }
    if (!use.battle.ended()) handler(use);
}

void PassiveSkillTrigger::useSkillActions(InstanceLogical& unit, PassiveSkillData& passive,
                                          const SkillActionData* trigger, const RoleList* targets) {
    forEachRow(passive.skillLogicalParams, 1, table, passive.skillId(), unit.controler->ticket(),
               [&](const IntArr1& row) {
                   const std::shared_ptr<SkillActionData> effect = ownEffect(row[0], passive);
                   // Given targets are struck at once and the delay cell is not used. An empty
                   // list counts as none and takes the route below.
                   if (targets && !targets->empty())
                       return SkillActionTrigger::checkSkillAction(unit, *effect, targets);

                   // An effect with a target rule of its own keeps it; borrowing is for those
                   // without one.
                   if (trigger && !effect->chooseTartgetCfg) adoptTargetRule(*effect, *trigger);
                   const int delay = BattleFunc::turnMinisecondToframe(elementOr(row, 1));
                   // The callback is given the shared pointer, so the effect is still there when
                   // the delay is over. The row is [effect id, delay in milliseconds], and the
                   // delay may be left out.
                   unit.controler->setCallBack(delay, {&unit, &InstanceLogical::checkSkillEffect}, &unit, effect);
               });
}

void PassiveSkillTrigger::runOnePassiveGlobalAttr(PassiveSkillData& passive, const IntArr2* rows,
                                                  InstanceLogical* target, int way) {
    const auto heldPassive = shared(&passive);
    // Taking back looks at the grants and ignores `rows`. Giving does not check for earlier
    // grants, so two calls add the amount twice, and one take-back removes both.
    if (way < 0) return takeBack(passive, target);

    const BattleTicket battle = passive.owner->controler->ticket();
    // A null `rows` means the passive's own parameters.
    for (const IntArr1& row : rows ? *rows : passive.skillLogicalParams) {
        if (!battle.ended()) giveRow(passive, row, target);
    }
}

void PassiveSkillTrigger::runAllPassiveGlobalAttr(const std::vector<GlobalPassiveAttrDefine>& definitions,
                                                  InstanceLogical& unit, int way) {
    // Copies, because a report of the change may register or remove passives.
    walkForward(definitions, [&](const GlobalPassiveAttrDefine& definition) {
        // The copied definition shares ownership of the rows and the passive, so the plain pointer
        // stays valid even if the definition is unregistered during the call.
        runOnePassiveGlobalAttr(*definition.passive, definition.attr.get(), &unit, way);
    });
}

void PassiveSkillTrigger::useSelfPassiveAttr(InstanceLogical& unit, const PassiveSkillData& passive, int way,
                                             bool outRecount) {
    if (passive.effectType != BattleConst::passive_effect_attr) return;
    AttributeExtendData& sheet = *unit.attrData;
    forEachRow(passive.skillLogicalParams, 3, table, passive.skillId(), unit.controler->ticket(),
               [&](const IntArr1& row) {
                   // `way` multiplies the amount: a row [id, 50, 10] gives 50 and 10 for 1 and
                   // takes them away for -1. No grant is recorded and no amplifier applied, so
                   // undoing has to happen while the rows are still the same, before a level
                   // change.
                   sheet.updateOneAttr(AttrId(row[0]), {way * row[1], way * row[2]}, sheet.extraAttr, outRecount);
               });
}

}  // namespace cb
