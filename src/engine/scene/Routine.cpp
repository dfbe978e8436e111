/*
 * Advances coroutines frame by frame: each `co_await` records its wait in the promise, and
 * `resume` continues the body once that wait is over.
 */
#include "engine/scene/Routine.h"

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/Time.h"

namespace cb {

namespace {

double timeNow(bool unscaled) {
    return unscaled ? Time::unscaledTime : Time::time;
}

}  // namespace

void Routine::resume() {
    if (isDone()) return;
    promise_type& state = _frame.promise();
    state.inner.resume();
    // A nested routine holds its caller back until it is done. The frame check is what makes
    // `NextFrame`, a wait of zero seconds, last until the next frame.
    if (!state.inner.isDone() || state.waitFrame == Time::frameCount) return;
    if (timeNow(state.unscaled) >= state.wakeTime) _frame.resume();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& failure) {
        Console::exception(failure.what());
    }
}

Routine::promise_type::Wait Routine::promise_type::await_transform(WaitSeconds wait) {
    waitFrame = Time::frameCount;
    unscaled = wait.unscaled;
    wakeTime = timeNow(unscaled) + wait.seconds;
    return {};
}

Routine::promise_type::Wait Routine::promise_type::await_transform(Routine routine) {
    inner = std::move(routine);
    inner.resume();
    return {.isOver = inner.isDone()};
}

}  // namespace cb
