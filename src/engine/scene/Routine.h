#pragma once

#include <coroutine>
#include <utility>

namespace cb {

/// `co_await NextFrame()` in a routine.
struct NextFrame {};

/// `co_await WaitSeconds{1}` in a routine: scaled time, unless `unscaled`.
struct WaitSeconds {
    float seconds = 0;
    bool unscaled = false;
};

/// A function that waits across frames. `Component::startRoutine` runs it up to its first wait; from then on it is
/// resumed once a frame, after the update pass. It may `co_await` `NextFrame`, `WaitSeconds` or another routine.
/// Take parameters by value: the routine outlives its caller. An exception ends it with a console line.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine() {
        if (_frame) _frame.destroy();
    }

    bool isDone() const { return !_frame || _frame.done(); }

    /// Runs up to the next wait, unless the present one is not over yet.
    void resume();

private:
    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

struct Routine::promise_type {
    struct Wait : std::suspend_always {
        bool isOver = false;
        bool await_ready() const noexcept { return isOver; }
    };

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Wait await_transform(NextFrame) { return await_transform(WaitSeconds()); }
    Wait await_transform(WaitSeconds wait);
    Wait await_transform(Routine routine);

    int waitFrame = -1;  ///< a wait never ends in the frame it began in
    double wakeTime = 0;
    bool unscaled = false;
    Routine inner;
};

}  // namespace cb
