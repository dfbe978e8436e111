/*
 * Finds what a bullet touches, applies its effects and decides how it goes on. For ordinary
 * bullets checkAttack gathers the roles in the shape and passes them to hit, which runs the
 * effects and then bounces, returns or ends the bullet. A laser skips that path: timed callbacks
 * carry it from role to role, each strike lands some frames after its beam appears, and the beams
 * are redrawn every frame. Both record struck roles in _mingzhongArr, which keeps the searches
 * from picking them again until it is cleared or trimmed.
 */
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/BtChooseTartgetCfg.h"
#include "battle/skills/BuffTrigger.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/ConditionTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/skills/SkillActionTrigger.h"
#include "battle/units/effects/InstanceBullet.h"
#include "battle/units/layers/InstanceLogical.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/drops/InstanceBox.h"
#include "battle/world/map/BattleLayerControler.h"
#include "framework/maths/VectorTools.h"

namespace cb {

void InstanceBullet::checkAttack() {
    // This pause is set by bounceOn; while it runs, boxes and enemy bullets are left alone too.
    if (leftCheckAtkCd > 0) {
        --leftCheckAtkCd;
        return;
    }
    // A spent count of 0 stops all hits, also during a death sequence, while a negative count
    // carries on.
    if (leftCollisionTimes == 0 || collisionType == ChooseTrigger::RANGE_NOTHING) return;

    const Flight flight{*this};
    UnitList roles;
    ScratchList<InstanceBox*> boxes;
    findInShape(roles, boxes);
    if (owner->camp == BattleConst::camp_player) openBoxes(boxes);
    if (flight.ended()) return;
    ChooseTrigger::checkHitBullet(*owner, pos, hitAtkLevel, collisionType, rangeParams, rotationRad, rangeAddValue);
    if (flight.ended()) return;

    // Roles dropped by this filter never reach hit, so they use up no collision and are not
    // recorded as struck.
    if (const auto& rule = skillAction->skill->chooseTartgetCfg; rule && !skillActionArr.empty()) {
        ChooseTrigger::chooseByTargetType(roles, rule->targetType);
    }
    if (!roles.empty()) hit(roles);
}

void InstanceBullet::findInShape(RoleList& roles, std::vector<InstanceBox*>& boxes) const {
    // Roles already struck are left out and height counts for roles, while boxes are tested
    // without these options. Any other shape finds nothing.
    const RangeOptions notYetHit{.exclude = &_mingzhongArr, .withHeight = true};
    if (collisionType == ChooseTrigger::RANGE_CIRCLE) {
        const CircleRange reach{rangeAddValue * rangeParams[0]};
        ChooseTrigger::chooseRoleByCircle(*this, reach, *_chooseTargetArr, roles, notYetHit);
        ChooseTrigger::chooseInstanceByCircle(pos, reach, controler->_boxItemArr, boxes);
    } else if (collisionType == ChooseTrigger::RANGE_RECT) {
        const RectRange reach = RectRange::reachOf(rangeParams, rangeAddValue, cfgScale, rotationRad);
        ChooseTrigger::chooseRoleByRect(*this, reach, *_chooseTargetArr, roles, notYetHit);
        ChooseTrigger::chooseInstanceByRect(pos, reach, controler->_boxItemArr, boxes);
    }
}

void InstanceBullet::openBoxes(const std::vector<InstanceBox*>& boxes) {
    for (InstanceBox* box : boxes) {
        // Tested box by box, because the list was gathered before the first one was opened.
        if (box->checkIsUsing() && box->GetItemType() != BattleConst::battle_drop_type_skillTrigger) {
            controler->propControler->PlayBoxDropEffect(box);
        }
    }
}

void InstanceBullet::hit(UnitList& roles) {
    const Flight flight{*this};
    checkPushTarget(roles);
    // One frame's contact costs one collision however many roles it touches.
    --leftCollisionTimes;
    // The index runs one behind the count: with extra damages 50 and 80, the first hit asks for
    // index -1 and gets none, the second gets 50 and the third 80.
    const int extraDamage = elementOr(collisionDamage, _hasHitNums++ - 1);
    // Recorded before the immune roles are removed, so an immune role still counts as struck and
    // is not tested again at once.
    _mingzhongArr.insert(_mingzhongArr.end(), roles.begin(), roles.end());
    std::erase_if(roles, [](InstanceLogical* role) { return role->ctrlBuffBit() & BuffTrigger::mianyiBulletBuffBit; });

    const EventParams event{roles, skillAction, this};
    ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_bulletAttackBefore, *owner, event);
    if (!flight.ended()) runEffects(roles, extraDamage);
    if (!flight.ended() && !isFenlie) {
        ConditionTrigger::onOpportunityByInstance(ConditionTrigger::opportunity_bulletAttackAfter, *owner, event);
    }
    if (flight.ended()) return;

    // Each hit books a clearing of the whole list. With 10 frames, a role hit at frame 0 and
    // another at frame 6 are both free again at frame 10. It is booked before the steps below can
    // end the bullet.
    if (_repeatCheckFrame > 0) controler->setCallBack(_repeatCheckFrame, {this, &InstanceBullet::clearHitArr}, this);
    if (leftCollisionTimes != 0) {
        doAfterHit();
    } else {
        destoryBullet();
    }
}

void InstanceBullet::runEffects(const RoleList& roles, int extraDamage) {
    const Flight flight{*this};
    // Size and flight are checked on each turn, because an effect can end the bullet and a new
    // launch refills skillActionArr.
    for (size_t i = 0; i < skillActionArr.size() && !flight.ended(); ++i) {
        if (extraDamage != 0) owner->attrData->changeOneTempAttr(BattleConst::attr_final_damage, {extraDamage, 0});
        SkillActionTrigger::checkSkillAction(*owner, *skillActionArr[i], &roles);
    }
}

void InstanceBullet::doAfterHit() {
    if (bounces()) bounceOn();
    if (_collisionParams.hitKind == BattleConst::bullet_hit_back) resetMoveAct(owner, false);
}

void InstanceBullet::bounceOn() {
    leftCheckAtkCd = BattleFunc::bulletBounceAtkCd;
    InstanceLogical* next = ChooseTrigger::chooseAbsNearRole(*this, *_chooseTargetArr, &_mingzhongArr);
    // When everyone in reach has been struck, all but the latest are forgotten: A, B, C becomes C,
    // and the bullet may go back to A or B. If only one role was ever struck, nobody is left and
    // the bullet ends.
    if (!next && _mingzhongArr.size() > 1) {
        _mingzhongArr.erase(_mingzhongArr.begin(), _mingzhongArr.end() - 1);
        next = ChooseTrigger::chooseAbsNearRole(*this, *_chooseTargetArr, &_mingzhongArr);
    }
    if (next) return resetMoveAct(next, false);
    _followRole = nullptr;
    destoryBullet();
}

void InstanceBullet::checkPushTarget(const RoleList& targets) {
    if (!pushInfo || pushInfo->distanceDivisor == 0) return;
    // The shove is at right angles to the flight: at rotation 0 a positive circling speed pushes
    // along +z, and a zero or negative one along -z.
    const float angle = rotationRad + (circleRotateSpeed > 0 ? BattleFunc::halfpi : -BattleFunc::halfpi);
    const Vec2 direction(BattleFunc::GetMathCos(angle), BattleFunc::GetMathSin(angle));
    for (InstanceLogical* role : targets) {
        // A mass of 0 is skipped, which also avoids dividing by it below.
        if (!role->bindPhysics || role->mass == 0) continue;
        const float distance = VectorTools::distancev2(role->pos.x, role->pos.z, pos.x, pos.z);
        const float strength = distance / pushInfo->distanceDivisor / BattleConst::ratioOne * pushInfo->strength;
        role->bindPhysics->addImpulse(strength / role->mass * direction);
    }
}

// Laser

void InstanceBullet::doLaserAction() {
    constexpr int framesToFinishChain = 999;
    clearHitArr();
    if (_myView) _myView->setActive(false);
    // A long life keeps the bullet going while the chain runs; the last jump shortens it to
    // beamFrames.
    setLife(framesToFinishChain);
    cacheLaserView();
    delayDoLaserHitAction(0);
}

void InstanceBullet::delayDoLaserHitAction(const Value& jump) {
    // The callback may come after the bullet has ended.
    if (!checkIsUsing()) return;
    const Flight flight{*this};
    const int jumpsMade = jump.asInt();
    const float keepDistance = jumpsMade > 0 ? _collisionParams.keepDistance : 0;
    InstanceLogical* role = ChooseTrigger::chooseAbsNearRole(*this, *_chooseTargetArr, &_mingzhongArr, keepDistance);
    if (!role) return setLife(_collisionParams.beamFrames);

    _mingzhongArr.push_back(role);
    // The strike lands at two thirds of the beam's time: 30 beam frames give a delay of 20.
    controler->setCallBack(2 * _collisionParams.beamFrames / 3, {this, &InstanceBullet::delayCheckLaserHitAction}, this,
                           role);
    if (flight.ended()) return;
    doOneLaserView(pos, role->pos);
    // Moving the bullet onto the role, at its own height, makes the next search and beam start
    // there.
    setPos(role->pos.x, pos.y, role->pos.z);

    // With 3 jumps the chain stops when jumpsMade is 2. A count of 0 never matches, so it then
    // runs until no role is found or its life is over.
    if (jumpsMade + 1 == _collisionParams.jumps) return setLife(_collisionParams.beamFrames);
    controler->setCallBack(_collisionParams.jumpDelay, {this, &InstanceBullet::delayDoLaserHitAction}, this,
                           jumpsMade + 1);
}

void InstanceBullet::delayCheckLaserHitAction(const Value& role) {
    InstanceLogical* struck = role.as<InstanceLogical>();
    // The role may have died since its beam appeared.
    if (checkIsUsing() && struck && struck->hp() != 0) runEffects(UnitList(struck), 0);
}

void InstanceBullet::doOneLaserView(const PointExpand& fromPos, const PointExpand& toPos) {
    if (!_myView) return;
    // Remembered so that cacheLaserView returns the beams under the key they were fetched with.
    _beamPoolKey = viewCacheId;
    std::shared_ptr<BattleRoleView> beam = PoolTools::getSharedItem<BattleRoleView>(_beamPoolKey);
    if (!beam) beam = _myView->cloneSelf();
    beam->setActive(true);
    laserViews.push_back(beam);
    // Keeps the address, not a copy, so that the beam follows the role; toPos must therefore
    // outlive the beam and never be a temporary. Entry i belongs to laserViews[i].
    _laserPosList.push_back(&toPos);
    controler->layerControler->a22->addChild(beam);
    updateOneLaserViewPos(fromPos, toPos, *beam);
}

void InstanceBullet::updateOneLaserViewPos(const PointExpand& fromPos, const PointExpand& toPos,
                                           BattleRoleView& view) const {
    constexpr float modelLength = 50000;
    // The model is stretched along its length only: a distance of 10000 gives a scale of 0.2.
    view.setScale(VectorTools::distancev2(fromPos.x, fromPos.z, toPos.x, toPos.z) / modelLength, 1, 1);
    view.set3dPos(fromPos.x / unitsPerWorldUnit, fromPos.z / unitsPerWorldUnit, getDepthValue());
    view.set3dRotation(0, 0, std::atan2(toPos.z - fromPos.z, toPos.x - fromPos.x) * BattleFunc::radtoAngle);
}

void InstanceBullet::updateAllLaserView() {
    // The first beam starts at the owner's present position plus the launch offset, and each later
    // one where the beam before it ends, so the chain stays joined as roles move.
    PointExpand from(owner->pos.x + initOffsetX, 0, owner->pos.z + initOffsetZ);
    for (size_t i = 0; i < laserViews.size(); ++i) {
        updateOneLaserViewPos(from, *_laserPosList[i], *laserViews[i]);
        from = *_laserPosList[i];
    }
}

void InstanceBullet::cacheLaserView() {
    for (const auto& beam : laserViews) {
        beam->setActive(false);
        beam->setToCacheCtn();
    }
    PoolTools::cacheListChildItem(laserViews, _beamPoolKey);
    _laserPosList.clear();
}

}  // namespace cb
