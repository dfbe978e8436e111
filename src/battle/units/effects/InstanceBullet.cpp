/*
 * Launches a projectile, steps it once a logic frame and ends it. setData clears what an earlier
 * use left and rebuilds the row's state; setOwner, which needs pos already set, then resolves the
 * hit rules and starts the path or the laser. From then on doAiLogical drives the bullet until
 * destoryBullet starts its death sequence or sureDestoryBullet hands it to objControler. Effects
 * run on the way can end the bullet or even launch it again, so methods take a Flight and stop
 * once _flightNumber has moved.
 */
#include "battle/units/effects/InstanceBullet.h"

#include <map>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleAoeData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/ChooseTrigger.h"
#include "battle/skills/SkillActionData.h"
#include "battle/skills/SkillExpandTrigger.h"
#include "battle/units/layers/InstanceLogical.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"
#include "view/color/ShaderTools.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

constexpr std::string_view table = "Bullet";

// Values of "rotateType".
constexpr int turnsNothing = 0;
constexpr int turnsView = 1;
constexpr int turnsChild = 2;

// Values of "targetType"; any other means the enemies.
constexpr int hitsOnlyTarget = 1;
constexpr int hitsOwnSide = 2;

// Frames until a role that was hit can be hit again, unless the row says otherwise.
constexpr int defaultRepeatFrames = 10;
constexpr int bounceRepeatFrames = 60;

/// Cells that the column lacks read as 0.
template <size_t Count>
void copyCells(const Json& column, std::array<int, Count>& cells) {
    for (size_t i = 0; i < Count; ++i) cells[i] = column[i].asInt();
}

}  // namespace

InstanceBullet::InstanceBullet(BattleLogicalControler* controler) : InstanceMove(controler) {
    classModel = BattleConst::model_bullet;
}

void InstanceBullet::setData(Json data) {
    isWorldAlonePos = isFenlie = isLaser = _isEnding = false;
    bulletIndex = 1;
    expandSkillGroupId = expandItemId = 0;
    diedFrame = leftCheckAtkCd = bounceTime = moveFrame = 0;
    _followRole = nullptr;
    clearHitArr();
    InstanceMove::setData(std::move(data));
    cacheLaserView();
    setRotation(0);

    // The columns are read only while cfgData is null, so a bullet that still holds its row keeps
    // the figures read before.
    if (cfgData.isNull()) readRow();
    // Copied at every use because a death sequence changes pathParams[0], and before
    // initExpandInfo, which works out the radius step from it.
    copyCells(cfgData.find("pathParams"), pathParams);
    initExpandInfo();
}

void InstanceBullet::readRow() {
    cfgData = BattleFunc::instance().getCfgDatas(table, dataId);
    zorderOffset = BattleFunc::getZorderOffset(cfgData.find("layer").asInt());
    collisionType = cfgData.find("collisionRange").asInt();
    hitDefLevel = cfgData.find("defLevel").asInt();
    hitAtkLevel = cfgData.find("atkLevel").asInt();
    copyCells(cfgData.find("rangeParams"), rangeParams);
    collisionDamage = TableUtils::getCacheIntArr1(cfgData.find("collisionDamage"));
    borderType = cfgData.find("borderType").asInt();
    rotateType = cfgData.find("rotateType").asInt();
    posOffset = cfgData.find("offset").asInt();
    _bulletMoveType = cfgData.find("type").asInt();
    expandInfo = textRowsOf(cfgData, "expand");

    constexpr int shapelessSize = 1000;
    const int halfLength = rangeParams[0] / 2;
    // The size follows the shape: a rangeParams[0] of 300 gives 300 for a circle, 150 for a
    // rectangle and 1000 for any other shape.
    realSize[0] = collisionType == ChooseTrigger::RANGE_CIRCLE ? rangeParams[0]
                  : collisionType == ChooseTrigger::RANGE_RECT ? halfLength
                                                               : shapelessSize;
}

// Running this at every setData restores the resizeFrames that a death sequence counts down. A
// death or push row that is too short is skipped, and a later row of one kind replaces an earlier
// one.
void InstanceBullet::initExpandInfo() {
    for (const StrArr1& cells : expandInfo) {
        const RowReader row(cells, table, dataId);
        switch (SkillExpandTrigger::keyOf(cells)) {
            case SkillExpandTrigger::BULLET_DIED_EXPAND:
                if (row.has(4)) readDeathSequence(row);
                break;
            case SkillExpandTrigger::BULLET_PUSH_TARGET:
                if (row.has(3)) pushInfo = Push{row.number(1), row.number(2)};
                break;
            case SkillExpandTrigger::BULLET_SELECT_AOE: expandSkillGroupId = row.number(1); break;
            case SkillExpandTrigger::BULLET_SELECT_ITEM: expandItemId = row.number(1); break;
            default: break;
        }
    }
}

/// The row is [key, milliseconds, final radius, milliseconds to reach it].
void InstanceBullet::readDeathSequence(const RowReader<std::string>& row) {
    const int resizeFrames = BattleFunc::turnMinisecondToframe(row.number(3));
    // Widened before the subtraction so that extreme cells cannot overflow an int. Going from
    // radius 100 to 400 in 30 frames gives a step of 10; the division drops any remainder, and no
    // resize frames means a step of 0.
    const int64_t growth = int64_t{row.number(2)} - pathParams[0];
    diedInfo = DeathSequence{BattleFunc::turnMinisecondToframe(row.number(1)), resizeFrames,
                             resizeFrames == 0 ? 0 : saturate(growth / resizeFrames)};
}

void InstanceBullet::setOwner(InstanceLogical* newOwner, std::shared_ptr<SkillActionData> effect, int rotation,
                              InstanceLogical* targetRole) {
    const Flight flight{*this};
    if (rotateType == turnsChild && !rotateTransform) {
        rotateTransform = ViewTools::getChildByName(model(), "rotateCtn", true);
    }
    owner = newOwner;
    cfgScale = owner->cfgScale;
    skillAction = std::move(effect);
    _rotationStyle = rotation;
    // The anchor is the target point of the area that fired the bullet, or else the owner's
    // position at the launch. The offsets below are taken from it once and do not follow later
    // movement.
    _initAppearPos = skillAction->bindAoeData ? skillAction->bindAoeData->initTargtPos : owner->pos;
    initOffsetX = pos.x - _initAppearPos.x;
    initOffsetY = pos.y - _initAppearPos.y;
    initOffsetZ = pos.z - _initAppearPos.z;

    // Needs skillAction, and settles isLaser, which decides below whether a beam chain starts.
    readCollisionAction();
    leftCollisionTimes = cfgData.find("collisionTimes").asInt();
    _hasHitNums = 0;
    chooseCandidates(targetRole);
    SkillActionData::bindGroup(cfgData.find("skillEffect"), *owner, *skillAction->skill, skillActionArr);
    rangeAddValue = cfgScale * bonusFactor(BattleConst::attr_bulletradio);
    if (flight.ended()) return;

    startPath(targetRole);
    if (isLaser) doLaserAction();
    if (flight.ended()) return;
    // A reused bullet may still be faded from its last death. The reset goes first, or it would undo the row's tint.
    if (diedInfo) ShaderTools::clearObjColorTween(model(), true);
    SkillExpandTrigger::onBulletExpand(*owner, *this, expandInfo);
}

void InstanceBullet::readCollisionAction() {
    const Json action = cfgData.find("collisionAction");
    // An empty column keeps these defaults, so the bullet passes through what it hits.
    _collisionParams = {};
    if (!action.empty()) {
        const std::string& logTag = GetParamCacheString("Bullet:", dataId);
        const auto value = [&](int index) {
            return skillAction->skill->getSkillValue(action[index].asString(), logTag);
        };
        _collisionParams = {value(0), value(1), value(2), value(3), value(4)};
    }
    isLaser = _collisionParams.hitKind == BattleConst::bullet_hit_jiguang;

    // Cell 1 has two readers: a laser takes its resolved value as the jump delay, other bullets
    // take it as milliseconds between hits on one role. At 0 or less that is 10 frames, and a
    // bouncing bullet uses 60 whatever the cell says.
    const int repeatMs = action[1].asInt();  // as written: a level value counts as 0 here
    _repeatCheckFrame = repeatMs > 0 ? BattleFunc::turnMinisecondToframe(repeatMs) : defaultRepeatFrames;
    if (bounces()) _repeatCheckFrame = bounceRepeatFrames;
}

// Leaves _chooseTargetArr pointing at a list in every case. Without a camp list or a target role
// that list is the empty _onlyTarget, so the bullet still flies but finds nobody. A camp list is
// used in place, not copied.
void InstanceBullet::chooseCandidates(InstanceLogical* targetRole) {
    _onlyTarget.clear();
    _chooseTargetArr = &_onlyTarget;
    const int targetType = cfgData.find("targetType").asInt();
    if (targetType != hitsOnlyTarget) {
        if (const RoleList* camp = targetType == hitsOwnSide ? owner->campArr : owner->toCampArr)
            _chooseTargetArr = camp;
    } else if (targetRole) {
        _onlyTarget.push_back(targetRole);
    } else {
        LogsManager::errorTag("bulletError", "没有传入目标角色");
    }
}

void InstanceBullet::startPath(InstanceLogical* targetRole) {
    resetMoveAct(targetRole, true);
    // With an offset the path is set up twice, the second time after initOffsetY has been measured
    // again from the height the first left.
    if (posOffset != 0) {
        initOffsetY = pos.y - _initAppearPos.y;
        resetMoveAct(targetRole, true);
    }
    // Leaves room for the death sequence inside the life the path allows: 100 frames with 20 death
    // frames, 10 of them resizing, become 70. setLife keeps at least 1.
    if (moveFrame > 0 && diedInfo) setLife(moveFrame - diedInfo->frames - diedInfo->resizeFrames);
}

SceneObject* InstanceBullet::model() const {
    return _myView ? _myView->currentAni->__cobject.get() : nullptr;
}

float InstanceBullet::bonusFactor(AttrId attrId) const {
    // An attribute equal to ratioOne doubles the value, and 0 leaves it as it is.
    return 1 + owner->attrData->getOneAttr(attrId) / BattleConst::ratioOne;
}

void InstanceBullet::doAiLogical() {
    const Flight flight{*this};
    // The death countdown goes first, so a bullet whose last frame this is does not hit or move
    // again.
    checkDoDiedAction();
    if (flight.ended()) return;

    if (isLaser) {
        updateAllLaserView();
    } else if (controler->checkGuideBattle()) {
        // While this check holds, the bullet neither hits nor uses up its life, though its death
        // countdown above has already advanced.
        return;
    } else {
        checkAdjustAngle();
        checkAttack();
        if (!flight.ended() && circles()) doCircleMove(nullptr, false);
        if (!flight.ended()) checkBorder();
        if (!flight.ended()) checkHitLandAction();
    }
    if (!flight.ended()) updateLeftTime();
}

void InstanceBullet::updateLeftTime() {
    // A moveFrame of 3 ends the bullet on the third call. It then stays at 0, which means no
    // limit, so the death sequence is not cut short.
    if (checkIsUsing() && moveFrame > 0 && --moveFrame == 0) destoryBullet();
}

void InstanceBullet::destoryBullet() {
    if (!checkIsUsing()) return LogsManager::echo("子弹已经被销毁了", dataId);
    if (!diedInfo || diedInfo->frames <= 0) return sureDestoryBullet();
    // A landed bullet is told to end again on every frame, so a sequence under way must not start over.
    if (diedFrame == 0) diedFrame = diedInfo->frames;
}

// With 20 death frames, 5 of them resizing, the radius changes on the first 5 calls, the model
// fades over the other 15 and the bullet goes on the 20th. A bullet that does not circle only
// waits.
void InstanceBullet::checkDoDiedAction() {
    if (diedFrame <= 0) return;
    --diedFrame;
    if (circles() && diedInfo->resizeFrames > 0) {
        pathParams[0] += diedInfo->radiusStep;
        if (--diedInfo->resizeFrames == 0) ShaderTools::setObjAlphaTween(model(), diedFrame, 1, 0, false);
    }
    if (diedFrame == 0) sureDestoryBullet();
}

void InstanceBullet::sureDestoryBullet() {
    // The flag is raised before the areas are started, so an area that ends this bullet again
    // returns here instead of starting them twice.
    if (!checkIsUsing() || std::exchange(_isEnding, true)) return;
    const Flight flight{*this};
    doDestorySkillAction();
    if (!flight.ended()) controler->objControler->destroyBullet(this);
}

void InstanceBullet::doDestorySkillAction() {
    const Flight flight{*this};
    // Holding a share keeps the effect alive through the loop even if an area ends the flight and
    // skillAction is replaced.
    const std::shared_ptr<SkillActionData> effect = skillAction;
    for (const Json& aoeId : cfgData.find("fallEffect")) {
        const auto area = controler->objControler->createAoe(aoeId.asString(), *effect, *effect->skill);
        if (!flight.ended()) area->doAoeAction(owner, &pos);
        if (flight.ended()) return;
    }
}

void InstanceBullet::onSetToCache() {
    // Raised first, so that every Flight taken earlier reads as ended even if the bullet is
    // launched again before its caller resumes.
    ++_flightNumber;
    cacheLaserView();
    if (skillAction) eraseFirst(skillAction->skill->bulletArr, this);
    InstanceMove::onSetToCache();
    if (!_myView) rotateTransform = nullptr;  // it has gone to the pool with the view
}

void InstanceBullet::setRotation(float degrees) {
    // Returns before the base call, so the base class is not given the angle either.
    if (rotateType == turnsNothing) return;
    InstanceMove::setRotation(degrees);
    if (rotateType == turnsChild && rotateTransform) rotateTransform->setLocalEulerAngles({0, -degrees, 0});
    if (rotateType == turnsView && _myView) _myView->set3dRotation(0, 0, degrees);
}

// Unlike setRotation, this turns only the child of a bullet that rotates its child, without
// calling the base class.
void InstanceBullet::setRotationRad(float radians) {
    if (rotateType == turnsChild && rotateTransform) {
        rotateTransform->setLocalEulerAngles({0, -radians * BattleFunc::radtoAngle, 0});
    }
    if (rotateType == turnsView) InstanceMove::setRotationRad(radians);
}

bool InstanceBullet::isRunWithSkillPause() const {
    return owner ? owner->isRunWithSkillPause() : runWithSkill;
}

const std::string& InstanceBullet::GetParamCacheString(std::string_view key, std::string_view dataid) {
    // Map nodes do not move, so the returned reference stays good as more keys are added.
    // "Bullet:" and "12" are joined to "Bullet:12" once and then reused.
    static std::map<std::string, std::map<std::string, std::string>> cacheParamsDics;
    std::string& joined = cacheParamsDics[std::string(key)][std::string(dataid)];
    if (joined.empty()) joined.append(key).append(dataid);
    return joined;
}

}  // namespace cb
