#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace cb {

/// Tweens on one time line, played and controlled as one. Members are added before either they or the sequence have
/// started; later additions are ignored. An endless member runs once.
class Sequence final : public Tween {
public:
    Sequence();

    void append(const TweenPtr& tween);
    /// Starts together with the member added last.
    void join(const TweenPtr& tween);
    /// Goes first, and everything else starts that much later.
    void prepend(const TweenPtr& tween);

private:
    struct Member {
        TweenPtr tween;
        float start;  ///< with its delay
    };

    /// Null when the tween cannot be taken over.
    Member* adopt(const TweenPtr& tween, float start);
    void show(Moment moment, bool withMemberCallbacks) override;
    void moveMembersTo(double time, Hooks hooks);
    void release() override;

    std::vector<Member> _members;
    float _lastStart = 0;
    double _shownTime = -1;
    int _shownCycle = 0;
    int _depth = 1;
};

}  // namespace cb
