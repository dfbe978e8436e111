/*
 * Keeps the clock and the life cycle that all tweens share. `advance` uses up the delay and passes
 * the remaining time to `seek`, which starts the tween if need be, stores the new time, has
 * `momentAt` turn it into a cycle and eased progress, and hands that to `show`. Hooks may pause,
 * restart or kill the tween, so state is set before they run and read again afterwards.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Numbers.h"

namespace cb {
namespace {

float soundTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

}  // namespace

Tween::Tween(float duration) : _duration(soundTime(duration)) {}

void Tween::setDelay(float delay) {
    if (isControllable()) _delay = soundTime(delay);
}

void Tween::setLoops(int count, LoopType type) {
    if (!isControllable()) return;
    _loops = count == 0 ? 1 : count;
    _loopType = type;
}

void Tween::play() {
    const bool hasWayToGo = _backwards ? _time > 0 : !_complete;
    if (!isControllable() || _playing || !hasWayToGo) return;
    _playing = true;
    // The first `onPlay` comes from `start`.
    if (_started) onPlay();
}

void Tween::playForward() {
    _backwards = false;
    play();
}

void Tween::playBackwards() {
    _backwards = true;
    play();
}

void Tween::pause() {
    if (isControllable() && std::exchange(_playing, false)) onPause();
}

void Tween::restart() {
    if (!isControllable()) return;
    const TweenPtr keepAlive = shared(this);
    // Clears `_complete`, without which `play` would refuse. Time 0 would not do, as a tween
    // without length is complete there.
    if (_started) seek(-1, Hooks::None);
    _waited = 0;
    playForward();
}

void Tween::complete(bool withMemberCallbacks) {
    if (!isControllable() || _complete || _loops < 0) return;
    const TweenPtr keepAlive = shared(this);
    _waited = _delay;
    seek(length(), withMemberCallbacks ? Hooks::All : Hooks::Own);
}

void Tween::kill(bool completeFirst) {
    const TweenPtr keepAlive = shared(this);
    if (completeFirst) complete();
    // Completing may already have killed it through `_autoKill`; this keeps `onKill` from running
    // twice.
    if (!isControllable()) return;
    // Copied because `release` clears the hooks.
    const Delegate<void()> killed = onKill;
    release();
    killed();
}

void Tween::release() {
    _alive = false;
    forgetHooks();
}

void Tween::forgetHooks() {
    onStart = onPlay = onPause = onUpdate = onComplete = onKill = nullptr;
}

double Tween::length() const {
    return _loops < 0 ? std::numeric_limits<double>::infinity() : double{_duration} * _loops;
}

Tween::Moment Tween::momentAt(double time) const {
    int cycle = 0;
    double within = 0;
    // The end belongs to the last cycle: with 3 loops of 2 s, time 5 is cycle 2 at 0.5, and time 6
    // is cycle 2 at 1. This also avoids dividing by a zero duration.
    if (time >= length() || (_duration == 0 && time >= 0)) {
        cycle = std::max(_loops - 1, 0);
        within = 1;
    } else if (time > 0) {
        cycle = floorToInt(time / _duration);
        within = time / _duration - cycle;
    }
    // Mirrored before easing, so the way back retraces the way there.
    if (_loopType == LoopType::Yoyo && cycle % 2 == 1) within = 1 - within;
    return {eased(_ease, static_cast<float>(within)), cycle};
}

void Tween::advance(float seconds) {
    if (hasLostTarget()) kill();
    if (!isControllable() || !_playing) return;

    if (_backwards) {
        _playing = _time > seconds;
        if (_started) seek(_playing ? _time - seconds : -1, Hooks::All);
        return;
    }
    // With 0.1 s of delay left, a frame of 0.25 s moves the tween by 0.15 s. `seconds` must not be
    // negative, or the bounds of the clamp would cross.
    const float wait = std::clamp(_delay - _waited, 0.0f, seconds);
    _waited = wait < seconds ? _delay : _waited + wait;
    if (_waited >= _delay) seek(_time + (seconds - wait), Hooks::All);
}

void Tween::start(Hooks hooks) {
    _started = true;
    if (hooks != Hooks::None) {
        onStart();
        onPlay();
    }
    // Begins after the hooks, so start values include what `onStart` changed.
    if (_alive && !hasLostTarget()) begin();
}

/// A negative time is before the start, which matters to a tween that has no length.
void Tween::seek(double time, Hooks hooks) {
    if (!_started) start(hooks);
    if (!_alive) return;

    // Sixty sixtieths must make a second, however they were rounded.
    constexpr double tolerance = 1e-6;
    if (time >= 0 && time + tolerance >= length()) time = length();
    const bool wasComplete = std::exchange(_complete, time >= length());
    // Only the stored time is held at 0; `momentAt` still gets the negative one.
    _time = std::max(time, 0.0);
    if (_complete) _playing = false;

    if (!hasLostTarget()) show(momentAt(time), hooks == Hooks::All);
    if (hooks == Hooks::None) return;
    onUpdate();
    if (!_complete || wasComplete) return;
    onComplete();
    // `onComplete` may have restarted it. Members outlive this, since `kill` ignores them.
    if (_autoKill && _complete) kill();
}

}  // namespace cb
