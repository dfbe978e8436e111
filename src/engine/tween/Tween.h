#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/tween/Ease.h"

namespace cb {

enum class LoopType {
    Restart,
    Yoyo,         ///< every second cycle runs backwards
    Incremental,  ///< each cycle goes on from where the last one ended
};

/// A change over time, made by `Tweens`. It plays from the next tween pass on, and reads its start value only once its
/// delay is over. A killed tween ignores every call, and so does one that a sequence has taken over. Times are seconds.
class Tween : public Object {
public:
    Delegate<void()> onStart;  ///< once, when it first moves
    Delegate<void()> onPlay;   ///< when it first moves, and whenever it goes on after a pause
    Delegate<void()> onPause;
    Delegate<void()> onUpdate;
    Delegate<void()> onComplete;
    Delegate<void()> onKill;

    void setEase(Ease ease) { _ease = ease; }
    void setDelay(float delay);
    /// A negative count loops for ever.
    void setLoops(int count, LoopType type = LoopType::Restart);
    /// Whether completing kills it, as it does unless told otherwise.
    void setAutoKill(bool autoKill) { _autoKill = autoKill; }
    /// What `Tweens::killAllOf` finds it by. It is killed once its target is gone.
    void setTarget(Object& target) { _target = target; }
    Handle<Object> target() const { return _target; }

    bool isAlive() const { return _alive; }
    bool isPlaying() const { return _alive && _playing; }
    bool isComplete() const { return _alive && _complete; }

    /// Goes on in its present direction.
    void play();
    void playForward();
    void playBackwards();
    void pause();
    /// Back to the start, and through the delay again.
    void restart();
    /// Jumps to the end and calls its own hooks; those of a sequence's members only `withMemberCallbacks`. An endless
    /// tween has no end to jump to.
    void complete(bool withMemberCallbacks = false);
    void kill(bool completeFirst = false);

protected:
    /// A place on a tween's time line.
    struct Moment {
        float progress;  ///< within the cycle, eased
        int cycle;
    };

    explicit Tween(float duration);

    /// Reads the start values.
    virtual void begin() {}
    virtual void show(Moment moment, bool withMemberCallbacks) = 0;
    /// Lets go of all that it holds, which may hold the tween in turn.
    virtual void release();

    LoopType loopType() const { return _loopType; }

private:
    friend class Sequence;
    friend class Tweens;

    enum class Hooks { None, Own, All };

    bool isControllable() const { return _alive && !_isMember; }
    bool hasLostTarget() const { return _target != Handle<Object>() && !_target; }
    /// Of all cycles, without the delay.
    double length() const;
    Moment momentAt(double time) const;

    void advance(float seconds);
    void seek(double time, Hooks hooks);
    void start(Hooks hooks);
    void forgetHooks();

    float _duration;
    float _delay = 0;
    float _waited = 0;
    double _time = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Unset;
    Handle<Object> _target;
    bool _autoKill = true;
    bool _alive = true;
    bool _playing = true;
    bool _backwards = false;
    bool _started = false;
    bool _complete = false;
    bool _isMember = false;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace cb
