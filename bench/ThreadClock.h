#pragma once

#include <cstdint>
#include <ctime>

namespace cb {

/// The thread's own processor time, in nanoseconds: time the machine gives to other work does not count.
inline int64_t threadNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

}  // namespace cb
