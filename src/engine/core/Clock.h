#pragma once

#include <cstdint>

namespace cb {

/// The one clock. Nothing else reads the time, so replacing it replays a run exactly.
class Clock {
public:
    /// 2024-01-01 00:00 UTC.
    static constexpr double defaultVirtualStartMs = 1704067200000;

    /// Milliseconds since 1970-01-01 00:00 UTC. Never goes backwards.
    static double nowMs();

    /// From here on, time passes only through `advance`.
    static void useVirtualTime(double startMs = defaultVirtualStartMs);
    /// Back to the system's clock, as a window runs on: for tests of it in a process that went virtual before.
    static void useRealTime();
    static bool isVirtual();
    static void advance(double ms);

    /// Nanoseconds of processor time that the calling thread has used: what a frame's work costs, without the time a
    /// busy machine gave to others or the thread slept. For measuring only; it is no time of the game's.
    static int64_t threadProcessorNs();
};

}  // namespace cb
