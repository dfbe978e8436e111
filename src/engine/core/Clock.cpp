#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace cb {

namespace {

// Virtual time is kept apart from its start: added to a number as large as a date, a sixtieth of a second is rounded.
std::optional<double> virtualStartMs;
double virtualElapsedMs = 0;

// The date is read once and the steady clock carries it on, so the time never goes backwards. Both durations are
// cast to milliseconds before they are added: a sum of durations takes the finer unit, and that would be nanoseconds.
double realNowMs() {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    static const Milliseconds dateAtStart{std::chrono::system_clock::now().time_since_epoch()};
    static const auto start = std::chrono::steady_clock::now();
    const Milliseconds sinceStart{std::chrono::steady_clock::now() - start};
    return (dateAtStart + sinceStart).count();
}

}  // namespace

double Clock::nowMs() {
    return virtualStartMs ? *virtualStartMs + virtualElapsedMs : realNowMs();
}

void Clock::useVirtualTime(double startMs) {
    virtualStartMs = startMs;
    virtualElapsedMs = 0;
}

void Clock::useRealTime() {
    virtualStartMs.reset();
}

bool Clock::isVirtual() {
    return virtualStartMs.has_value();
}

void Clock::advance(double ms) {
    virtualElapsedMs += ms;
}

int64_t Clock::threadProcessorNs() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return int64_t{used.tv_sec} * 1'000'000'000 + used.tv_nsec;
}

}  // namespace cb
