/*
 * Carries out what one role does to another during a battle. A cast picks its effects, starts its
 * cooldown and hands the effects to the controller as delayed callbacks, which come back through
 * checkSkillEffect. A hit runs through shields, reflection and hp loss in onBeHit, and a revive
 * undoes what a death did to the camp lists. Many of these steps can set off passives or end the
 * battle, so the longer methods take a ticket first and test it between steps.
 */
#include "battle/units/layers/InstanceInteractive.h"

#include <algorithm>
#include <cmath>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/presentation/RoleBuffBar.h"
#include "battle/presentation/RoleHealthBar.h"
#include "battle/skills/BattleFormulaTrigger.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/SkillActionData.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/skills/SkillExpandTrigger.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/BattleStatisticsControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "framework/maths/RandomUtis.h"

namespace cb {

namespace {

void countDown(int& frames) {
    // Stops at 0 and leaves negatives alone, so a cooldown of -1 stays -1 instead of running out.
    if (frames > 0) --frames;
}

void join(RoleList& roles, InstanceLogical* role) {
    if (!contains(roles, role)) roles.push_back(role);
}

std::string_view labelOfDamage(int type, bool isOnPlayer) {
    switch (type) {
        case BattleConst::damage_baoji:
            return isOnPlayer ? BattleConst::effect_label_crit2 : BattleConst::effect_label_crit;
        case BattleConst::damage_yellow: return BattleConst::effect_label_dmgYellow;
        case BattleConst::damage_bingdong: return BattleConst::effect_label_dmg_bingdong;
        case BattleConst::damage_dianji: return BattleConst::effect_label_dmg_dianji;
        case BattleConst::damage_luck: return BattleConst::effect_label_luckyCrit;
        case BattleConst::damage_miss: return BattleConst::effect_label_miss;
        default: return isOnPlayer ? BattleConst::effect_label_dmg2 : BattleConst::effect_label_dmg;
    }
}

}  // namespace

void InstanceInteractive::setData(Json data) {
    InstanceLife::setData(std::move(data));
    beHitFrame = 0;
}

void InstanceInteractive::giveOutSkill(std::shared_ptr<BattleSkillData> skill) {
    if (!skill) return;
    const BattleTicket battle = controler->ticket();
    if (BattleDebugTool::checkIsDebugRole(this)) {
        BattleLogsManager::debugRoleEcho(this, dataId + " 释放技能:" + skill->skillId());
    }
    currentSkill = skill;
    // One speed scales the cooldown here and the delays and intervals of the effects below, so
    // that a faster cast keeps its rhythm.
    const float castSpeed = getSkillSpeedUpValue(*skill);
    if (const int cooldown = skill->skillInitCd(); cooldown == -1) {
        skill->leftSkillCd = -1;
    } else {
        skill->leftSkillCd = skill->currentSkillMaxCd = framesAtSpeed(cooldown, castSpeed);
    }
    // Spends the whole bar, whatever it holds.
    if (skill == energySkill) changeEnergy(-energy);
    chooseSkillActions(*skill);
    if (battle.ended()) return;

    showSkillEffect(*skill);
    SkillExpandTrigger::onCheckExpand(*asRole(), *skill, skill->expandArr, &skill->tempChooseArr);
    walkForward(skill->tempSkillActionArr, [&](const std::shared_ptr<SkillActionData>& action) {
        if (!battle.ended()) scheduleSkillAction(action, castSpeed);
    });
}

void InstanceInteractive::scheduleSkillAction(const std::shared_ptr<SkillActionData>& action, float castSpeed) {
    const BattleTicket battle = controler->ticket();
    // Registered under this object and checkSkillEffect, the pair by which interruptSkill finds
    // and cancels the effects still to come.
    controler->setLastCallBack(framesAtSpeed(action->delay, castSpeed), framesAtSpeed(action->interval, castSpeed),
                               action->trigTimes, {this, &InstanceInteractive::checkSkillEffect}, this, action);
    if (!action->startEffectParams.empty() && !battle.ended()) {
        walkForward(action->tempChooseArr, [&](InstanceLogical* target) {
            createGroupEffect(action->startEffectParams, action->owner, target, BattleConst::EffectType_ReleaseSkill);
        });
    }
    // Dropped whether or not start effects were shown, so the scheduled action holds no pointers
    // to roles that may be gone by the time it fires.
    action->tempChooseArr.clear();
}

// Effects without a weight are all kept, in configured order; of the weighted ones one is drawn
// and goes last. Weights 0, 30 and 70, for example, keep the first effect and draw between the
// other two.
void InstanceInteractive::chooseSkillActions(BattleSkillData& skill) {
    skill.tempSkillActionArr.clear();
    ScratchList<std::shared_ptr<SkillActionData>> weighted;
    int totalWeight = 0;
    for (const auto& action : skill.skillActionArr) {
        (action->weight > 0 ? weighted : skill.tempSkillActionArr).push_back(action);
        totalWeight += std::max(action->weight, 0);
    }
    if (totalWeight <= 0) return;

    const int draw = RandomUtis::getOneRandomInt(totalWeight, 0, BattleFunc::battleRandomIndex);
    int passedWeight = 0;
    for (const auto& action : weighted) {
        // A running sum: with weights 30 and 70, a draw of 30 stops at the first effect, while 31
        // goes on to the second, where the sum is 100.
        passedWeight += action->weight;
        LogsManager::echo("随机技能效果:" + action->skillEffectId);
        // Biased towards the first effect; level balance depends on it.
        if (passedWeight >= draw) return skill.tempSkillActionArr.push_back(action);
    }
}

void InstanceInteractive::checkSkillEffect(const Value& skillAction) {
    if (const auto action = skillAction.asShared<SkillActionData>()) {
        SkillActionTrigger::checkSkillAction(*asRole(), *action);
    }
}

void InstanceInteractive::interruptSkill(InstanceLogical* targetRole) {
    if (!currentSkill) return;
    // Runs before the callbacks are cleared, so passives on this opportunity still find
    // currentSkill and its pending effects. The cooldown and energy already spent are not given
    // back.
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_offskill, *asRole(),
                                              {UnitList(), nullptr, targetRole});
    controler->clearCallBack(this, {this, &InstanceInteractive::checkSkillEffect});
    controler->clearCallBack(this, {this, &InstancePerformance::playSound});
    setAiAction(BattleConst::aiaction_none);
}

// Runs the effects at once on the one target; no cooldown is started here, and nothing is left for
// interruptSkill to cancel.
void InstanceInteractive::giveOutHitSkill(std::shared_ptr<BattleSkillData> skill, InstanceLogical* target) {
    if (!skill || !target) return;
    const BattleTicket battle = controler->ticket();
    skill->tempChooseArr = {target};
    walkForward(skill->hitActionArr, [&](const std::shared_ptr<SkillActionData>& action) {
        if (!battle.ended()) SkillActionTrigger::checkSkillAction(*asRole(), *action, &skill->tempChooseArr);
    });
}

// The order of the tests decides the answer when several apply: a skill on cooldown answers
// NotReady even while the role is held. The targets chosen at the end stay in the skill's
// tempChooseArr for the cast.
int InstanceInteractive::giveEnergySkillResult() {
    const std::shared_ptr<BattleSkillData> skill = energySkill;
    if (!skill) {
        LogsManager::errorTag("energySkillError", "没有配置能量技", dataId);
        return NotReady;
    }
    if (BattleDebugTool::isNoHeroCd) return CanCast;
    if (skill->leftSkillCd > 0) return NotReady;
    if (isHeld()) return Controlled;
    ChooseTrigger::getSkillTargetRole(*asRole(), *skill, skill->chooseTartgetCfg.get(), skill->tempChooseArr);
    return skill->tempChooseArr.empty() ? NoTarget : CanCast;
}

bool InstanceInteractive::isHeld() const {
    return (ctrlBuffBit() & BuffTrigger::ctrlBuffBit) != 0;
}

void InstanceInteractive::updateSkillCd() {
    if (hitSkill) countDown(hitSkill->leftSkillCd);
    for (const auto& skill : normalSkills) countDown(skill->leftSkillCd);
    for (const auto& passive : passiveSkills) countDown(passive->leftSkillCd);
    if (energySkill) countDown(energySkill->leftSkillCd);
    // Invincibility runs on the same clock, so an override that leaves out this method has to
    // count it down itself.
    countDown(invincibleNum);
}

void InstanceInteractive::updateCds() {
    updateSkillCd();
    countDown(skillWaitFrame);
    // Pays once per battleLogicalFrame updates: if that were 30, on updates 0, 30, 60 and so on.
    if (updateCount % BattleFunc::battleLogicalFrame == 0 && energyResumeValue > 0 && energy < maxEnergy()) {
        changeEnergy(energyResumeValue);
    }
}

void InstanceInteractive::onBeHit(InstanceLogical* attacker, const BattleSkillData* skill,
                                  const SkillActionData* skillAction, HitResult dmgResult, bool isFanshang) {
    constexpr int flashFrames = 6;
    if (!canBeHit()) return;
    const BattleTicket battle = controler->ticket();
    const int hitColor = skillAction ? skillAction->hitColor : 0;
    lastAttacker = attacker;
    // Counts the full amount, before shields and without regard to the hp left.
    if (camp == BattleConst::camp_enemy) countDamage(dmgResult.amount, skill);

    const Shielded shielded =
        dmgResult.type == BattleConst::damage_miss ? Shielded{dmgResult.amount} : spendShields(dmgResult.amount);
    // Reflects the amount from before the shields, so a fully absorbed hit still hurts the
    // attacker.
    if (!isFanshang && attacker && !battle.ended()) reflect(dmgResult.amount, *attacker);
    if (!battle.ended()) changeHp(-shielded.rest);
    // Hp is read again because changeHp can run a death that ends in a revive; a role that is back
    // above 0 pays no kill energy.
    if (!battle.ended() && hp() <= 0 && attacker && !attacker->isEmptyInstance()) attacker->killOneRole(asRole());
    if (battle.ended()) return;

    // A hit blocked whole shows no number and no alert, yet may still flash in the action's
    // colour.
    if (!shielded.blockedWhole) {
        showHitNumber(dmgResult, shielded);
        if (camp == BattleConst::camp_player) return alertPlayer();
    }
    if (hitColor != 0 && _viewPasuseValue <= 0 && hp() > 0) hitedflash(flashFrames, hitColor);
}

bool InstanceInteractive::canBeHit() const {
    if (hp() <= 0 || invincibleNum > 0) return false;
    const int escortStep = controler->guideControler->expandGuideStep;
    // During these two guide steps the player's side takes no hits; enemies are not affected.
    return camp != BattleConst::camp_player ||
           (escortStep != EscortStep::drivingIn && escortStep != EscortStep::fighting);
}

void InstanceInteractive::countDamage(float amount, const BattleSkillData* skill) const {
    controler->statistControler->onDmage(amount);
    if (skill) controler->statistControler->onDmageBySkill(TableUtils::getIntToString(skill->groupId), amount);
}

InstanceInteractive::Shielded InstanceInteractive::spendShields(float amount) {
    std::vector<ShieldInfoDefine>& shields = whole().shieldInfoArr;
    Shielded result{amount};
    // Newest shield first. With shields of 80 and 50 and a hit of 100, the 50 is used up and
    // removed, the 80 pays the other 50 and keeps 30; absorbed is then 100 and rest 0.
    for (auto left = std::ssize(shields); left > 0;) {
        ShieldInfoDefine& shield = shields[left - 1];
        if (shield.shieldType == ShieldInfoDefine::wholeHit) {
            result.rest = 0;
            result.blockedWhole = true;
        } else {
            // A shield equal to what is left of the hit counts as used up, and its buff goes.
            const bool holds = shield.value > result.rest;
            const float taken = holds ? result.rest : shield.value;
            result.absorbed += taken;
            result.rest -= taken;
            shield.value -= taken;
            if (holds) break;
        }
        shield.value = 0;

        // The buff takes all its shields with it, older ones too.
        const std::shared_ptr<BattleBuffData> buff = shield.buff;
        // Positions shift once the buff is cleared, so the older shields of other buffs are
        // counted beforehand. For buffs A, B, A with the last one spent, only B remains, and the
        // loop goes on with left = 1.
        const auto older = std::count_if(shields.begin(), shields.begin() + (left - 1),
                                         [&](const ShieldInfoDefine& other) { return !buff || other.buff != buff; });
        // After this call the shield reference may point at an erased element and must not be
        // read; buff has its own pointer and stays valid.
        clearOneBuff(buff, BattleConst::buff_remove_hudun);
        left = std::min(older, std::ssize(shields));
    }
    return result;
}

void InstanceInteractive::reflect(float amount, InstanceLogical& attacker) {
    const float thorns = attr(BattleConst::attr_fanshang);
    if (thorns <= 0) return;
    BattleLogsManager::debugRoleEcho(this, "造成反伤,反伤率", thorns, "受到的伤害:", amount);
    // Rounded up, so a positive share reflects at least 1.
    attacker.onBeFanshang(static_cast<float>(ceilToInt(fromRatio(amount * thorns))), asRole());
}

void InstanceInteractive::showHitNumber(HitResult hit, Shielded shielded) {
    // Partly absorbed hits keep their own label and show the full amount: 100 with 60 absorbed
    // shows 100.
    const bool isAbsorbed = shielded.rest == 0 && shielded.absorbed > 0;
    const std::string_view numberLabel =
        isAbsorbed ? BattleConst::effect_label_hudun : labelOfDamage(hit.type, camp == BattleConst::camp_player);
    const bool isAtonce =
        !isAbsorbed && (hit.type == BattleConst::damage_bingdong || hit.type == BattleConst::damage_dianji);
    const float shown = hit.type == BattleConst::damage_miss ? 0 : hit.amount;
    controler->performanceControler->createNumEff(numberLabel, shown, this, isAtonce);
}

void InstanceInteractive::alertPlayer() {
    constexpr int flashFrames = 10;
    constexpr int vibrationMs = 50;
    hitedflash(flashFrames, 1);
    controler->performanceControler->vibrator(vibrationMs, 1);
}

void InstanceInteractive::onBeFanshang(float dmg, InstanceLogical* fromRole) {
    if (hp() == 0) return BattleLogsManager::battleEcho("触发反伤时 死亡了-", dataId);
    // Caps the damage at hp - 1: 50 reflected onto 30 hp becomes 29, and at 1 hp or below it
    // becomes 0.
    const float survivable = std::max(std::min(dmg, hp() - 1), 0.0f);
    // The true flag stops two roles with thorns from reflecting each other's damage back and forth
    // without end.
    onBeHit(fromRole, nullptr, nullptr, {BattleConst::damage_normal, survivable}, true);
}

void InstanceInteractive::onBeTrit(InstanceLogical* /*attacker*/, const BattleSkillData* skill,
                                   const SkillActionData* /*skillAction*/, HitResult dmgResult) {
    if (hp() <= 0) {
        BattleLogsManager::battleEcho("在血量为0的情况下收到治疗效果了,id:", dataId,
                                      "skillId:", skill ? skill->skillId() : "");
        return;
    }
    const bool isCritical = dmgResult.type == BattleConst::damage_baoji;
    heal(static_cast<float>(roundToInt(dmgResult.amount)),
         isCritical ? BattleConst::effect_label_tritCrit : BattleConst::effect_label_trit);
}

void InstanceInteractive::onBeTritByValue(float value) {
    heal(value, BattleConst::effect_label_trit);
}

void InstanceInteractive::onXixue(float value) {
    if (hp() <= 0) return BattleLogsManager::battleEcho("在血量为0的情况下吸血了:", dataId, "skillId:", value);
    // The role counts as both healer and healed in the formula, and value scales the result.
    if (attrData)
        heal(BattleFormulaTrigger::getTritValue(*attrData, *attrData) * value, BattleConst::effect_label_trit);
}

void InstanceInteractive::heal(float amount, std::string_view numberLabel) {
    const BattleTicket battle = controler->ticket();
    changeHp(amount);
    if (!battle.ended()) controler->performanceControler->createNumEff(numberLabel, amount, this);
}

void InstanceInteractive::doRelive(float newHp, std::shared_ptr<SkillActionData> skillAct) {
    const BattleTicket battle = controler->ticket();
    BattleLogsManager::battleEcho("复活---", dataId);
    if (battle.ended() || !checkIsUsing()) return;
    currentHitNums = 0;
    currentHitCd = 0;
    // The role is already alive again; only the lists and the death state need putting right, and
    // its hp stays as it is.
    if (hp() > 0) {
        rejoinTheLiving();
        return BattleLogsManager::battleEcho("已经复活了");
    }

    if (skillAct) {
        ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_relive, *asRole(),
                                                  {UnitList(), skillAct});
        if (battle.ended()) return;
    }
    // A delayed revive still pending would otherwise run later on a role that is already alive.
    controler->clearCallBack(this, delayedRelive());
    // Set directly: changeHp would treat this as a heal, which a buff can block and which sets off
    // the heal opportunity.
    setHp(newHp);
    rejoinTheLiving();
    doRelivePerformance();
    resumeIdleAction();
    initStand();
    refreshBars();
    controler->refreshControler->oneRoleRelive(asRole());
}

void InstanceInteractive::doRelive(const Value& newHp) {
    // Added to invincibility still running, not replacing it, and before the revive, so that the
    // role is covered as soon as its hp returns.
    invincibleNum += BattleFunc::reliveFrame;
    doRelive(newHp.asFloat(), nullptr);
}

CommonCallBack1 InstanceInteractive::delayedRelive() {
    // The cast picks the one-argument overload; doRelive cancels a pending call by this same
    // pointer.
    return {this, static_cast<void (InstanceInteractive::*)(const Value&)>(&InstanceInteractive::doRelive)};
}

void InstanceInteractive::rejoinTheLiving() {
    if (diedArr) eraseFirst(*diedArr, asRole());
    // join adds no duplicate, so calling this for a living role leaves the camp list as it is.
    if (campArr) join(*campArr, asRole());
    if (!hasDied()) return;

    diedState = BattleConst::DIED_STATE_NONE;
    if (camp == BattleConst::camp_player) join(controler->allUpdateHealthBarArr, asRole());
    rebuildCtrlBuffBit();
    callOffDeathShow();
    if (bindPhysics) bindPhysics->activityBody(true);
}

void InstanceInteractive::refreshBars() {
    if (hpBar) {
        hpBar->onHpChange();
        hpBar->followTarget();
    }
    if (buffBar) {
        buffBar->onBuffChange(nullptr);
        buffBar->followTarget();
    }
}

void InstanceInteractive::onHitLand() {
    // Keeps the horizontal speed and drops the vertical one, but only while the role has this
    // buff.
    if (checkHasOneBuff(BuffTrigger::buff_logical_jifei)) initMove(speed.x, 0, speed.z);
}

void InstanceInteractive::moveToTargetRole(float spd, const InstanceBasic* targetRole) {
    if (!targetRole) return;
    // The bearing is taken once; a target that moves on is followed only by calling this again.
    initMoveByWay(spd, angleTo(*targetRole));
    playAction(BattleConst::LABEL_WALK, {.loop = true, .resumeIdle = true});
}

bool InstanceInteractive::checkIsInAttackDis(const InstanceLogical* nearHero, float targetDis) const {
    if (!nearHero) return false;
    const float dx = nearHero->pos.x - pos.x;
    const float dz = nearHero->pos.z - pos.z;
    // Measured on the ground plane, ignoring height, with the target's inner box added, and
    // compared squared to spare a root: a reach of 400 covers dx 300 and dz 200, as 130000 <=
    // 160000.
    const float reach = nearHero->checkBosInSize.x + targetDis;
    return dx * dx + dz * dz <= reach * reach;
}

bool InstanceInteractive::checkLockTargetIsUse() const {
    return lockTarget && lockTarget->hp() > 0;
}

float InstanceInteractive::getNearRoleAng() {
    if (!toCampArr) return 0;
    return BattleFormulaTrigger::getTwoInstanceRad(*this, ChooseTrigger::chooseAbsNearRole(*this, *toCampArr));
}

void InstanceInteractive::clearOffsetIndex() {
    if (!currentOffsetTarget) return;
    // The slot is given back before offsetIndex is reset, as the index tells which one it is; a
    // target no longer in use is not touched.
    if (currentOffsetTarget->checkIsUsing()) currentOffsetTarget->setRoundOffset(offsetIndex, -1);
    extraAtkDistance = 0;
    currentOffsetTarget = nullptr;
    followOffsetPos.x = 0;
    followOffsetPos.z = 0;
    offsetIndex = -1;
}

int InstanceInteractive::setRoundOffset(int index, int value) {
    // A slot not seen before starts at 0, so the first follower to add 1 gets 0 back and the
    // second gets 1.
    int& followers = roundOffsetMap[index];
    return std::exchange(followers, followers + value);
}

}  // namespace cb
