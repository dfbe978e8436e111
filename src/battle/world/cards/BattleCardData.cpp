/*
 * Turns a press, drag and release into a played card. A press registers an update that feeds the
 * mouse position to the move handler; once the pointer has gone far enough, that handler shows the
 * units or the skill marker and keeps them under the pointer. A release inside the battle quad
 * starts the cooldown and, for units, a landing tween, after which a callback hands them to
 * objControler. `state` gates the steps: moves and releases count while Dragged, and a press is
 * ignored while Deploying.
 */
#include "battle/world/cards/BattleCardData.h"

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/BattleTweenControler.h"
#include "battle/presentation/PerformanceControler.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/units/layers/InstanceLogical.h"
#include "engine/input/Input.h"
#include "framework/services/LogsManager.h"
#include "framework/services/TimerManager.h"
#include "view/camera/CameraTools.h"

namespace cb {
namespace {

constexpr float dragStartPixels = 20;
constexpr float tapPixels = 50;
constexpr int landingFrames = 10;
constexpr int deployFrames = 12;
/// Of the skill marker at scale 1, in world units.
constexpr float markerRadius = 5;

}  // namespace

bool BattleCardData::isSkillCard() const {
    return cardType == BattleConst::card_type_skill;
}

bool BattleCardData::checkIsClickToGiveSkill() const {
    // A skill card without a targetSkill counts as a tap card too. The drag code relies on this:
    // past this check, a skill card has a targetSkill to read the marker's size from.
    return isSkillCard() && !(targetSkill && targetSkill->isHandleAreaSkill);
}

bool BattleCardData::hasMovedFarther(float pixels, float xpos, float ypos) const {
    // Tests the axes apart, so the limit is a square: 15 pixels right and 15 up stay under a limit
    // of 20, though the pointer has gone about 21.
    return std::abs(xpos - cardDownPos.x) > pixels || std::abs(ypos - cardDownPos.y) > pixels;
}

RoleList BattleCardData::placedUnits() const {
    if (cardType == BattleConst::card_type_soldier) return _roleList.value_or(RoleList());
    return targetRole ? RoleList{targetRole} : RoleList();
}

void BattleCardData::onCardTouchDown(float xpos, float ypos) {
    if (state == Deploying) return;
    // A second press during a drag starts over; the update already registered must go first, or
    // two would run.
    stopFollowingMouse();
    cardDownPos = {xpos, ypos, 0};
    state = Dragged;
    _hasTouchMove = false;
    _updateId = TimerManager::instance().registObjUpdate({this, &BattleCardData::onCardUpdate}, this);
}

void BattleCardData::stopFollowingMouse() {
    if (const int id = std::exchange(_updateId, 0)) TimerManager::instance().deleteObjUpdate(id);
}

void BattleCardData::onCardUpdate() {
    onCardTouchMove(Input::mousePosition().x, Input::mousePosition().y);
}

void BattleCardData::onCardTouchMove(float xpos, float ypos) {
    if (state != Dragged) return;
    if (!_hasTouchMove && hasMovedFarther(dragStartPixels, xpos, ypos)) {
        // Stays set until the next press, so a pointer that comes back to its starting point is
        // still dragging.
        _hasTouchMove = true;
        doInitCardMove(xpos, ypos);
    }
    if (!_hasTouchMove || checkIsClickToGiveSkill()) return;

    if (isSkillCard()) {
        controler->performanceControler->showOrHideSkillQue(true, xpos, ypos);
    } else {
        showOrHideRole(true, xpos, ypos);
    }
    doPerformance(checkIsInBattleQuad(xpos, ypos) ? InsideQuad : OutsideQuad);
}

void BattleCardData::doInitCardMove(float xpos, float ypos) {
    if (checkIsClickToGiveSkill()) return;
    if (isSkillCard()) {
        controler->performanceControler->showOrHideSkillQue(true, xpos, ypos);
        return scaleSkillMarker();
    }
    if (cardType == BattleConst::card_type_soldier) {
        // A list from a drag released outside the quad is kept and shown again; deployment and the
        // return to cache clear it.
        if (!_roleList) createSoldierList(xpos, ypos);
    } else {
        if (targetRole && targetRole->useState == BattleConst::instance_use_cache) targetRole = nullptr;
        if (!targetRole) createHero(xpos, ypos);
    }
    showOrHideRole(true, xpos, ypos);
}

void BattleCardData::scaleSkillMarker() const {
    const BtChooseTartgetCfg* target = targetSkill->dragTartgetCfg.get();
    if (!target)
        return LogsManager::errorTag("skillTargetError", "这个技能" + targetSkill->skillId() + "没有配置target");

    const IntArr1 range = elementOr(target->rangeParams, 0);
    // A marker at scale 1 is 5 world units in radius, so a circle of 10 world units gets scale 2.
    // A rectangle's numbers are full sides, hence the half below: a side of 10 matches the
    // marker's width of 10 at scale 1.
    Vec2 scale = Vec2(elementOr(range, 0), elementOr(range, 1)) / unitsPerWorldUnit / markerRadius;
    if (target->targetRange == ChooseTrigger::RANGE_CIRCLE || target->targetRange == ChooseTrigger::RANGE_SECTOR) {
        scale.y = scale.x;
    } else if (target->targetRange == ChooseTrigger::RANGE_RECT) {
        scale *= 0.5f;
    } else {
        scale = {1, 1};
        LogsManager::errorTag("skillTargetError", fmt::format("这个手动选择区域技能{0}配置的targetRange错误,{1}",
                                                              targetSkill->skillId(), target->targetRange));
    }
    controler->performanceControler->setSkillQueScale(scale.x, scale.y);
}

Json BattleCardData::createSoldierList(float /*screenx*/, float /*screeny*/) {
    _roleList.emplace();
    Json soldiers = Json::array();
    for (int i = 0; i < soldierNums; ++i) {
        soldiers.push(Json::object({{"id", linkId}, {"level", level}, {"modelId", modelId}}));
    }
    return soldiers;
}

Json BattleCardData::createHero(float /*screenx*/, float /*screeny*/) const {
    return controler->battleData.find("heros").find(linkId);
}

void BattleCardData::showOrHideRole(bool value, float screenx, float screeny) {
    PointExpand point;
    if (value) turnScreenposToGamePos(screenx, screeny, _defaultRolePlane, point);
    const RoleList units = placedUnits();
    for (int i = 0; i < std::ssize(units); ++i) {
        if (BattleRoleView* view = units[i]->myView()) view->setVisible(value);
        if (!value) continue;
        const PointExpand offset = elementOr(_posOffsetList, i);
        units[i]->setPos(point.x + offset.x, point.y, point.z + offset.z);
    }
}

void BattleCardData::doPerformance(int feedback) {
    // Moves report their feedback over and over, so the marker is told just when the value
    // changes.
    if (std::exchange(useState, feedback) != feedback && isSkillCard()) {
        controler->performanceControler->setSkillQueState(feedback);
    }
}

PointExpand& BattleCardData::turnScreenposToGamePos(float screenx, float screeny, const Plane& plane,
                                                    PointExpand& outPos) {
    const Vec3 point = CameraTools::ScreenPointToWorldPos(screenx, screeny, nullptr, plane) * unitsPerWorldUnit;
    return outPos = {point.x, point.y, point.z};
}

bool BattleCardData::checkIsInBattleQuad(float screenx, float screeny) const {
    PointExpand point;
    turnScreenposToGamePos(screenx, screeny, _defaultSkillPlane, point);
    const Vec3 corner = BattleFunc::battleQuadStartPos;
    // The corner has the highest z of the quad. With its z at 100, a height of 80 and a zradio of
    // 10, points from 30 to 90 pass, both ends included. Skill cards skip the test on x, which for
    // the others has a lower limit and no upper one.
    if (point.z < corner.z - BattleFunc::battleQuadHeight + zradio || point.z > corner.z - zradio) return false;
    return isSkillCard() || point.x >= corner.x + xradio;
}

void BattleCardData::onCardTouchEnd(float xpos, float ypos) {
    if (state != Dragged) return;
    stopFollowingMouse();
    // Set before the card is played, since deploy() moves the state on to Deploying.
    state = Idle;
    if (checkIsClickToGiveSkill()) {
        // The release may be up to 50 pixels away on either axis; farther than that, the tap is
        // dropped and the cooldown doesn't start.
        if (!hasMovedFarther(tapPixels, xpos, ypos)) useCardSucess();
        return;
    }
    if (!_hasTouchMove) return;

    const bool isInside = checkIsInBattleQuad(xpos, ypos);
    if (isInside) useCardSucess();
    if (isSkillCard()) {
        controler->performanceControler->showOrHideSkillQue(false);
    } else if (isInside) {
        deploy();
    } else {
        showOrHideRole(false, xpos, ypos);
    }
}

void BattleCardData::deploy() {
    state = Deploying;
    for (InstanceLogical* unit : placedUnits()) {
        controler->tweenControler->setOneTween(
            landingFrames, unit, {.x = unit->pos.x, .y = BattleFunc::battleRoleDefaultYpos, .z = unit->pos.z},
            BattleConst::TWEEN_MOVE);
    }
    controler->setCallBack(deployFrames, {this, &BattleCardData::onAnimTweenComplete}, this);
}

void BattleCardData::onAnimTweenComplete() {
    for (InstanceLogical* unit : placedUnits()) controler->objControler->ApplyRoleCampAndProp(*unit);
    // Lets the next drag start a fresh list. targetRole stays, and a later drag takes up the same
    // hero unless it is back in the cache.
    _roleList.reset();
    state = Idle;
}

void BattleCardData::onSetToCache() {
    // Comes first, so no update moves the units once they are destroyed; their pointers are
    // forgotten last.
    stopFollowingMouse();
    for (InstanceLogical* unit : placedUnits()) controler->objControler->destoryInstance(unit);
    _roleList.reset();
    targetRole = nullptr;
}

}  // namespace cb
