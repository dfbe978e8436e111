/*
 * Runs one clip at a time as the current state and leaves the playing, fading and writing to its
 * `ClipMixer`. States are entered through `enter`, whether from `play`, `onEnable` or a transition
 * found in `onAnimate`. `_current` indexes both the mixer's states and the set's clips, which
 * stand in the same order.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Lists.h"
#include "engine/core/Time.h"

namespace cb {

void Animator::Transition::describe(Fields& fields) {
    fields("from", from);
    fields("to", to);
    fields("fade", fade);
}

void Animator::play(std::string_view state) {
    const ClipState* wanted = _mixer.find(state);
    // A held state that has reached its end no longer counts as running, so asking for it again
    // restarts it. A looping one is left alone however long it has run.
    const bool isRunning =
        state == currentState() && wanted && (wanted->wrapMode != WrapMode::Hold || wanted->time < wanted->length());
    if (!isRunning) enter(state, 0);
}

std::string_view Animator::currentState() const {
    const ClipSet::Clip* clip = clips ? elementAt(clips->clips, _current) : nullptr;
    return clip ? std::string_view(clip->name) : std::string_view();
}

void Animator::describe(Fields& fields) {
    fields("clips", clips);
    fields("defaultState", defaultState);
    fields("transitions", transitions);
    fields("speed", speed);
}

void Animator::onEnable() {
    // A state that was playing when the animator was disabled goes on from where it froze.
    if (_mixer.isPlaying() || !clips || clips->clips.empty()) return;
    enter(defaultState.empty() ? clips->clips.front().name : defaultState, 0);
}

void Animator::onAnimate() {
    _mixer.advance(Time::deltaTime * speed);
    const std::span<ClipState> states = _mixer.states();
    const ClipState* current = elementAt(states, _current);
    // Time keeps growing while a clip loops, so a looping state with a transition leaves after its
    // first pass. The first transition listed for a state wins.
    if (!current || current->time < current->length()) return;
    const auto next = std::ranges::find(transitions, current->name(), &Transition::from);
    if (next != transitions.end()) enter(next->to, next->fade);
}

void Animator::enter(std::string_view state, float fade) {
    // Does nothing while the set is the same; a new set rebuilds the states, so the lookup must
    // follow it.
    _mixer.bind(clips, object());
    ClipState* next = _mixer.find(state);
    if (!next) return;
    // A state lasts until it is left, so that the next one has something to fade from.
    if (next->wrapMode == WrapMode::Once) next->wrapMode = WrapMode::Hold;
    next->time = 0;
    _mixer.play(*next, fade);
    _current = static_cast<int>(next - _mixer.states().data());
}

}  // namespace cb
