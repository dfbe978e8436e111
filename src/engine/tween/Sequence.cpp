/*
 * Plays member tweens by seeking them from its own time line. `adopt` takes a fresh tween over and
 * fixes its start; from then on the member's own controls are ignored. In each frame `show` turns
 * the sequence's progress into a time, and `moveMembersTo` seeks the members that still have to
 * move.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <limits>

#include "engine/core/Lists.h"

namespace cb {
namespace {

/// Playing recurses once for each level of sequences within sequences.
constexpr int maxDepth = 32;
// Starts are never negative, so this lies before every member; 0 would already start one at the
// front.
constexpr double beforeStart = -1;
constexpr double pastEnd = std::numeric_limits<double>::infinity();

}  // namespace

Sequence::Sequence() : Tween(0) {
    setEase(Ease::Linear);
}

void Sequence::append(const TweenPtr& tween) {
    // Read first, since `adopt` extends the duration.
    const float end = _duration;
    if (adopt(tween, end)) _lastStart = end;
}

void Sequence::join(const TweenPtr& tween) {
    adopt(tween, _lastStart);
}

void Sequence::prepend(const TweenPtr& tween) {
    const float durationBefore = _duration;
    const Member* first = adopt(tween, 0);
    if (!first) return;
    // Must be read before the rotation, after which `first` points at another member. A tween of 1
    // s with a delay of 0.5 s shifts the rest by 1.5 s.
    const auto shift = static_cast<float>(first->start + tween->length());
    std::rotate(_members.begin(), _members.end() - 1, _members.end());
    for (size_t i = 1; i < _members.size(); ++i) _members[i].start += shift;
    _duration = durationBefore + shift;
    _lastStart = 0;
}

Sequence::Member* Sequence::adopt(const TweenPtr& tween, float start) {
    const auto isFresh = [](const Tween& candidate) { return candidate.isControllable() && !candidate._started; };
    // Being a member makes a sequence refuse additions, so its length and depth stay final and no
    // cycle can form.
    if (!tween || tween.get() == this || !isFresh(*this) || !isFresh(*tween)) return nullptr;
    if (const auto* inner = dynamic_cast<const Sequence*>(tween.get())) {
        if (inner->_depth >= maxDepth) return nullptr;
        _depth = std::max(_depth, inner->_depth + 1);
    }
    tween->_isMember = true;
    // An endless member would make the total length infinite.
    tween->_loops = std::max(tween->_loops, 1);
    start += tween->_delay;
    _duration = std::max(_duration, static_cast<float>(start + tween->length()));
    return &_members.emplace_back(Member{tween, start});
}

void Sequence::show(Moment moment, bool withMemberCallbacks) {
    const Hooks hooks = withMemberCallbacks ? Hooks::All : Hooks::None;
    if (moment.cycle != _shownCycle) {
        // Members that the last frame of a cycle did not reach must still get to its end.
        const bool movesOn = moment.cycle > _shownCycle;
        const bool yoyo = loopType() == LoopType::Yoyo;
        // An odd yoyo cycle runs backwards, so moving on from it leaves at the start.
        const bool leavesAtEnd = movesOn != (yoyo && _shownCycle % 2 == 1);
        _shownCycle = moment.cycle;
        moveMembersTo(leavesAtEnd ? pastEnd : beforeStart, hooks);
        // Without yoyo the next cycle enters at the opposite end, so the members jump there
        // silently.
        if (!yoyo) moveMembersTo(leavesAtEnd ? beforeStart : pastEnd, Hooks::None);
    }
    const float progress = moment.progress;
    moveMembersTo(progress >= 1 ? pastEnd : progress <= 0 ? beforeStart : progress * _duration, hooks);
}

void Sequence::moveMembersTo(double time, Hooks hooks) {
    const auto move = [&](const Member& member) {
        Tween& tween = *member.tween;
        const double local = time - member.start;
        // Skipping members at rest keeps them from starting early or calling `onUpdate` again.
        const bool restsAtStart = local < 0 && tween._time == 0 && !tween._complete;
        const bool restsAtEnd = local >= tween.length() && tween._complete;
        if (!restsAtStart && !restsAtEnd) tween.seek(local, hooks);
    };
    // Going back, the earliest tween of a value must have the last word.
    if (std::exchange(_shownTime, time) <= time) {
        walkForward(_members, move);
    } else {
        walkBackward(_members, move);
    }
}

void Sequence::release() {
    Tween::release();
    for (const Member& member : std::exchange(_members, {})) {
        // `kill` ignores members, so the mark has to go first.
        member.tween->_isMember = false;
        member.tween->kill();
    }
}

}  // namespace cb
