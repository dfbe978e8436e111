/*
 * Gives named access to the clips of a set on one object, with all playing done by a `ClipMixer`.
 * Most calls reach it through `mixer`, which binds the present set first; `onAnimate` then moves
 * it on each time.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/core/Time.h"

namespace cb {

ClipState* ClipPlayer::defaultState() {
    if (!defaultClip.empty()) return state(defaultClip);
    return states().empty() ? nullptr : &states().front();
}

bool ClipPlayer::play() {
    const ClipState* first = defaultState();
    return first && play(first->name());
}

bool ClipPlayer::crossFade(std::string_view name, float seconds) {
    // The lookup binds the set, so `_mixer` can be used directly afterwards.
    ClipState* wanted = state(name);
    if (wanted) _mixer.play(*wanted, seconds);
    return wanted != nullptr;
}

void ClipPlayer::stop(std::string_view name) {
    if (ClipState* unwanted = state(name)) ClipMixer::stop(*unwanted);
}

bool ClipPlayer::isPlaying(std::string_view name) {
    const ClipState* asked = state(name);
    return asked && asked->playing;
}

void ClipPlayer::describe(Fields& fields) {
    fields("clips", clips);
    fields("defaultClip", defaultClip);
    fields("playOnEnable", playOnEnable);
}

void ClipPlayer::onEnable() {
    // Must come before `isPlaying()`, which reads the mixer without binding it.
    ClipState* first = defaultState();
    // Another clip that was asked for while the object was hidden has the better claim.
    if (!playOnEnable || !first || (isPlaying() && !first->playing)) return;
    first->time = 0;
    _mixer.play(*first, 0);
}

void ClipPlayer::onAnimate() {
    _mixer.advance(Time::deltaTime);
}

// Binding on use lets `clips` be replaced at any time. The first call after that discards the old
// states, so a `ClipState` pointer should not be kept across the change.
ClipMixer& ClipPlayer::mixer() {
    _mixer.bind(clips, object());
    return _mixer;
}

}  // namespace cb
