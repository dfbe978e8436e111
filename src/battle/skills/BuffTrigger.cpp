/*
 * Decides whether a unit receives a buff, and turns its ticks and its removal into changes on that
 * unit. `setOneBuff` settles what happens to an older buff of the same id and hands the new one to
 * the unit. `runOneBuffEffect` fires the triggers and then the handler for the buff's `logicType`,
 * while `onClearBuff` runs the matching handler from a second table. What a handler must undo
 * later is kept on the holder, marked with the buff, or in the buff itself. Triggers and skill
 * interruptions can end the battle, so a ticket taken beforehand is checked after them.
 */
#include "battle/skills/BuffTrigger.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleFormulaTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/SkillActionData.h"
#include "battle/units/layers/InstanceLogical.h"
#include "engine/scene/SceneObject.h"
#include "view/color/ShaderTools.h"

namespace cb {

namespace {

// A float on purpose of the divisions below: with two integers a share smaller than one would be
// cut to 0.
constexpr float ratioOne = BattleConst::ratioOne;

// The values of "maxLayer" that are no cap but a rule for a second buff of the same id.
constexpr int stacksFreely = -1;
// The old buff stays and its time starts afresh; the new one is discarded.
constexpr int restartsOld = -2;
// The old buff stays untouched and the new one is refused.
constexpr int keepsOld = -3;
// Like `restartsOld`, but the frames that the old buff still had are handed over as well.
constexpr int extendsOld = -4;
// Bounds the layers of a buff that stacks freely.
constexpr int freeStackCap = 9999;

/// What every handler is told.
struct BuffUse {
    // These are references without ownership, so a `BuffUse` must not outlive the call it is made
    // for.
    InstanceLogical& caster;
    InstanceLogical& holder;
    SkillActionData& effect;
    BattleBuffData& buff;
    // Initialised from `holder`, so it must stay declared after it. The ticket dates from the
    // moment the struct is built, which has to come before anything that can end the battle.
    BattleTicket battle = holder.controler->ticket();

    RowReader<int> firstRow() const { return cb::firstRow(buff.skillLogicalParams, "Buff", buff.id()); }

    /// Visits the rows that have that many cells, while the battle lasts.
    template <class Visitor>
    void forEachRow(int cells, Visitor visit) const {
        cb::forEachRow(buff.skillLogicalParams, cells, "Buff", buff.id(), battle, visit);
    }

    /// What a row [fixed, percent, source, attribute id] is worth.
    float amountOf(const RowReader<int>& row) const {
        // Reads four cells, so callers check `has(4)` first. With a fixed part of 50 and a share
        // of 0.2 of an attribute of 333, the share is floored from 66.6 to 66 and the row is worth
        // 116.
        return BuffTrigger::getValueByFrom(caster, holder, row[1], row[2], AttrId(row[3])) + row[0];
    }
};

// Null for a unit without a view.
SceneObject* modelOf(const InstanceLogical& role) {
    return role.myView() ? role.myView()->currentAni->__cobject.get() : nullptr;
}

// More than a filler: `runOneBuffEffect` compares clear handlers with this function to learn
// whether a type leaves anything to undo.
void nothing(const BuffUse&) {}

/// Periodic damage.
void runBuff_1(const BuffUse& use) {
    BattleFormulaTrigger::damageByRow(use.caster, use.holder, use.effect, use.firstRow(), &use.buff);
}

/// What a row [attribute id, fixed, percent, source, source attribute id] adds.
BuffAttrDefine::Change attrChangeOf(const BuffUse& use, const IntArr1& row) {
    const AttrId attrId(row[0]);
    int64_t fixed = row[1];
    int64_t percent = row[2];
    // With a source given, the share is worked out now and joins the fixed part, and no percentage
    // is left. Without one, both numbers are used as written.
    if (row.size() > 4 && row[3] != 0) {
        const AttrId sourceId = row.size() == 5 ? AttrId(row[4]) : attrId;
        fixed += toInt(BuffTrigger::getValueByFrom(use.caster, use.holder, row[2], row[3], sourceId));
        percent = 0;
    }
    const float amplifier = use.caster.attrData->amplifierFor(attrId, use.effect.skill->addPassiveValue);
    // Multiplies by the layers in 64 bits, saturates, then amplifies and floors. A value of 5 with
    // 3 layers and an amplifier of 1.5 gives 22.5 and so 22; -5 gives -23, as flooring goes
    // downwards.
    const auto scaled = [&](int64_t value) {
        return floorToInt(amplifier * saturate(int64_t{saturate(value)} * use.buff.layerNums));
    };
    return {attrId, scaled(fixed), scaled(percent)};
}

/// Attribute change. Every tick adds it again.
void runBuff_2(const BuffUse& use) {
    AttributeExtendData& sheet = *use.holder.attrData;
    // Notes the numbers that were really added. Layers, amplifier and source attributes may differ
    // by the time of removal, so working them out again could leave a remainder. Each tick leaves
    // its own record.
    BuffAttrDefine given{shared(&use.buff), {}};
    use.forEachRow(3, [&](const IntArr1& row) {
        const BuffAttrDefine::Change change = given.attr.emplace_back(attrChangeOf(use, row));
        sheet.updateOneAttr(change.id, {change.fixed, change.percent}, sheet.extraAttr);
    });
    // Once the battle has ended, the holder is not touched any more.
    if (!use.battle.ended()) use.holder.buffAttrInfo().push_back(std::move(given));
}

void clearBuff_2(const BuffUse& use) {
    AttributeExtendData& sheet = *use.holder.attrData;
    std::vector<BuffAttrDefine>& records = use.holder.buffAttrInfo();
    // There may be one record for each tick. Walking backwards lets the erase leave the indexes
    // still to come unchanged.
    for (size_t i = records.size(); i-- > 0;) {
        // The size is tested again on each turn, in case an attribute update below has shortened
        // the list.
        if (i >= records.size() || records[i].buff.get() != &use.buff) continue;
        // Moved out and erased before the attributes change, so nothing set off by the change can
        // find this record and undo it twice.
        const BuffAttrDefine given = std::move(records[i]);
        records.erase(records.begin() + i);
        for (const auto& [attrId, fixed, percent] : given.attr) {
            sheet.updateOneAttr(attrId, {-fixed, -percent}, sheet.extraAttr);
        }
    }
}

void runBuff_3(const BuffUse& use) {
    LogsManager::warn("暂时废弃的buff生效类型3,buffid:", use.buff.id());
}

/// Stun.
void runBuff_4(const BuffUse& use) {
    // Only resets the pose and breaks off the cast. Its bit in `buffTypeToBit` stands for the
    // lasting part, so removal has nothing to undo.
    use.holder.initStand();
    use.holder.playAction(BattleConst::LABEL_IDLE, {.loop = true});
    use.holder.interruptSkill(&use.caster);
}

/// Freeze. A boss sheds the buff at once, but is held by its control bit until it would have expired.
void runBuff_5(const BuffUse& use) {
    // Leaves before a pause is counted, so `clearBuff_5` has none to take back for a boss.
    if (use.holder.lifeType == BattleConst::LIFE_BOSS) return use.holder.buffInfo()[use.buff.logicType].clear();

    // Each tick pauses the view once more, and the buff remembers how often, so that removal can
    // match it.
    ++use.buff.viewPauses;
    use.holder.changeViewPauseValue(1);
    use.holder.initStand();
    ShaderTools::setTransColor(modelOf(use.holder), 0.12f, 0.56f, 1, 1, 0, 0, 0, 0);
    use.holder.interruptSkill(&use.caster);
}

void clearBuff_5(const BuffUse& use) {
    // Returns all pauses at once: after three ticks the view gets -3. The exchange sets the
    // counter to 0, so a second removal changes nothing.
    use.holder.changeViewPauseValue(-std::exchange(use.buff.viewPauses, 0));
    ShaderTools::resetImageColor(modelOf(use.holder));
}

/// Knock-back, by the row [force, milliseconds].
void runBuff_6(const BuffUse& use) {
    const RowReader row = use.firstRow();
    // A unit that cannot move keeps its cast too, and no expiry is scheduled for it here.
    if (!use.holder.checkCanMove() || !row.has(2)) return;
    use.holder.interruptSkill(&use.caster);
    // The interruption can end the battle, after which the holder must not be pushed.
    if (use.battle.ended()) return;
    use.holder.onHitedBack(&use.caster, row[0]);
    // The second cell sets when the expiry is called, counted from this tick.
    use.holder.controler->setCallBack(BattleFunc::turnMinisecondToframe(row[1]), use.holder.buffExpiry(), &use.holder,
                                      &use.buff);
}

/// Energy.
void runBuff_9(const BuffUse& use) {
    if (const RowReader row = use.firstRow(); row.has(1)) use.holder.changeEnergy(row[0]);
}

/// Shield. Every tick adds another.
void runBuff_10(const BuffUse& use) {
    const RowReader row = use.firstRow();
    if (!row.has(4)) return;
    const float points = use.amountOf(row);
    // The fifth cell is optional, and any value but `wholeHit` makes an ordinary shield.
    const bool takesWholeHit = row.size() > 4 && row[4] == ShieldInfoDefine::wholeHit;
    use.holder.shieldInfoArr.push_back({points, shared(&use.buff), takesWholeHit ? ShieldInfoDefine::wholeHit : 0});
    BattleLogsManager::debugRoleEcho(&use.caster, "获得护盾值:", points, "技能效果id:", use.effect.skillEffectId);
}

void clearBuff_10(const BuffUse& use) {
    // Matches by the buff object, so the shields of all its ticks go, and those of other buffs
    // stay.
    std::erase_if(use.holder.shieldInfoArr, [&](const auto& shield) { return shield.buff.get() == &use.buff; });
}

/// Invincibility.
void runBuff_11(const BuffUse& use) {
    // 64 bits wide so that the sum below cannot overflow. Two permanent buffs give 1999999998,
    // which still fits an `int`; a third would pass the limit and is saturated.
    constexpr int64_t forGood = 999999999;
    int& frames = use.holder.invincibleNum;
    // A timed buff replaces the count with its own remaining frames, while a permanent one adds to
    // it.
    frames = use.buff.leftFrame == BattleBuffData::permanent ? saturate(frames + forGood) : use.buff.leftFrame;
    BattleLogsManager::debugRoleEcho(&use.caster, use.caster.dataId + "给" + use.holder.dataId + "添加无敌效果");
}

void clearBuff_11(const BuffUse& use) {
    use.holder.invincibleNum = 0;
}

/// Granted passives.
void runBuff_13(const BuffUse& use) {
    use.forEachRow(1, [&](const IntArr1& row) {
        // The passive takes its level from the effect's skill and relies on the skill that drives
        // the effect.
        auto passive = use.holder.controler->objControler->createPassiveSkill(
            std::to_string(row[0]), use.effect.skill->level, use.holder, &use.effect.drivingSkill());
        // Marks the passive with this very buff rather than the buff's table id, so that
        // `clearBuff_13` removes just what this one granted.
        passive->fromValue = use.buff.objectId();
        use.holder.passiveSkills.push_back(std::move(passive));
    });
}

void clearBuff_13(const BuffUse& use) {
    std::erase_if(use.holder.passiveSkills,
                  [&](const auto& passive) { return passive->fromValue == use.buff.objectId(); });
}

// `way` is 1 to give and -1 to take back: a row [id, 200] is passed on as 200 and later as -200.
// Layers play no part.
void speedUpSkills(const BuffUse& use, int way) {
    use.forEachRow(2,
                   [&](const IntArr1& row) { use.holder.setSkillSpeedUpValue(std::to_string(row[0]), way * row[1]); });
}

void runBuff_15(const BuffUse& use) {
    speedUpSkills(use, 1);
}

void clearBuff_15(const BuffUse& use) {
    speedUpSkills(use, -1);
}

/// Taunt.
void runBuff_16(const BuffUse& use) {
    // A unit has room for one taunt, so a later one replaces the earlier. The shared reference
    // keeps the buff alive meanwhile.
    use.holder.beTauntTargetInfo = {&use.caster, shared(&use.buff)};
}

void clearBuff_16(const BuffUse& use) {
    use.holder.beTauntTargetInfo = {};
}

/// Skill effects, with the holder as their attacker.
void runBuff_17(const BuffUse& use) {
    use.forEachRow(1, [&](const IntArr1& row) {
        BattleSkillData& skill = *use.effect.skill;
        // Made anew on each tick and kept in none of the skill's lists. It does hold the skill, so
        // for as long as something keeps this effect, the skill counts as held from outside and
        // its records are not released.
        const auto effect = std::make_shared<SkillActionData>(std::to_string(row[0]), *skill.owner, skill,
                                                              SkillActionTiming{}, 0, use.effect.relyonSkill.get());
        use.holder.checkSkillEffect(effect);
    });
}

/// Periodic heal. It never crits, and is not noted as anybody's last hit.
void runBuff_18(const BuffUse& use) {
    const RowReader row = use.firstRow();
    if (!row.has(4)) return;
    const float bonus = BattleFormulaTrigger::getTritValue(*use.caster.attrData, *use.holder.attrData);
    // The bonus and the layers multiply the whole row, fixed part included: 116 with a bonus of
    // 1.5 and 2 layers heals 348.
    const float amount = use.amountOf(row) * bonus * use.buff.layerNums;
    use.holder.onBeTrit(&use.caster, use.effect.skill.get(), &use.effect, {BattleConst::damage_normal, amount});
}

// The cell is a ratio: a value equal to `ratioOne` passes 1 for that group, and -1 when `way`
// takes it back.
void raiseGroupDamage(const BuffUse& use, int way) {
    use.forEachRow(2, [&](const IntArr1& row) { use.holder.attrData->setSkillDmg(row[0], way * row[1] / ratioOne); });
}

void runBuff_23(const BuffUse& use) {
    raiseGroupDamage(use, 1);
}

void clearBuff_23(const BuffUse& use) {
    raiseGroupDamage(use, -1);
}

using Handler = void (*)(const BuffUse&);

/// Run on every tick. The types that do nothing act through their control bit, if at all; 19 to 22 have no entry.
const OrderedMap<int, Handler> runBuffToFunction = {
    {BuffTrigger::buff_logical_dmage, runBuff_1},
    {BuffTrigger::buff_logical_prop, runBuff_2},
    {BuffTrigger::buff_logical_otherprop, runBuff_3},
    {BuffTrigger::buff_logical_xuobjectun, runBuff_4},
    {BuffTrigger::buff_logical_bingdong, runBuff_5},
    {BuffTrigger::buff_logical_jitui, runBuff_6},
    {BuffTrigger::buff_logical_jifei, nothing},
    {BuffTrigger::buff_logical_chenmo, nothing},
    {BuffTrigger::buff_logical_nuqi, runBuff_9},
    {BuffTrigger::buff_logical_hudun, runBuff_10},
    {BuffTrigger::buff_logical_wudi, runBuff_11},
    {BuffTrigger::buff_logical_miobjecti, nothing},
    {BuffTrigger::buff_logical_biedong, runBuff_13},
    {BuffTrigger::buff_logical_change_skill, nothing},
    {BuffTrigger::buff_logical_add_skill, runBuff_15},
    {BuffTrigger::buff_logical_chaofeng, runBuff_16},
    {BuffTrigger::buff_logical_skillaction, runBuff_17},
    {BuffTrigger::buff_logical_trit, runBuff_18},
    {BuffTrigger::buff_logical_skill_dmg_add, runBuff_23},
};

/// Run on removal, for the same types: the ones that leave nothing on the holder do nothing.
const OrderedMap<int, Handler> clearBuffToFunction = {
    {BuffTrigger::buff_logical_dmage, nothing},
    {BuffTrigger::buff_logical_prop, clearBuff_2},
    {BuffTrigger::buff_logical_otherprop, nothing},
    {BuffTrigger::buff_logical_xuobjectun, nothing},
    {BuffTrigger::buff_logical_bingdong, clearBuff_5},
    {BuffTrigger::buff_logical_jitui, nothing},
    {BuffTrigger::buff_logical_jifei, nothing},
    {BuffTrigger::buff_logical_chenmo, nothing},
    {BuffTrigger::buff_logical_nuqi, nothing},
    {BuffTrigger::buff_logical_hudun, clearBuff_10},
    {BuffTrigger::buff_logical_wudi, clearBuff_11},
    {BuffTrigger::buff_logical_miobjecti, nothing},
    {BuffTrigger::buff_logical_biedong, clearBuff_13},
    {BuffTrigger::buff_logical_change_skill, nothing},
    {BuffTrigger::buff_logical_add_skill, clearBuff_15},
    {BuffTrigger::buff_logical_chaofeng, clearBuff_16},
    {BuffTrigger::buff_logical_skillaction, nothing},
    {BuffTrigger::buff_logical_trit, nothing},
    {BuffTrigger::buff_logical_skill_dmg_add, clearBuff_23},
};

// Looks for the same object, not for an equal id, so a newer buff of that id does not make a
// removed one count as held. A unit without a list for the type holds none.
bool isHeld(const BuffUse& use) {
    const InstanceLife::Buffs* buffs = use.holder.buffInfo().find(use.buff.logicType);
    return buffs && contains(*buffs, shared(&use.buff));
}

}  // namespace

// Each value is a single bit, so that several types can be joined in one mask.
const OrderedMap<int, int> BuffTrigger::buffTypeToBit = {
    {buff_logical_xuobjectun, 1},      {buff_logical_bingdong, 2},    {buff_logical_jitui, 4},
    {buff_logical_jifei, 8},           {buff_logical_chenmo, 16},     {buff_logical_safe, 512},
    {buff_logical_safe_all, 1024},     {buff_logical_chaofeng, 2048}, {buff_logical_disabletrit, 2048},
    {buff_logical_mianyibullet, 4096},
};

// Fills the masks once; later calls return at the first line. Until then they do not reflect the
// table.
void BuffTrigger::init() {
    if (std::exchange(_hasInit, true)) return;
    ctrilMoveBuffBit = getBuffBit(buff_logical_jitui) | getBuffBit(buff_logical_jifei);
    // Builds on `ctrilMoveBuffBit`, which must therefore be set first. That one is 4 | 8 = 12, and
    // with 1, 2, 16 and 2048 this becomes 2079.
    ctrlBuffBit = ctrilMoveBuffBit | getBuffBit(buff_logical_xuobjectun) | getBuffBit(buff_logical_bingdong) |
                  getBuffBit(buff_logical_chenmo) | getBuffBit(buff_logical_chaofeng);
    forceCtrlBuffBit = ctrlBuffBit;
    safeBuffBit = getBuffBit(buff_logical_safe);
    safeByAllBuffBit = getBuffBit(buff_logical_safe_all);
    disbaletriBuffBit = getBuffBit(buff_logical_disabletrit);
    mianyiBulletBuffBit = getBuffBit(buff_logical_mianyibullet);
}

int BuffTrigger::getBuffBit(int logicType) {
    // A type without an entry has no bit and yields 0.
    return buffTypeToBit.valueOr(logicType);
}

// True means that the buff was handed over or that the old one's time was reset, in which case
// `buff` itself is not used. False means it was refused, or that the battle ended on the way.
bool BuffTrigger::setOneBuff(InstanceLogical& /*attacker*/, InstanceLogical& defender, SkillActionData& /*effect*/,
                             const std::shared_ptr<BattleBuffData>& buff) {
    // Invincibility keeps out only buffs of type `buff_jianyi`; others still land. A dead unit
    // takes none.
    if (defender.hp() <= 0 || (defender.invincibleNum > 0 && buff->type == BattleConst::buff_jianyi)) return false;

    if (const std::shared_ptr<BattleBuffData> old = defender.getBuffById(buff->id())) {
        const int rule = buff->getMaxLayer();
        // With a cap of 1, a unit of the enemy camp keeps its old buff and the time running on it.
        // On any other unit the new buff takes over with its own time, still at one layer.
        if (rule == keepsOld || (rule == 1 && defender.camp == BattleConst::camp_enemy)) return false;
        if (rule == restartsOld || rule == extendsOld) {
            defender.resetOneBuffLastTime(old, rule == extendsOld ? old->getBuffReallyLeftFrame(defender) : 0);
            return true;
        }
        if (rule > 0 || rule == stacksFreely) {
            const BattleTicket battle = defender.controler->ticket();
            // The new buff inherits the old layers before the old one goes. With a cap of 5, 4 old
            // and 3 new layers make 5; stacking freely they make 7. The sum is taken in 64 bits so
            // that it cannot wrap.
            const int layers = saturate(int64_t{old->layerNums} + buff->layerNums);
            buff->layerNums = std::min(layers, rule == stacksFreely ? freeStackCap : rule);
            defender.clearOneBuff(old, BattleConst::buff_remove_cover);
            // Removing the old buff can end the battle, and then the new one must not be added.
            if (battle.ended()) return false;
        }
    }
    // Also reached with an old buff still in place when "maxLayer" is 0, as no rule above applies
    // to it.
    defender.insterOneBuff(buff);
    return true;
}

// Says no for each buff, whatever the unit.
bool BuffTrigger::checkMianyiBuff(const InstanceLogical& /*defender*/, const BattleBuffData& /*buff*/) {
    return false;
}

void BuffTrigger::runOneBuffEffect(InstanceLogical& caster, InstanceLogical& holder, SkillActionData& effect,
                                   BattleBuffData& buff) {
    // A handler can empty the list that owns the buff, as the freeze does on a boss. This
    // reference keeps the object alive until the function returns.
    const auto heldBuff = shared(&buff);
    const BuffUse use{caster, holder, effect, buff};
    // The holder's triggers come before the caster's. Either may end the battle or remove the
    // buff, hence the checks that follow.
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_beUsedBuff, holder,
                                              {UnitList(), buff.skillAction, heldBuff});
    if (use.battle.ended()) return;
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_buffUsed, caster,
                                              {UnitList(&holder), buff.skillAction, heldBuff});
    if (use.battle.ended()) return;

    // Looked up after the triggers, so they fire even for a type that has no handler and is merely
    // logged.
    const Handler run = runBuffToFunction.valueOr(buff.logicType);
    if (!run) return LogsManager::echo("不需要特殊逻辑的buff:", buff.logicType);
    // A tick can come just after the buff's removal. It must not make a change that nothing would undo.
    if (clearBuffToFunction.valueOr(buff.logicType) == nothing || isHeld(use)) run(use);
}

// May be called for a buff that never ticked, so the clear handlers must cope with finding no
// record, no shield or a pause count of 0. `reason` has no influence.
void BuffTrigger::onClearBuff(InstanceLogical& holder, BattleBuffData& buff, int /*reason*/) {
    const auto heldBuff = shared(&buff);
    const Handler clear = clearBuffToFunction.valueOr(buff.logicType);
    if (!clear) return LogsManager::echo("不需要特殊处理的buff", buff.logicType);
    // Caster and effect come from the buff itself, so both must have been set before it can be
    // removed.
    clear({*buff.onwer, holder, *buff.skillAction, buff});
}

float BuffTrigger::getValueByFrom(const InstanceLogical& caster, const InstanceLogical& holder, int percent, int source,
                                  AttrId attrId) {
    // The results below are floored: a share of 0.25 of 333 is 83.25 and gives 83, while -0.25
    // gives -84.
    const float share = percent / ratioOne;
    switch (source) {
        case 1: return std::floor(share * caster.attrData->getOneBaseAttr(attrId));
        case 2:
        case 4: return std::floor(share * holder.attrData->getOneBaseAttr(attrId));
        // The amount is rounded before the share is taken: 99.6 becomes 100, and half of it is 50,
        // where the raw amount would give 49.
        case 3: return std::floor(share * roundToInt(holder.tempUseValue.amount));
        // An unknown source adds nothing, so only the fixed part of the row is left.
        default: return 0;
    }
}

}  // namespace cb
