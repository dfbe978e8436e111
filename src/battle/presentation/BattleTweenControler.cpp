/*
 * Steps timed changes of position, rotation, scale and alpha on battle objects or views, and eases
 * single numbers toward a target. Setters record where the subject stands now and append an entry;
 * `updateFrame` then advances the entries by one logic frame. Callbacks and setters may add or
 * clear entries in the middle of a step, so entries are addressed by index, marked over and erased
 * after both lists have been walked. Leaving the battle ends the running tweens with their
 * callbacks but drops the eased numbers without a call.
 */
#include "battle/presentation/BattleTweenControler.h"

#include <algorithm>
#include <cmath>

#include "battle/core/BattleLogicalControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/layers/InstanceBasic.h"
#include "framework/maths/Equation.h"

namespace cb {

namespace {

/// Battle units a frame. It falls to the opposite over the length of the hop.
constexpr float hopStartSpeed = 1200;
/// The share of the remaining way that a hop covers in each frame.
constexpr float hopApproach = 0.12f;

bool has(const TweenParams& tween, int channel) {
    return BattleTweenControler::checkHasType(channel, tween.type);
}

// Interpolates from the recorded start instead of adding steps, so rounding does not pile up and
// progress 1 lands on the target. From x 100 to x 300 in 10 frames, frame 3 gives 100 + 0.3 * 200
// = 160.
void stepMove(const TweenParams& tween, float progress) {
    // An axis without a distance is left to whatever else moves it.
    const auto axis = [&](float TweenValue::*channel, float current) {
        // Exactly 0 is a reliable test here, because `start` has passed the distance through
        // `adjustNumber`.
        const float distance = tween.disParams.*channel;
        return distance == 0 ? current : tween.startParams.*channel + progress * distance;
    };
    if (InstanceBasic* instance = tween.instance) {
        const PointExpand pos = instance->pos;
        instance->setPos(axis(&TweenValue::x, pos.x), axis(&TweenValue::y, pos.y), axis(&TweenValue::z, pos.z));
    } else {
        // A view is placed in two dimensions, so z of its target has no effect.
        tween.view->set2dPos(axis(&TweenValue::x, tween.view->x()), axis(&TweenValue::y, tween.view->y()));
    }
}

// Uses `startParams` as the running position, so it must run exactly once a frame. x and z close
// in on the target: 20 frames cover 1 - 0.88^20, about 92% of the way. The target's y is not read;
// the vertical steps add up to 1200 units below the start, whatever the frame count.
void advanceHop(TweenParams& tween) {
    TweenValue& at = tween.startParams;
    // The speed drops before it is used. Over 20 frames it loses 120 each time, so the first step
    // rises 1080 and the last one falls 1200.
    tween.riseSpeed += -2 * hopStartSpeed / static_cast<float>(tween.totalFrame);
    at.x += (tween.targetParams.x - at.x) * hopApproach;
    at.y += tween.riseSpeed;
    at.z += (tween.targetParams.z - at.z) * hopApproach;
}

void stepLook(const TweenParams& tween, float progress) {
    const float rotation = tween.startParams.r + progress * tween.disParams.r;
    const float scale = tween.startParams.s + progress * tween.disParams.s;
    const float alpha = tween.startParams.a + progress * tween.disParams.a;
    // An unchanged rotation is not written, which leaves the angle to other code. Scale and alpha
    // are written in each frame once their bit is set, even without a distance.
    const bool turns = has(tween, BattleConst::TWEEN_ROTATE) && tween.disParams.r != 0;
    if (InstanceBasic* instance = tween.instance) {
        if (turns) instance->setRotation(rotation);
        if (has(tween, BattleConst::TWEEN_SCALE)) instance->setViewScale(scale);
        if (has(tween, BattleConst::TWEEN_ALPHA)) instance->setViewAlpha(alpha);
    } else {
        if (turns) tween.view->set2dRotation(rotation);
        if (has(tween, BattleConst::TWEEN_SCALE)) tween.view->setScale(scale, scale, 1);
        if (has(tween, BattleConst::TWEEN_ALPHA)) tween.view->setAlpha(alpha);
    }
}

}  // namespace

// Works on the size, not the sign: 0.0005 and -0.0005 become 0, while 0.001 is kept.
float BattleTweenControler::adjustNumber(float value) {
    constexpr float smallestDistance = 0.001f;
    return std::abs(value) < smallestDistance ? 0 : value;
}

// The start values are read here, at the call, not at the first step. Channels whose bit is
// missing from `type` are not applied, so their target values may stay unset.
void BattleTweenControler::setOneTween(int frame, InstanceBasic* instance, TweenValue targetParams, int type,
                                       CommonCallBack1 callBack, Object* thisObj, Value callBackParams) {
    if (!instance) return;
    // Marks the older tween over before the new one is appended; done afterwards it would end the
    // new one as well.
    clearOneTween(instance);
    // An object may have no view yet; it then counts as unrotated and fully opaque.
    const BattleRoleView* view = instance->myView();
    start({.totalFrame = frame,
           .type = type,
           .instance = instance,
           .startParams = {.x = instance->pos.x,
                           .y = instance->pos.y,
                           .z = instance->pos.z,
                           .r = view ? view->get2dRotation() : 0,
                           .a = view ? view->alpha() : 1,
                           .s = instance->viewScale},
           .targetParams = targetParams,
           .riseSpeed = hopStartSpeed,
           .callBack = std::move(callBack),
           .callParams = std::move(callBackParams),
           .thisObj = thisObj});
}

void BattleTweenControler::setTweenByView(int frame, const std::shared_ptr<BaseViewExpand>& view,
                                          TweenValue targetParams, int type, CommonCallBack1 callBack, Object* thisObj,
                                          Value callBackParams) {
    if (!view) return;
    clearOneTween(view.get());
    // Scale is taken from x alone, and `stepLook` writes the same number to x and y.
    const TweenValue now{
        .x = view->x(), .y = view->y(), .r = view->get2dRotation(), .a = view->alpha(), .s = view->scale().x};
    // The hop bit is masked out because a hop writes its position through `instance`, which is
    // null for a view.
    start({.totalFrame = frame,
           .type = type & ~BattleConst::TWEEN_CURVE,
           .view = view,
           .startParams = now,
           .targetParams = targetParams,
           .callBack = std::move(callBack),
           .callParams = std::move(callBackParams),
           .thisObj = thisObj});
}

void BattleTweenControler::start(TweenParams tween) {
    // After disposal the request is dropped, and its callback does not run.
    if (controler->isDisposed()) return;
    const TweenValue &from = tween.startParams, &to = tween.targetParams;
    // At least one frame keeps the division in `updateOneTween` valid and lets `frame` meet
    // `totalFrame`: a request for 0 frames ends in its first step.
    tween.totalFrame = std::max(tween.totalFrame, 1);
    tween.disParams = {.x = adjustNumber(to.x - from.x),
                       .y = adjustNumber(to.y - from.y),
                       .z = adjustNumber(to.z - from.z),
                       .r = adjustNumber(to.r - from.r),
                       .a = to.a - from.a,
                       .s = to.s - from.s};
    // May move the list's storage, so a reference into it must not be used across code that can
    // start a tween.
    _tweenInfoMap.push_back(std::move(tween));
}

void BattleTweenControler::clearOneTween(const Object* instance) {
    for (TweenParams& tween : _tweenInfoMap) {
        // Null is ruled out first, since a view's tween has a null `instance` and an object's
        // tween has a null `view`.
        if (instance && (tween.instance == instance || tween.view.get() == instance)) tween.isOver = true;
    }
}

void BattleTweenControler::setEasyValueTween(float tovalue, float fromvalue, Delegate<void(float)> callBack,
                                             Object* obj, float f, float min) {
    // Does not replace a number that `obj` already eases; a caller that wants one at a time clears
    // the old one first.
    if (!controler->isDisposed()) _tweenValueArr.push_back({tovalue, fromvalue, f, min, obj, std::move(callBack)});
}

void BattleTweenControler::clearEasyValueTween(const Object* instance) {
    for (EasyValueParams& value : _tweenValueArr) {
        if (value.obj.get() == instance) value.isOver = true;
    }
}

void BattleTweenControler::updateFrame() {
    const BattleTicket battle = controler->ticket();
    // Taken before the tweens run, because their callbacks may append numbers that must wait for
    // the next frame.
    const size_t valueCount = _tweenValueArr.size();
    // Runs from the newest to the oldest, over the entries present at the start. The battle is
    // checked before each access, since a callback may leave it and empty the lists.
    for (size_t i = _tweenInfoMap.size(); i-- > 0 && !battle.ended();) {
        if (!_tweenInfoMap[i].isOver) updateOneTween(i);
    }
    for (size_t i = valueCount; i-- > 0 && !battle.ended();) {
        if (!_tweenValueArr[i].isOver) updateEasyValue(i);
    }
    std::erase_if(_tweenInfoMap, [](const TweenParams& tween) { return tween.isOver; });
    std::erase_if(_tweenValueArr, [](const EasyValueParams& value) { return value.isOver; });
}

void BattleTweenControler::updateOneTween(size_t index) {
    const BattleTicket battle = controler->ticket();
    // Good only until the first setter below, which may lead to code that grows the list.
    TweenParams& listed = _tweenInfoMap[index];
    ++listed.frame;
    if (has(listed, BattleConst::TWEEN_CURVE)) advanceHop(listed);

    const TweenParams tween = listed;  // a setter may log, and a script may then do anything to the list
    const float progress = static_cast<float>(tween.frame) / static_cast<float>(tween.totalFrame);
    if (has(tween, BattleConst::TWEEN_CURVE)) {
        tween.instance->setPos(tween.startParams.x, tween.startParams.y, tween.startParams.z);
    } else if (has(tween, BattleConst::TWEEN_MOVE)) {
        stepMove(tween, progress);
    }
    stepLook(tween, progress);
    // Looks the entry up again, as the list may have moved; the index still holds because nothing
    // is erased during the walk. If a setter cleared this tween meanwhile, `finish` returns
    // without the callback.
    if (tween.frame == tween.totalFrame && !battle.ended()) finish(_tweenInfoMap[index]);
}

void BattleTweenControler::finish(TweenParams& tween) {
    // Marked before the callback runs, so a callback that clears or ends the same tween cannot
    // trigger it twice.
    if (std::exchange(tween.isOver, true)) return;
    // The copy keeps the callback and its parameter alive if the callback starts tweens and the
    // list reallocates.
    const TweenParams ended = tween;
    ended.callBack(ended.callParams);
}

void BattleTweenControler::updateEasyValue(size_t index) {
    EasyValueParams& value = _tweenValueArr[index];
    value.current += Equation::easyToTargetPos(value.target, value.current, value.eazyValue, value.minValue);
    // The completion flag is static and belongs to the latest easing call, so it is read before
    // the callback can ease something else.
    value.isOver = Equation::tempEasyComplete;
    // Copied for the same reason as in `finish`: the callback may append to the list that holds
    // it.
    const Delegate<void(float)> callBack = value.callBack;
    callBack(value.current);
}

void BattleTweenControler::onExitBattle() {
    // Entries already over are skipped by `finish`. Tweens that these callbacks start are cleared
    // below without a callback of their own.
    for (size_t i = _tweenInfoMap.size(); i-- > 0;) finish(_tweenInfoMap[i]);
    _tweenInfoMap.clear();
    _tweenValueArr.clear();
}

}  // namespace cb
