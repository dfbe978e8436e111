#pragma once

#include <cstddef>

namespace cb {

/// Counts how often the project's own code calls `operator new` on this thread, from its construction on.
class AllocationCounter {
public:
    size_t count() const { return total() - _start; }

private:
    static size_t total();

    size_t _start = total();
};

}  // namespace cb
