/*
 * Moves an object by a velocity and leads it along runs to one or more points. A run stores its
 * target and starting velocity in _moveParams; movePos then carries the object along, and
 * checkMoveEnd looks for the arrival and starts the next leg or ends the run with its callbacks. A
 * path of several points is kept in _multyparams while _moveParams holds the leg under way. The
 * object also keeps the list of effects that follow it, and unlinks them before they are
 * destroyed.
 */
#include "battle/units/layers/InstanceMove.h"

#include <cmath>
#include <utility>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/effects/InstanceEffect.h"
#include "battle/units/motion/InstanceMoveMultyEntity.h"
#include "engine/core/ScopedValue.h"
#include "framework/maths/VectorTools.h"
#include "framework/services/LogsManager.h"

namespace cb {

InstanceMove::InstanceMove(BattleLogicalControler* controler)
    : InstanceBasic(controler), landPos(BattleFunc::defaultRoleYpos) {
    // Room for the effects that usually follow a unit at once, so that its first ones allocate nothing.
    constexpr size_t usualFollowEffects = 2;
    _followEffGroup.reserve(usualFollowEffects);
}

// Defined here because the header only declares InstanceMoveMultyEntity, and destroying its
// unique_ptr needs the full type.
InstanceMove::~InstanceMove() = default;

void InstanceMove::setData(Json data) {
    InstanceBasic::setData(std::move(data));
    addSpeed.reset();
    dragForce = VectorTools::unitPoint;
    _multyparams = nullptr;
    // _moveParams is kept for reuse; with this type set, checkMoveEnd ignores what is still in it.
    movePointType = moveType_none;
    initStand();
}

void InstanceMove::updateSpeed() {
    if (_myState == BattleConst::state_stand) return;
    // Drag multiplies and addSpeed adds: a speed of 20 with a drag of 0.9 and an addSpeed of 1
    // becomes 19, then 18.1, and settles towards 10. Height takes part only in a jump.
    speed.x = setSpeed(speed.x, addSpeed.x, dragForce.x);
    if (_myState == BattleConst::state_jump) speed.y = setSpeed(speed.y, addSpeed.y, dragForce.y);
    speed.z = setSpeed(speed.z, addSpeed.z, dragForce.z);
}

void InstanceMove::movePos() {
    if (_myState == BattleConst::state_stand) return;
    pos.x += speed.x / BattleFunc::battleFrameRatio;
    pos.y += speed.y / BattleFunc::battleFrameRatio;
    pos.z += speed.z / BattleFunc::battleFrameRatio;
    // The upward half of a jump cannot land, even if it starts on the ground. onHitLand is empty
    // in this class, so the height and the state stay as they are unless a subclass settles them.
    if (speed.y < 0 && pos.y <= landPos && _myState == BattleConst::state_jump && gravityAble) onHitLand();
    realShowView();
}

void InstanceMove::realShowView() {
    // During a tween the view leads and pos is read back from it, so writing pos to the view would
    // fight the tween.
    if (movePointType != moveType_tween) InstanceBasic::realShowView();
}

void InstanceMove::initMove(float x, float y, float z, bool isSetState) {
    // A NaN would spread from the speed into pos and stay there, as sums with it remain NaN and
    // comparisons with it fail. It is logged and that axis stands still.
    if (std::isnan(y)) {
        LogsManager::errorTag("speedError", "传入错误的速度y");
        y = 0;
    }
    if (std::isnan(x)) {
        LogsManager::errorTag("speedError", "传入错误的速度x," + ToString());
        x = 0;
    }
    if (std::isnan(z)) {
        LogsManager::errorTag("speedError", "传入错误的速度z" + ToString());
        z = 0;
    }
    speed = {x, y, z};
    if (isSetState) _myState = BattleConst::state_move;
}

void InstanceMove::initMoveByWay(float spd, float ang, bool outAdjustWay) {
    initMove(BattleFunc::GetMathCos(ang) * spd, 0, BattleFunc::GetMathSin(ang) * spd);
    if (outAdjustWay) return;
    setRotationRad(ang);
    faceToSpeed(turnFrames);
}

void InstanceMove::initStand() {
    _myState = BattleConst::state_stand;
    // addSpeed and dragForce are kept, but updateSpeed does not apply them while the object
    // stands.
    speed.reset();
}

void InstanceMove::initJump(float y) {
    // Unlike initMove this refuses the call, so the object keeps its state and its speed.
    if (std::isnan(y)) {
        LogsManager::errorTag("errorYSpeed", "_错误的y速度");
        return;
    }
    speed.y = y;
    gravityAble = true;
    _myState = BattleConst::state_jump;
}

void InstanceMove::faceToSpeed(int easeMoveFrame) {
    lookAtTargetWay(speed.x, speed.y, speed.z, easeMoveFrame, false);
}

void InstanceMove::moveToOnePoint(float x, float y, float z, float spd, CommonCallBack1 callFunc, Object* thisObj,
                                  Value callParams, int moveType) {
    if (!_moveParams) _moveParams = std::make_unique<InstanceMoveEntity>();
    InstanceMoveEntity& run = *_moveParams;
    run.spd = spd == 0 ? BattleFunc::moveSpeed : spd;
    run.target = {x, y, z};

    PointExpand way;
    VectorTools::subtract(run.target, pos, way);
    VectorTools::normalize(way, unitVector);
    VectorTools::scale(unitVector, run.spd, run.initSpeed);
    run.moveFrame = 0;
    // Rounded up, so that the last part of a step counts as a frame: 250 units at a speed of 60
    // make 5 frames.
    run.totalFrame = ceilToInt(VectorTools::scalarLength(way) / run.spd);
    run.moveStyle = 0;
    run.callFunc = std::move(callFunc);
    run.callParams = std::move(callParams);
    run.thisObj = thisObj;

    movePointType = moveType;
    initMove(run.initSpeed.x, run.initSpeed.y, run.initSpeed.z);
    faceRun(std::atan2(run.initSpeed.z, run.initSpeed.x));
    // Checked at once, so a target already within reach ends the run here, and callFunc may be
    // called before this method returns.
    checkMoveEnd();
}

void InstanceMove::faceRun(float heading) {
    // Effects are turned a quarter further than their heading, and in degrees; other objects take
    // the heading in radians.
    if (dynamic_cast<InstanceEffect*>(this)) {
        setRotation((heading + BattleFunc::halfpi) * BattleFunc::radtoAngle);
    } else {
        setRotationRad(heading);
    }
}

void InstanceMove::moveToOnePointByEntity(const InstanceMoveEntity& entity, int moveType) {
    moveToOnePoint(entity.target.x, entity.target.y, entity.target.z, entity.spd, entity.callFunc, entity.thisObj.get(),
                   entity.callParams, moveType);
}

void InstanceMove::moveToGroupPoints(std::vector<PointExpand> points, float spd, CommonCallBack1 callFunc,
                                     Object* thisObj, Value loopParams) {
    if (!_multyparams) _multyparams = std::make_unique<InstanceMoveMultyEntity>();
    _multyparams->initData(std::move(points), spd == 0 ? BattleFunc::moveSpeed : spd, std::move(callFunc), thisObj,
                           std::move(loopParams), false);
    if (const InstanceMoveEntity* first = _multyparams->getNextpos()) {
        moveToOnePointByEntity(*first, moveType_multyPoint);
    } else {
        LogsManager::errorTag("", "没有找到当前运动的点");
    }
}

void InstanceMove::checkMoveEnd() {
    if (movePointType == moveType_none) return;
    if (movePointType == moveType_tween) return followTweenedView();
    if (!_moveParams) return;

    applySpeedProfile();
    // On the way the object is not set onto a point it reaches; the next leg starts from where it
    // is. It is put exactly on the target at the end of the run.
    if (!checkWillArriveBySpeed()) return;
    if (movePointType != moveType_onePoint && startNextLeg()) return;
    adjustToTargetPos();
    overFinalPoint();
}

void InstanceMove::followTweenedView() {
    if (!_myView) return;
    pos.x = _myView->x() * unitsPerWorldUnit;
    // The view's y shows height and ground depth added together. If it comes to 300 battle units
    // and pos.z is 200, the height is 100.
    pos.y = _myView->y() * unitsPerWorldUnit - pos.z;
}

void InstanceMove::applySpeedProfile() {
    ++_moveParams->moveFrame;
    const float ratio = _moveParams->getSpeedRadio();
    // Scales the starting velocity and not the present one, so the ratios do not pile up from
    // frame to frame. On a path of several points the ratio of the whole path is written last and
    // wins.
    if (ratio != 1) VectorTools::scale(_moveParams->initSpeed, ratio, speed);
    if (movePointType != moveType_multyPoint || !_multyparams) return;
    ++_multyparams->moveFrame;
    VectorTools::scale(_moveParams->initSpeed, _multyparams->getSpeedRatio(), speed);
}

bool InstanceMove::checkWillArriveBySpeed() const {
    if (!_moveParams) return false;
    PointExpand left;
    VectorTools::subtract(_moveParams->target, pos, left);
    // A target is passed when, on some axis, the way left points against the speed. Apart from
    // that, nearness counts: at a speed of 10 the limit is 0.1 * 100 = 10 squared, or about 3.2
    // units.
    const bool hasPassed = left.x * speed.x < 0 || left.y * speed.y < 0 || left.z * speed.z < 0;
    return hasPassed || left == VectorTools::originPoint ||
           VectorTools::scalarLengthSquared(left) < 0.1f * VectorTools::scalarLengthSquared(speed);
}

// True means that the path goes on, so checkMoveEnd must not end it; false lets it finish at the
// present target.
bool InstanceMove::startNextLeg() {
    if (!_multyparams) return false;
    // A loop whose points all lie within one step would be run round for ever in this frame.
    if (_nestedLegs > 2 * _multyparams->pointArr.size()) return true;
    const InstanceMoveEntity* aimed = _multyparams->getNextpos();
    if (!aimed) return false;

    // Copied, because onArriveOnePoint and the legs started below can change or drop _multyparams
    // while this point is still needed.
    const InstanceMoveEntity next = *aimed;
    const int waitFrames = getPointWaitFrame(next, _multyparams->currentStep);
    onArriveOnePoint();
    if (waitFrames <= 0) {
        // moveToOnePoint checks for arrival at once and can come back here before it returns. The
        // count follows that depth: with 3 points, the chain is cut at 7, and the next frame takes
        // it up again.
        const ScopedValue nested(_nestedLegs, _nestedLegs + 1);
        moveToOnePointByEntity(next, moveType_multyPoint);
    } else {
        // With no move type checkMoveEnd leaves the waiting object alone. _multyparams stays, as
        // delayMoveToNextPoint needs it to go on.
        movePointType = moveType_none;
        initStand();
        controler->setCallBack(waitFrames, {this, &InstanceMove::delayMoveToNextPoint}, this, Value::box(next));
    }
    return true;
}

void InstanceMove::adjustToTargetPos() {
    if (!_moveParams) return;
    pos = _moveParams->target;
    realShowView();
}

void InstanceMove::delayMoveToNextPoint(const Value& entity) {
    const auto* next = entity.unbox<InstanceMoveEntity>();
    if (_multyparams && next) {
        moveToOnePointByEntity(*next, moveType_multyPoint);
    } else {
        LogsManager::warn("___没有运动参数:", ToString());
    }
}

void InstanceMove::overFinalPoint() {
    // The object is at rest before the callbacks run, so a callback that starts a new move does
    // not have it stopped again here.
    initStand();
    movePointType = moveType_none;
    if (_moveParams) {
        const CommonCallBack1 onArrival = _moveParams->callFunc;
        _moveParams->reset();
        onArrival(Value(_moveParams->callParams));
    }
    if (_multyparams) {
        // Taken out first, as clearing _multyparams frees the callback along with the path.
        const CommonCallBack1 onEnd = _multyparams->callFunc;
        _multyparams = nullptr;
        onEnd({});
    }
}

// Links both ways: the effect knows its target and the list knows the effect. A null effect is let
// through quietly, so callers can pass on a failed creation.
void InstanceMove::addOneFollowEffect(InstanceEffect* effect) {
    if (!effect || isEmptyInstance()) return;
    effect->setFollowTarget(this);
    _followEffGroup.push_back(effect);
}

void InstanceMove::clearEffByName(std::string_view name, bool clearAll) {
    for (size_t i = _followEffGroup.size(); i-- > 0;) {
        // The index is checked again because ending an effect may shorten the list further than by
        // the one entry.
        if (i >= _followEffGroup.size() || _followEffGroup[i]->effectName != name) continue;
        endFollowEffect(i);
        if (!clearAll) return;
    }
}

void InstanceMove::clearEffByParams(const EffectRows& rows) {
    for (const StrArr1& row : rows) {
        // Ends one effect for each row, so two rows with the same effect end two of them.
        if (!row.empty()) clearEffByName(BattleFunc::instance().getEffectParam(row[0]).find("name").asString(), false);
    }
}

InstanceEffect* InstanceMove::getOneFllowEffect(std::string_view name) {
    for (size_t i = _followEffGroup.size(); i-- > 0;) {
        if (i >= _followEffGroup.size() || _followEffGroup[i]->effectName != name) continue;
        InstanceEffect* effect = _followEffGroup[i];
        if (effect->_myView) return effect;
        // An entry that has lost its view is dropped from the list, not destroyed, and the search
        // goes on to older ones.
        _followEffGroup.erase(_followEffGroup.begin() + static_cast<std::ptrdiff_t>(i));
        LogsManager::warn("这个对象的特效已经被销毁,没有view了.", name, effect->checkIsUsing(), ToString());
    }
    return nullptr;
}

void InstanceMove::clearAllFollowEffect() {
    while (!_followEffGroup.empty()) endFollowEffect(_followEffGroup.size() - 1);
}

void InstanceMove::endFollowEffect(size_t index) {
    InstanceEffect* effect = _followEffGroup[index];
    // Leaves the list before it is destroyed, so nothing called from there can find it again.
    // clearAllFollowEffect also relies on this to come to an end.
    _followEffGroup.erase(_followEffGroup.begin() + static_cast<std::ptrdiff_t>(index));
    effect->setFollowTarget(nullptr);
    controler->objControler->destoryEffect(effect);
}

}  // namespace cb
