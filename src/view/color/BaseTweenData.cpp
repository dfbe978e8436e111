/*
 * Drives one number through an engine tween, either once or as a chain of tweens with one per
 * cycle. Each tween reads and writes currentValue, and its completion either starts the next cycle
 * or ends the whole run. Stopping and abandoning share one path, which differs in whether the
 * present tween is completed first.
 */
#include "view/color/BaseTweenData.h"

#include <utility>

#include "engine/core/ScopedValue.h"
#include "engine/tween/Tweens.h"

namespace cb {

void BaseTweenData::startTween(float fromValue, float toValue, float time, Ease es, float delay) {
    cycleKind = -1;
    currentValue = fromValue;
    targetValue = toValue;
    run(toValue, time, es, delay, &BaseTweenData::onOneTweenComplete);
}

void BaseTweenData::startCycleTween(float fromValue, float toValue, int cycCount, float onceCycTime, int cyckind,
                                    int cycparam, Ease es, float delay) {
    startValue = currentValue = fromValue;
    targetValue = toValue;
    oneCycleTime = onceCycTime;
    cycleParams = cycparam;
    easeParams = es;
    cycleTweenCount = cycCount;
    // Starts at 1 and is raised before it is compared, so a count of 3 ends after the second run.
    // A count of 1 or less is already passed at the first comparison.
    currentCycleCount = 1;
    cycleKind = cyckind;
    run(toValue, onceCycTime, es, delay, &BaseTweenData::oneCycComplete);
}

void BaseTweenData::run(float toValue, float time, Ease es, float delay, void (BaseTweenData::*onComplete)()) {
    const TweenPtr tween =
        Tweens::value({this, &BaseTweenData::getValue}, {this, &BaseTweenData::updateValue}, toValue, time);
    tween->setDelay(delay);
    tween->setEase(es);
    tween->onComplete = {this, onComplete};
    // The kill callback owns a reference to this object, so the tween's pointers to it stay valid
    // even if the caller drops its own.
    tween->onKill = [keepAlive = shared(this)] {};
    tweenCore = tween.get();
}

void BaseTweenData::updateValue(float va) {
    currentValue = va;
    updateCallBack(va);
}

void BaseTweenData::oneCycComplete() {
    // Tested before _isStopping, so stopping during the last cycle still ends the run normally and
    // calls endCallBack.
    if (++currentCycleCount == cycleTweenCount) return onOneTweenComplete();
    // Completing a tween in order to stop it arrives here too; without this return a new cycle
    // would start.
    if (_isStopping) return;
    // Even counts go back: from 0 to 1 with a count of 4, the runs head for 1, 0 and 1.
    const bool goesBack = cycleKind == cyclePingPong && currentCycleCount % 2 == 0;
    run(goesBack ? startValue : targetValue, oneCycleTime, easeParams, 0, &BaseTweenData::oneCycComplete);
}

void BaseTweenData::onOneTweenComplete() {
    const auto keepAlive = shared(this);
    // Cleanup comes first, so keys that the callback adds for a new run are not wiped. The local
    // reference covers a callback that drops the last outside one.
    doCache();
    endCallBack();
}

void BaseTweenData::stop() {
    finish(true);
}

void BaseTweenData::abandon() {
    finish(false);
}

void BaseTweenData::finish(bool completeFirst) {
    const auto keepAlive = shared(this);
    // The handle is emptied before the kill, so a nested stop or abandon from a callback finds no
    // tween to kill again.
    if (Tween* tween = std::exchange(tweenCore, nullptr).get()) {
        const ScopedValue stopping(_isStopping, true);
        tween->kill(completeFirst);
    }
    // Dropped only after the kill, because completing the last cycle still needs them.
    endCallBack = nullptr;
    updateCallBack = nullptr;
    doCache();
}

}  // namespace cb
