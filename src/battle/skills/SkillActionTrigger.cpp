/*
 * Runs skill effects, from the choice of targets to the visuals on those hit. `checkSkillAction`
 * lets listeners put other effects in place of the given one, `beforRunSkillAction` settles the
 * targets and stores them in the effect, and `runOneSkillAction` checks the condition and calls
 * the handler that the logic type selects from a table. Handlers and events can set off further
 * effects or end the battle, so the depth is counted in state shared by the whole file, and a
 * battle ticket is asked again between steps. Blinks, rushes and delayed bullets finish in
 * callbacks some frames later.
 */
#include "battle/skills/SkillActionTrigger.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleObjControler.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/BattleBuffData.h"
#include "battle/skills/BattleFormulaTrigger.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/skills/SkillExpandTrigger.h"
#include "battle/units/layers/InstanceLogical.h"
#include "engine/core/ScopedValue.h"
#include "framework/maths/VectorTools.h"

namespace cb {

namespace {

constexpr float ratioOne = BattleConst::ratioOne;

/// Effects nested deeper than this trigger themselves without end. One looping passive alone may reach 99.
constexpr int maxNesting = 400;
// Counts the `checkSkillAction` calls now on the stack, whichever units they belong to.
int nesting = 0;
/// Set until the outermost effect is over: going on with the branches not yet taken would take exponential time.
bool isRunaway = false;

/// What every handler is told.
struct EffectUse {
    // The unit, skill, effect and target list are references, so this is valid only during the run
    // that built it. A handler that acts later must copy what it needs, as `BulletRequest` does.
    InstanceLogical& attacker;
    BattleSkillData& skill;
    SkillActionData& effect;
    const RoleList& targets;
    // The initialisers here and below read the members before them, so the order of declaration
    // matters.
    BattleLogicalControler& controler = *attacker.controler;
    BattleTicket battle = controler.ticket();

    RowReader<int> firstRow() const {
        return cb::firstRow(effect.skillLogicalParams, "SkillEffect", effect.skillEffectId);
    }

    /// Visits the rows that have that many cells, while the battle lasts.
    template <class Visitor>
    void forEachRow(int cells, Visitor visit) const {
        cb::forEachRow(effect.skillLogicalParams, cells, "SkillEffect", effect.skillEffectId, battle, visit);
    }

    // The ticket is asked before each visit: when one target's visit ends the battle, the
    // remaining targets are left alone.
    template <class Visitor>
    void forEachTarget(Visitor visit) const {
        for (InstanceLogical* target : targets) {
            if (!battle.ended()) visit(*target);
        }
    }
};

/// Damage.
void runSkillAction_1(const EffectUse& use) {
    use.forEachTarget(
        [&](InstanceLogical& target) { SkillActionTrigger::doOneDamageEffect(use.attacker, use.effect, target); });
}

/// Heal.
void runSkillAction_2(const EffectUse& use) {
    use.forEachTarget(
        [&](InstanceLogical& target) { BattleFormulaTrigger::trit(use.attacker, target, use.skill, use.effect, 1); });
}

/// Lifesteal, as a one-shot attribute.
void runSkillAction_3(const EffectUse& use) {
    const RowReader row = use.firstRow();
    if (row.has(1)) use.attacker.attrData->changeOneTempAttr(BattleConst::attr_xixue, {row[0], 0});
}

/// Does nothing itself, which suits an effect that only carries a sound or expand rows.
void runSkillAction_4(const EffectUse&) {}

/// Buffs, by rows [buff id, layers].
void runSkillAction_5(const EffectUse& use) {
    use.forEachRow(2, [&](const IntArr1& row) {
        use.forEachTarget([&](InstanceLogical& target) {
            // Each pair of row and target gets a buff object of its own. The ticket is asked again
            // between filling the buff and setting it, so that none is set once the battle is
            // over.
            const auto buff = BattleBuffData::create(std::to_string(row[0]));
            buff->setData(use.attacker, use.effect, row[1]);
            if (!use.battle.ended()) BuffTrigger::setOneBuff(use.attacker, target, use.effect, buff);
        });
    });
}

/// Dispel, by rows [kind, value, value, ...].
void runSkillAction_6(const EffectUse& use) {
    use.forEachTarget([&](InstanceLogical& target) {
        for (const IntArr1& row : use.effect.skillLogicalParams) {
            // Cell 0 is the kind, and each later cell is a separate removal: a row of three cells
            // removes twice, a row with the kind alone removes nothing.
            for (size_t i = 1; i < row.size() && !use.battle.ended(); ++i) {
                SkillActionTrigger::removeBuffByKind(target, row[0], row[i]);
            }
        }
    });
}

/// Energy: [fixed, share of the maximum].
void runSkillAction_7(const EffectUse& use) {
    const RowReader row = use.firstRow();
    if (!row.has(2)) return;
    // With a maximum of 1000, a share of half `ratioOne` and a fixed part of 20, the change is
    // 520.
    use.forEachTarget(
        [&](InstanceLogical& target) { target.changeEnergy(target.maxEnergy() * row[1] / ratioOne + row[0]); });
}

/// Blink beside the first target and back: [milliseconds, distance].
void runSkillAction_8(const EffectUse& use) {
    constexpr int defaultDistance = 60;
    const RowReader row = use.firstRow();
    if (use.targets.empty() || !row.has(2)) return;

    InstanceLogical& attacker = use.attacker;
    const InstanceLogical& target = *use.targets.front();
    const float distance = TableUtils::getIntAOrB({row[1], defaultDistance});
    // Must come before the move: this is the place to which `resumeToLastPos` returns the
    // attacker.
    attacker.setLastPos(attacker.pos.x, attacker.pos.y, attacker.pos.z);
    // The sign of `_viewWay` picks the side: a target at x 300 with distance 60 and `_viewWay` -1
    // puts the attacker at x 240.
    attacker.setPos(target.pos.x + distance * target._viewWay, 0, target.pos.z);

    const int frames = BattleFunc::turnMinisecondToframe(row[0]);
    use.controler.setCallBack(frames, {&attacker, &InstanceLogical::resumeToLastPos}, &attacker);
    LogsManager::echo("触发瞬移了---lastFrame:", frames);
}

/// Revive, with a share of the maximum hp.
void runSkillAction_9(const EffectUse& use) {
    const RowReader row = use.firstRow();
    if (!row.has(1)) return;
    use.forEachTarget([&](InstanceLogical& target) {
        // Rounded down: a quarter of 1001 hp revives with 250.
        target.doRelive(std::floor(row[0] / ratioOne * target.maxHp()), shared(&use.effect));
    });
}

/// Reflects the last hit that the attacker took.
void runSkillAction_10(const EffectUse& use) {
    // The hit is read from the attacker's own record, so it must have been taken before this runs.
    // The full amount goes to each target rather than being split, and one that rounds to 0
    // reflects nothing.
    const int amount = roundToInt(use.attacker.tempBeUsedValue.amount);
    if (amount != 0) use.forEachTarget([&](InstanceLogical& target) { target.onBeFanshang(amount, &use.attacker); });
}

/// Summons, by rows [x, z, monster id, milliseconds]: one set for each target.
void runSkillAction_11(const EffectUse& use) {
    InstanceLogical& attacker = use.attacker;
    // Targets serve only as a count here, since the places are reckoned from the attacker: two
    // rows and three targets make six summons.
    use.forEachTarget([&](InstanceLogical&) {
        use.forEachRow(4, [&](const IntArr1& row) {
            const std::string id = std::to_string(row[2]);
            const Json data = use.controler.objControler->getSummonData(id, attacker.getData().find("level").asInt());
            const PointExpand offset = BattleFunc::ratoteFormulationXZ(row[0], row[1], attacker.rotationRad, true);
            // Only a positive life is turned into frames; zero and negative values are passed on
            // as they stand.
            const int life = row[3] > 0 ? BattleFunc::turnMinisecondToframe(row[3]) : row[3];
            use.controler.objControler->createSummoned(id, data, attacker.pos.x + offset.x, attacker.pos.z + offset.z,
                                                       attacker, life);
        });
    });
}

// Callers give either a target or a point and leave the other null.
void startAreas(const EffectUse& use, InstanceLogical* target, const PointExpand* point) {
    use.forEachRow(1, [&](const IntArr1& row) {
        const auto area = use.controler.objControler->createAoe(std::to_string(row[0]), use.effect, use.skill);
        if (!use.battle.ended()) area->doAoeAction(target, point);
    });
}

/// Areas: on each target, or at the point where the skill was placed.
void runSkillAction_12(const EffectUse& use) {
    // A skill placed at a point ignores the targets and may have none, which is why
    // `beforRunSkillAction` lets it through with an empty list.
    if (use.skill.expandRealTimeType != BattleConst::skill_realtime_aoe_pos) {
        return use.forEachTarget([&](InstanceLogical& target) { startAreas(use, &target, nullptr); });
    }
    const RowReader place(use.skill.expandRealTimeParams, "Skill", use.skill.skillId());
    if (!place.has(3)) return;
    const PointExpand point(place[0], place[1], place[2]);
    startAreas(use, nullptr, &point);
}

/// One row [bullet id, x, y, rotation, place mode, delay] of a bullet effect, ready to be fired.
struct BulletRequest {
    // The effect is held shared so that it outlives the delay of a bullet fired later. The row is
    // kept as an index and looked up at the moment of firing, so the bullet uses the numbers that
    // the effect has by then.
    InstanceLogical* owner;
    std::shared_ptr<SkillActionData> effect;
    InstanceLogical* target;
    bool hasMoreTargets;
    int rowIndex;
};

void createBullet(const BulletRequest& request) {
    constexpr int placedInWorld = 1;
    InstanceLogical& owner = *request.owner;
    const IntArr1& row = request.effect->skillLogicalParams[request.rowIndex];
    // Cells 4 and 5 are optional, as the handler asks for four cells only.
    const bool isWorldPos = elementOr(row, 4) == placedInWorld;

    // Cell 2 is an offset in z for a bullet placed in the world, but a height scaled by the owner
    // otherwise. In that second case cell 1 is scaled too and turned with the owner's rotation.
    PointExpand place(owner.pos.x + row[1], 0, owner.pos.z + row[2]);
    if (!isWorldPos) {
        place.y = owner.cfgScale * row[2];
        BattleFunc::ratoteFormulationXZ(owner.cfgScale * row[1], 0, owner.rotationRad, true, place);
    }
    owner.controler->objControler->createBullet(std::to_string(row[0]), owner, *request.effect, place.x, place.y,
                                                row[3], request.target, place.z, isWorldPos, request.rowIndex + 1);
    // This is only logged, and the bullet has already been created for the first target.
    if (request.hasMoreTargets) {
        LogsManager::errorTag("skillactionError", "技能效果id:", request.effect->skillEffectId,
                              "_选择了多个目标.同时配置了多个子弹.不符合逻辑");
    }
}

void delayCreateBullet(const Value& request) {
    createBullet(*request.unbox<BulletRequest>());
}

/// Bullets: one for each row, all at the first target.
void runSkillAction_13(const EffectUse& use) {
    if (use.targets.empty()) return;
    use.forEachRow(4, [&](const IntArr1& row) {
        // The index comes from the row's address, so the row must be the element of
        // `skillLogicalParams` itself and not a copy. The third row lies two past `data()` and
        // gives 2.
        const auto rowIndex = static_cast<int>(&row - use.effect.skillLogicalParams.data());
        const BulletRequest request{&use.attacker, shared(&use.effect), use.targets.front(), use.targets.size() > 1,
                                    rowIndex};
        const int delay = BattleFunc::turnMinisecondToframe(elementOr(row, 5));
        // A delay that comes to no frames fires within this run. Otherwise a boxed copy of the
        // request waits for the callback.
        if (delay <= 0) return createBullet(request);
        use.controler.setCallBack(delay, &delayCreateBullet, &use.attacker, Value::box(request));
    });
}

// Ends a rush once its frames are over.
void delayCheckRushAction(const Value& attacker) {
    attacker.as<InstanceLogical>()->initStand();
}

/// Rush at the first target: [distance to stop at, speed a second, any value to stop if already that near].
void runSkillAction_14(const EffectUse& use) {
    const RowReader row = use.firstRow();
    if (use.targets.empty() || !row.has(2)) return;

    InstanceLogical& attacker = use.attacker;
    const InstanceLogical& target = *use.targets.front();
    // What is left to cover once the stopping distance is taken off; zero or less means the
    // attacker is near enough already.
    const float way = VectorTools::distancev2(attacker.pos.x, attacker.pos.z, target.pos.x, target.pos.z) - row[0];
    if (way <= 0) {
        if (row.size() > 2) attacker.initStand();
        return;
    }
    const float speed = BattleFunc::turnSpeedToFrame(row[1]);
    // The division below needs a speed other than 0.
    if (speed == 0) return reportFault("SkillEffect", use.effect.skillEffectId, "rushes at no speed");

    // Rounded down, so the attacker stops slightly early rather than too near: 400 to cover at 15
    // a frame gives 26 frames and 390 covered.
    const int frames = floorToInt(way / speed);
    // The wait, the move and the callback share one frame count, so the attacker is held for just
    // as long as it rushes.
    attacker.setWaitFrame(frames);
    attacker.initMoveByWay(speed, BattleFormulaTrigger::getTwoInstanceRad(attacker, &target));
    use.controler.setCallBack(frames, &delayCheckRushAction, &attacker, &attacker);
    LogsManager::echo("___冲刺帧数:", frames);
}

/// From logic type 1 on.
constexpr std::array runSkillActionToFunction = {
    runSkillAction_1,  runSkillAction_2,  runSkillAction_3,  runSkillAction_4,  runSkillAction_5,
    runSkillAction_6,  runSkillAction_7,  runSkillAction_8,  runSkillAction_9,  runSkillAction_10,
    runSkillAction_11, runSkillAction_12, runSkillAction_13, runSkillAction_14,
};

/// Takes over the targets of the effect before this one; the first effect takes the skill's.
void inheritTargets(const SkillActionData& effect, RoleList& targets) {
    const BattleSkillData& skill = *effect.skill;
    // An effect that is not in its skill's list gets a negative place and leaves `targets` as it
    // was. For a later effect the order of running matters, because it reads what the one before
    // it stored in its last run.
    const int place = indexOf(skill.skillActionArr, shared(&effect));
    if (place > 0) targets = skill.skillActionArr[place - 1]->tempChooseArr;
    if (place != 0) return;

    targets = skill.tempChooseArr;
    if (targets.empty()) {
        LogsManager::errorTag("SkillActionTrigger",
                              "技能 " + skill.skillId() + " 没有选敌，但是第一个技能效果配了继承选敌逻辑");
    }
}

// Inheriting comes first, then a fresh choice, then a copy of the skill's own targets. An effect
// with `recount` above 0 but no rule of its own chooses afresh by the skill's rule.
void findTargets(InstanceLogical& attacker, const SkillActionData& effect, RoleList& targets) {
    const BattleSkillData& skill = *effect.skill;
    if (effect.specialChooseId == ChooseTrigger::chooseInheritId) {
        inheritTargets(effect, targets);
    } else if (effect.chooseTartgetCfg || effect.recount > 0) {
        const auto& rule = effect.chooseTartgetCfg ? effect.chooseTartgetCfg : skill.chooseTartgetCfg;
        ChooseTrigger::getSkillTargetRole(attacker, skill, rule.get(), targets, {.ang = skill.skillCheckRad});
    } else {
        targets = skill.tempChooseArr;
    }
}

/// What passives do raises no events about effects, or they would set each other off.
void announce(int opportunity, const EffectUse& use, const EventParams& event) {
    // The skill relied on decides when there is one, so an effect that relies on a passive stays
    // silent even if its own skill is active.
    if (use.battle.ended() || use.effect.drivingSkill().skillType == BattleConst::skill_kind_passive) return;
    ConditionTrigger::onOpportunityByInstance(opportunity, use.attacker, event);
}

void echoTargets(const EffectUse& use) {
    if (!BattleDebugTool::checkIsDebugRole(&use.attacker)) return;
    use.forEachTarget([&](const InstanceLogical& target) {
        BattleLogsManager::debugRoleEcho(
            &use.attacker, use.attacker.dataId + "对" + target.dataId + " 触发效果:" + use.effect.skillEffectId);
    });
}

}  // namespace

// Null `targets` means that each effect run here finds its own.
void SkillActionTrigger::checkSkillAction(InstanceLogical& attacker, SkillActionData& effect, const RoleList* targets) {
    // Depth 0 means that no outer effect is running, so an earlier runaway is over and its mark
    // can go.
    if (nesting == 0) isRunaway = false;
    if (isRunaway) return;
    if (nesting == maxNesting) {
        isRunaway = true;
        return reportFault("SkillEffect", effect.skillEffectId, "triggers itself without end");
    }
    // Restores the depth on every way out of this function.
    const ScopedValue deeper(nesting, nesting + 1);
    const BattleTicket battle = attacker.controler->ticket();
    // Keeps the effect alive through the events and runs below, which may drop its other owners.
    const auto heldEffect = shared(&effect);

    SubstitutionList toRun;
    // Listeners may fill `toRun` with the effects to run instead. Passives and effects that rely
    // on another skill cannot be replaced this way.
    if (effect.skill->skillType != BattleConst::skill_kind_passive && !effect.relyonSkill) {
        ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_createAction, attacker,
                                                  {UnitList(), heldEffect, toRun});
    }
    // No substitute was named, so the effect runs itself.
    if (toRun.empty()) toRun.push_back(heldEffect);
    for (const auto& chosen : toRun) {
        // Goes on to the next stage directly, so a substitute is not offered for replacement in
        // its turn.
        if (!battle.ended()) beforRunSkillAction(attacker, *chosen, targets, 0);
    }
}

// Returns whether there were targets, not whether the effect ran: a failed condition still gives
// true, and a skill placed at a point without targets gives false.
bool SkillActionTrigger::beforRunSkillAction(InstanceLogical& attacker, SkillActionData& effect,
                                             const RoleList* targets, int delay) {
    const BattleTicket battle = attacker.controler->ticket();
    const auto heldEffect = shared(&effect);
    // A copy of the pointer, so the skill lasts through the run even if the effect is bound to
    // another one meanwhile.
    const std::shared_ptr<BattleSkillData> skill = effect.skill;

    ScratchList<InstanceLogical*> found;
    // A given list is taken as it is, even when empty; only null leads to a search.
    if (!targets) findTargets(attacker, effect, found);
    // Stored before the run and even if nothing runs, because the next effect of the skill may
    // inherit this list.
    effect.tempChooseArr = targets ? *targets : found;

    const bool hasTargets = !effect.tempChooseArr.empty();
    const bool canRun = hasTargets || skill->expandRealTimeType == BattleConst::skill_realtime_aoe_pos;
    if (canRun && !battle.ended() && runOneSkillAction(attacker, *skill, effect, effect.tempChooseArr)) {
        showHitEffect(effect, effect.tempChooseArr, delay);
    }
    // Reached on each path while the battle lasts, so temporary attributes are cleared even when
    // the condition failed or no target was found.
    if (!battle.ended()) attacker.attrData->clearTempAttr();
    return hasTargets;
}

bool SkillActionTrigger::runOneSkillAction(InstanceLogical& attacker, BattleSkillData& skill, SkillActionData& effect,
                                           const RoleList& targets) {
    UnitList units(targets);  // a nested run may refill the list that was given
    const EventParams event{units, &effect};
    const EffectUse use{attacker, skill, effect, units};
    // Comes before everything that can be noticed: a failed condition plays no sound, gives no
    // energy and raises no event about use.
    if (!ConditionTrigger::checkOneOpportunity(attacker, skill, effect.condition, event)) return false;

    if (!effect.sound.empty()) use.controler.playSound(effect.sound, -1);
    if (!use.battle.ended()) attacker.changeEnergy(effect.resumeEnergy);
    echoTargets(use);
    announce(ConditionTrigger::opportunity_action_usedBefore, use, event);
    // Energy, sound or listeners may have ended the battle by now; false also keeps the hit
    // visuals from being shown.
    if (use.battle.ended()) return false;

    // Logic types count from 1 and the table from 0. Type 0 becomes -1 and type 15 becomes 14,
    // both outside the 14 entries, so no handler is found. Widening first keeps the subtraction
    // from overflowing at the lowest int.
    const auto* handler = elementAt(runSkillActionToFunction, int64_t{effect.logicType} - 1);
    if (!handler) {
        LogsManager::errorTag("skillactionError", "没有对应的效果类型:", effect.logicType,
                              "skilleffectid:", effect.skillEffectId);
        return false;
    }
    (*handler)(use);
    // Expand rows follow the handler and precede the closing event, so its listeners meet the
    // state that both have left.
    if (!use.battle.ended()) SkillExpandTrigger::onCheckExpand(attacker, skill, effect.expandArr, &units);
    announce(ConditionTrigger::opportunity_action_usedAfter, use, event);
    return !use.battle.ended();
}

// Purely visual, so it is skipped in quick battles and for summoning effects. Of the targets, only
// units of the player's camp and bosses show it.
void SkillActionTrigger::showHitEffect(SkillActionData& effect, const RoleList& targets, int delay) {
    if (effect.effectJsonParam.empty() || effect.logicType == action_zhaohuan) return;
    if (effect.owner->controler->isQucikBattle()) return;
    walkForward(targets, [&](InstanceLogical* target) {
        if (target->camp == BattleConst::camp_player || target->lifeType == BattleConst::LIFE_BOSS) {
            target->createHitEffect(effect, delay);
        }
    });
}

void SkillActionTrigger::doOneDamageEffect(InstanceLogical& attacker, SkillActionData& effect,
                                           InstanceLogical& target) {
    // A target without hp takes no further damage and only has the hit counted. This can happen
    // within a single run, when an earlier target's damage sets off others.
    if (target.hp() <= 0) {
        ++target.diedBeHitNums;
        return;
    }
    const RowReader row = firstRow(effect.skillLogicalParams, "SkillEffect", effect.skillEffectId);
    BattleFormulaTrigger::damageByRow(attacker, target, effect, row, nullptr);
}

void SkillActionTrigger::removeBuffByKind(InstanceLogical& unit, int kind, int value) {
    // A value of 0 removes nothing for any kind. The two kinds that go by `buff.type` ignore the
    // value otherwise, so their rows still need one other than 0.
    if (value == 0) return;
    // A removal raises events, which may change both the map and its lists.
    const InstanceLife::BuffMap& buffs = unit.buffInfo();
    for (size_t type = 0; type < buffs.size(); ++type) {
        // Goes from the last buff to the first, so removing the current one leaves the places of
        // those still to come unchanged. The type is tested against the size again because a
        // removal may take entries out of the map.
        for (auto i = std::ssize(buffs.entryAt(type).second); i-- > 0 && type < buffs.size();) {
            // The list may have shrunk below `i` since the last removal, in which case this yields
            // null and the place is passed over.
            const auto buff = elementOr(buffs.entryAt(type).second, i);
            if (buff && checkBuffKind(*buff, kind, value)) unit.clearOneBuff(buff, BattleConst::buff_remove_qusan);
        }
    }
}

// Only id, type and group compare `value`. An unknown kind matches no buff, so such a row has no
// effect.
bool SkillActionTrigger::checkBuffKind(const BattleBuffData& buff, int kind, int value) {
    switch (kind) {
        case BattleConst::buff_kind_id: return isIdOf(buff.id(), value);
        case BattleConst::buff_kind_type: return buff.logicType == value;
        case BattleConst::buff_kind_group: return buff.group == value;
        case BattleConst::buff_kind_zheng: return buff.type == BattleConst::buff_zengyi;
        case BattleConst::buff_kind_fu: return buff.type == BattleConst::buff_jianyi;
        default: return false;
    }
}

}  // namespace cb
