/*
 * Runs one role for one battle frame: cast what is ready, push the movement AI on, then update the
 * cooldowns. A cast or a death can end the battle in the middle of this, so the methods take a
 * BattleTicket first and ask it again before they touch the role or the controller. The movement
 * AI is a cycle of table rows; a row sets up patrol or rush parameters, the matching step method
 * counts them down frame by frame, and startNextAiRow moves on when they run out. Other methods
 * here hide, show, settle or kill the role when the battle around it changes.
 */
#include "battle/units/layers/InstanceLogical.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/PassiveSkillData.h"
#include "battle/skills/PassiveSkillTrigger.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/world/BattleGuideControler.h"
#include "battle/world/drops/InstanceBox.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/core/ScopedValue.h"
#include "framework/maths/RandomUtis.h"

namespace cb {

namespace {

int framesOf(const Json& row, std::string_view column) {
    return BattleFunc::turnMinisecondToframe(row.find(column).asFloat());
}

// An unknown type gives a null row instead of being skipped, which keeps the result in step with
// the list it was read from.
Json readAiRow(const IntArr1& typeAndId) {
    const std::string id = std::to_string(elementOr(typeAndId, 1));
    switch (elementOr(typeAndId, 0)) {
        case BattleConst::aiaction_rushToTarget: return BattleFunc::instance().getCfgDatas("AiRush", id);
        case BattleConst::aiaction_patrol: return BattleFunc::instance().getCfgDatas("AiPatrol", id);
        default: return {};
    }
}

/// False when the use group has had this point already.
bool claimPoint(std::vector<int>& users, int useGroupId) {
    if (contains(users, useGroupId)) return false;
    users.push_back(useGroupId);
    return true;
}

}  // namespace

InstanceLogical::InstanceLogical(BattleLogicalControler* controler) : InstanceInteractive(controler) {}

// The base takes the data first because initAiGroup reads cfgData. isRefreshDrop has to go back to
// true: doFlyDied clears it, and a reused object would otherwise go on dying without drops.
void InstanceLogical::setData(Json data) {
    InstanceInteractive::setData(std::move(data));
    rainSkill = nullptr;
    isRefreshDrop = true;
    currentAiAction = BattleConst::aiaction_none;
    initAiGroup();
}

void InstanceLogical::initAiGroup() {
    const Json group = cfgData.find("aiGroup");
    if (group.isNull()) return;
    // The tables are read on the first call that finds a group. Later calls keep the parsed rows
    // and rewind the cycle to its first one.
    if (aiIndexData) {
        aiIndexData->index = 0;
        return;
    }
    aiIndexData = AIIndexData{.sourceAiCfg = TableUtils::getCacheIntArr2(group)};
    // Both lists are filled row for row, since one index is used to look up the type in
    // sourceAiCfg and the settings in aiCfgGroup.
    for (const IntArr1& row : aiIndexData->sourceAiCfg) aiIndexData->aiCfgGroup.push_back(readAiRow(row));
}

void InstanceLogical::onSetToCache() {
    InstanceInteractive::onSetToCache();
    // The member is emptied before the effect is given back, so doRushWarn and hideRushWarn cannot
    // reach a warning that is no longer this role's.
    controler->objControler->destoryEffect(std::exchange(effectRushWarn, nullptr));
}

std::string InstanceLogical::ToString() const {
    return fmt::format("id:{},camp:{},hp:{},wave:{}", dataId, camp, formatNumber(hp()), wave);
}

void InstanceLogical::bindCollider() {
    bindPhysics = &physicsPlace();
    bindPhysics->setData(*this);
}

void InstanceLogical::doAiLogical() {
    // Taken before the base runs, because the base's own step may already end the battle or kill
    // the role.
    const BattleTicket battle = controler->ticket();
    InstanceInteractive::doAiLogical();
    if (battle.ended() || controler->isGameOver || hp() <= 0) return;
    checkMoveOrAttack();
    if (!battle.ended()) checkDoMoveAi();
    if (!battle.ended()) updateCds();
}

void InstanceLogical::checkMoveOrAttack() {
    if (isHeld() || !mayActInGuide()) return;
    const BattleTicket battle = controler->ticket();
    if (hitSkill) checkGiveSkill(hitSkill);
    // Goes by index and reads the size again on each pass, so a cast that changes normalSkills
    // leaves no dangling iterator behind.
    for (size_t i = 0; i < normalSkills.size() && !battle.ended(); ++i) checkGiveSkill(normalSkills[i]);
    if (!battle.ended()) checkMoveSkill();
}

// Decides which side may cast during the guide; in a state not named here neither side does. It
// gates casting alone: doAiLogical still runs the movement AI and the cooldowns.
bool InstanceLogical::mayActInGuide() const {
    switch (controler->guideState) {
        case GuideState::none: return true;
        case GuideState::enemiesAttack:
        case GuideState::zoomingOut: return camp == BattleConst::camp_enemy;
        case GuideState::fighting:
        case GuideState::fightingBack: return camp == BattleConst::camp_player;
        default: return false;
    }
}

void InstanceLogical::checkGiveSkill(const std::shared_ptr<BattleSkillData>& skill) {
    // The test is for exactly zero, so a cooldown that was counted below zero would keep the skill
    // from being cast here.
    if (skill->leftSkillCd == 0) chooseAndCast(skill);
}

// Takes its own share of the skill, which keeps it alive through the cast even if the role's lists
// drop it meanwhile. The targets are chosen first, as the cast works from that choice.
void InstanceLogical::chooseAndCast(std::shared_ptr<BattleSkillData> skill) {
    ChooseTrigger::_initSkillChoose(*this, *skill);
    giveOutSkill(std::move(skill));
}

void InstanceLogical::checkMoveSkill() {
    constexpr float standingSpeedSquared = 0.04f;
    if (walkFollowSkillLists.empty()) return;
    const BattleTicket battle = controler->ticket();
    const Vec2 velocity = bindPhysics ? bindPhysics->velocity() : Vec2();
    // Compares squares to save a root: 0.04 stands for a speed of 0.2. A role without physics has
    // zero velocity and counts as standing.
    const bool isStanding = glm::dot(velocity, velocity) < standingSpeedSquared;
    walkForward(walkFollowSkillLists, [&](const std::shared_ptr<BattleSkillData>& skill) {
        if (!isStanding) {
            // With a skillInitCd of 30, the first 29 moving frames return here; the 30th casts,
            // and the count starts again from 0 at the present place. Standing still for one frame
            // also starts it again, without a cast.
            if (battle.ended() || ++skill->followWalkMoveFrame < skill->skillInitCd()) return;
            giveFollowSkill(skill);
        }
        initFollowMoveInfo(*skill);
    });
}

void InstanceLogical::initFollowMoveInfo(BattleSkillData& skill) const {
    skill.followWalkMoveFrame = 0;
    skill.followWalkPoint = pos;
}

// For the length of the cast the role is put back where the counted stretch of walking began, so
// targets and effects are worked out from there. The scoped values restore x and z on return; the
// height is left alone.
void InstanceLogical::giveFollowSkill(const std::shared_ptr<BattleSkillData>& skill) {
    const ScopedValue castX(pos.x, skill->followWalkPoint.x);
    const ScopedValue castZ(pos.z, skill->followWalkPoint.z);
    chooseAndCast(skill);
}

// Swaps in a new passive for any the role already holds under the same id. The attributes of the
// old one are taken back before it leaves the list, so that they do not add up with those of its
// successor.
void InstanceLogical::insertPassiveSkill(int skillId, int skillNums, int index) {
    const BattleTicket battle = controler->ticket();
    const int bonus = attrData ? attrData->getPassiveSkillDmg(index) : 0;
    const std::string id = std::to_string(skillId);
    // Runs from the back because the callback erases from the list being walked.
    walkBackward(passiveSkills, [&](const std::shared_ptr<PassiveSkillData>& held) {
        if (held->skillId() != id) return;
        controler->clearOnePassiveAttr(*held);
        eraseFirst(passiveSkills, held);
    });
    if (battle.ended()) return;

    const auto passive = controler->objControler->createPassiveSkill(id, std::max(skillNums, 1), *this);
    passive->addPassiveValue = bonus;
    passiveSkills.push_back(passive);
    controler->insterGlobalPassive(*passive);
    // A passive that fires on birth may come too late for the role's own birth, so its condition
    // is checked here at once, with an empty unit list.
    if (battle.ended() || passive->opportunity != ConditionTrigger::opportunity_onSelfBorn) return;
    UnitList nobody;
    if (ConditionTrigger::checkOneOpportunity(*this, *passive, passive->condition, {nobody})) {
        PassiveSkillTrigger::runOnePassiveSkill(*this, *passive, {nobody});
    }
}

void InstanceLogical::startCheckDoAi() {
    if (!aiIndexData) return;
    hideRushWarn();
    // startNextAiRow may have stepped past the end. With two rows the index runs 0, 1, 2, and the
    // 2 becomes 0 here.
    if (aiIndexData->index >= std::ssize(aiIndexData->sourceAiCfg)) aiIndexData->index = 0;

    const IntArr1* typeAndId = elementAt(aiIndexData->sourceAiCfg, aiIndexData->index);
    const Json row = currentAiRow();
    const int count = row.find("count").asInt();
    switch (typeAndId ? elementOr(*typeAndId, 0) : 0) {
        case BattleConst::aiaction_patrol:
            return startDoPatrolAi(count, framesOf(row, "perTime"), framesOf(row, "waitTime"));
        case BattleConst::aiaction_rushToTarget: {
            // The push grows with the mass: for the same table speed, a role of twice the mass
            // gets twice the force.
            const float impulse = mass * row.find("spd").asFloat() / BattleFunc::battleLogicalFrame / unitsPerWorldUnit;
            return startDoRushAi(count, framesOf(row, "perTime"), impulse, framesOf(row, "waitTime"));
        }
        default: currentAiAction = BattleConst::aiaction_none;
    }
}

Json InstanceLogical::currentAiRow() const {
    return aiIndexData ? elementOr(aiIndexData->aiCfgGroup, aiIndexData->index) : Json();
}

void InstanceLogical::startNextAiRow() {
    if (!aiIndexData) return setAiAction(BattleConst::aiaction_none);
    ++aiIndexData->index;
    startCheckDoAi();
}

void InstanceLogical::checkDoMoveAi() {
    // While campArr is missing or empty the counters stand still too, so a patrol or a dash goes
    // on later from where it stopped.
    if (!campArr || campArr->empty()) return;
    if (currentAiAction == BattleConst::aiaction_rushToTarget) {
        doRushToTargetAi();
    } else if (currentAiAction == BattleConst::aiaction_patrol) {
        doPatrolAi();
    }
}

// Stores the force without applying it. doPatrolAi and doRushToTargetAi apply it on the frames
// that follow, so one call here serves a whole leg or dash.
void InstanceLogical::setAiForce(float angle, float strength) {
    if (bindPhysics) bindPhysics->force = Vec2(std::cos(angle), std::sin(angle)) * strength;
}

void InstanceLogical::startDoPatrolAi(int count, int perFrame, int waitFrame) {
    currentAiAction = BattleConst::aiaction_patrol;
    patrolAiParams.leftTimes = count;
    patrolAiParams.perFrame = perFrame;
    patrolAiParams.waitFrame = waitFrame;
    initPatrolWay();
}

void InstanceLogical::initPatrolWay() {
    const auto drawAngle = [](float from, float to) {
        return RandomUtis::getOneRandomFromArea(from, to, BattleFunc::battleRandomIndex, 2);
    };
    AiPatrolData& patrol = patrolAiParams;
    patrol.leftFrame = patrol.perFrame;
    // The first leg may go any way. Later ones turn by 60 to 180 degrees from the last heading,
    // which keeps the role from walking on in nearly the same line. startDoPatrolAi leaves the
    // index alone, so a later patrol row also turns from the last heading.
    if (patrol.index == 0) {
        patrol.angle = drawAngle(0, BattleFunc::twopi);
    } else {
        patrol.angle += drawAngle(BattleFunc::pi / 3, BattleFunc::pi);
        // One subtraction is enough, as a heading of at most a full turn grows by at most half a
        // turn: 5.5 + 2 = 7.5 becomes about 1.22.
        if (patrol.angle > BattleFunc::twopi) patrol.angle -= BattleFunc::twopi;
    }
    ++patrol.index;
    setAiForce(patrol.angle, cachePhysicsSpeed);
}

void InstanceLogical::doPatrolAi() {
    // With a count of 2 and 3 frames a leg, calls 1 and 2 push, call 3 starts the second leg and
    // pushes, calls 4 and 5 push, and call 6 moves on to the next row.
    if (--patrolAiParams.leftFrame <= 0) {
        if (--patrolAiParams.leftTimes <= 0) return startNextAiRow();
        initPatrolWay();
    }
    if (bindPhysics) bindPhysics->applyForce();
}

void InstanceLogical::startDoRushAi(int count, int perFrame, float spd, int waitFrame) {
    currentAiAction = BattleConst::aiaction_rushToTarget;
    AiRushData& rush = rushAiParams;
    rush.perFrame = perFrame;
    rush.leftTimes = count;
    rush.speed = spd;
    rush.angle = getFaceHeroAng();
    rush.initWaitFrame = waitFrame;
    if (const Json row = currentAiRow(); !row.find("warnEffect").isNull()) {
        rush.effectWarn = row.find("warnEffect").asString();
        rush.warnTime = framesOf(row, "warnTime");
    }
    initRushWaitFrame();
}

/// A dash is aimed at the end of its wait, so there is always one of a frame at least.
void InstanceLogical::initRushWaitFrame() {
    rushAiParams.waitFrame = std::max(rushAiParams.initWaitFrame, 1);
}

void InstanceLogical::doRushToTargetAi() {
    AiRushData& rush = rushAiParams;
    if (rush.waitFrame > 0) {
        // The frame is compared before it is counted down, and doRushWarn sees it after. With a
        // wait of 3 and a warnTime of 2, the first call shows nothing, the second shows the
        // warning, and the third ends the wait, hides it and aims the dash.
        if (rush.warnTime >= rush.waitFrame--) doRushWarn();
        if (rush.waitFrame > 0) return;
        hideRushWarn();
        return initRushWaySpped();
    }
    if (--rush.leftFrame <= 0) {
        if (--rush.leftTimes <= 0) return startNextAiRow();
        // The new wait takes hold on the next call; this frame still pushes, as the last one of
        // the dash.
        initRushWaitFrame();
    }
    if (bindPhysics) bindPhysics->applyForce();
}

void InstanceLogical::initRushWaySpped() {
    AiRushData& rush = rushAiParams;
    // Aims anew, since the hero may have moved during the wait. From here the direction is fixed
    // until the dash ends.
    rush.angle = getFaceHeroAng();
    rush.leftFrame = rush.perFrame;
    setAiForce(rush.angle, rush.speed);
    if (lifeKind == BattleConst::role_kind_fly) {
        controler->setLastCallBack(rush.perFrame, 0, 1, {this, &InstanceLogical::doFlyDied}, this);
    }
}

void InstanceLogical::doRushWarn() {
    // The warning grows by a tenth each frame, from a second before the dash.
    constexpr int growthStart = BattleFunc::battleLogicalFrame;
    constexpr int fullGrowth = 15;
    if (rushAiParams.effectWarn.empty()) return;
    // Made once and then switched on and off, so that later dashes reuse it. If none could be
    // made, the next warning frame tries again.
    if (!effectRushWarn) effectRushWarn = createEfect({.effectName = rushAiParams.effectWarn, .isLoop = true});
    BattleRoleView* view = effectRushWarn ? effectRushWarn->getView() : nullptr;
    if (!view) return;

    effectRushWarn->setFromInstancePos(*this);
    view->setActive(true);
    // Ten frames into the growth the scale is 1, and from the fifteenth it stays at 1.5. The other
    // axes keep their size, so the warning gets longer but not wider.
    view->setScale(static_cast<float>(std::min(growthStart - rushAiParams.waitFrame, fullGrowth)) / 10, 1, 1);
    view->set3dRotation(0, 0, getFaceHeroAng() * BattleFunc::radtoAngle);
}

void InstanceLogical::hideRushWarn() {
    if (effectRushWarn && effectRushWarn->getView()) effectRushWarn->getView()->setActive(false);
}

void InstanceLogical::doFlyDied() {
    // Has to come before the loss of hp, which brings on the death that this flag is meant for.
    isRefreshDrop = false;
    changeHp(-hp());
}

std::optional<PointExpand> InstanceLogical::getSpecialAoePointByGroupId(int groupId, int useGroupId) {
    for (const auto& skill : normalSkills) {
        if (skill->groupId != groupId) continue;
        for (const auto& area : skill->aoeArr) {
            // The claim is noted on the area itself. With two areas in the group, a use group gets
            // the first, then the second, and after that nothing.
            if (claimPoint(area->useSpecialLists, useGroupId)) return area->initTargtPos;
        }
    }
    return std::nullopt;
}

std::optional<PointExpand> InstanceLogical::getSpecialItemPointById(int itemId, int useGroupId) {
    const std::string& id = TableUtils::getIntToString(itemId);
    for (InstanceBox* box : controler->_boxItemArr) {
        if (box->itemId == id && claimPoint(box->useSpecialLists, useGroupId)) return box->pos;
    }
    return std::nullopt;
}

void InstanceLogical::onWin() {
    // Settling comes first: it drops the pending callbacks, which could otherwise replace the idle
    // action started below.
    onLose();
    initStand();
    playAction(BattleConst::LABEL_IDLE, {.loop = true});
}

void InstanceLogical::onLose() {
    controler->clearCallBack(this);
    setAiAction(BattleConst::aiaction_none);
}

void InstanceLogical::tempHideSelf() {
    if (_myView) _myView->setActive(false);
}

void InstanceLogical::delayShowSelf() {
    if (_myView) _myView->setActive(true);
    createShade();
}

void InstanceLogical::dieAndEndBattle() {
    const BattleTicket battle = controler->ticket();
    InstanceInteractive::doDiedLogical();
    // The death itself may have ended the battle, and then there is no result left to check.
    if (battle.ended()) return;
    if (camp == BattleConst::camp_player) {
        controler->refreshControler->checkGameLose();
    } else {
        controler->refreshControler->checkGameWin();
    }
}

}  // namespace cb
