#pragma once

#include "engine/core/Delegate.h"
#include "engine/tween/Ease.h"

namespace cb {

class Tween;

/// Moves one number over seconds, once or in cycles. A running one keeps itself alive.
class BaseTweenData : public Object {
public:
    static constexpr int cyclePingPong = 1;

    void startTween(float fromValue, float toValue, float time, Ease es, float delay = 0);
    void startProcessTween(float time, Ease es, float delay = 0) { startTween(0, 1, time, es, delay); }
    /// A count of N runs N - 1 cycles, and a count below 2 never ends. Menus are timed to that.
    void startCycleTween(float fromValue, float toValue, int cycCount, float onceCycTime, int cyckind, int cycparam,
                         Ease es, float delay = 0);

    virtual float getValue() const { return currentValue; }
    virtual void updateValue(float va);
    /// Jumps to the end of the present cycle, which calls `endCallBack` if that was the last, and drops the callbacks.
    virtual void stop();
    virtual void onOneTweenComplete();
    /// Lets go of what only a running tween needs.
    virtual void doCache() {}
    void oneCycComplete();
    /// Ends where it stands, without calling back.
    void abandon();

    float startValue = 0;
    float currentValue = 0;
    float targetValue = 0;
    Handle<Tween> tweenCore;
    Delegate<void()> endCallBack;
    Delegate<void(float)> updateCallBack;
    int cycleTweenCount = -1;
    int currentCycleCount = 0;
    float oneCycleTime = 0;
    int cycleKind = -1;
    int cycleParams = 0;
    Ease easeParams = Ease::Unset;

private:
    void run(float toValue, float time, Ease es, float delay, void (BaseTweenData::*onComplete)());
    void finish(bool completeFirst);

    bool _isStopping = false;
};

}  // namespace cb
