#include "engine/core/Clock.h"

#include <chrono>
#include <optional>

namespace cb {

namespace {

// Virtual time is kept apart from its start: added to a number as large as a date, a sixtieth of a second is rounded.
std::optional<double> virtualStartMs;
double virtualElapsedMs = 0;

double realNowMs() {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    static const Milliseconds dateAtStart = std::chrono::system_clock::now().time_since_epoch();
    static const auto start = std::chrono::steady_clock::now();
    return (dateAtStart + (std::chrono::steady_clock::now() - start)).count();
}

}  // namespace

double Clock::nowMs() {
    return virtualStartMs ? *virtualStartMs + virtualElapsedMs : realNowMs();
}

void Clock::useVirtualTime(double startMs) {
    virtualStartMs = startMs;
    virtualElapsedMs = 0;
}

bool Clock::isVirtual() {
    return virtualStartMs.has_value();
}

void Clock::advance(double ms) {
    virtualElapsedMs += ms;
}

}  // namespace cb
