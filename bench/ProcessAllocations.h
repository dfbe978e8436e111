#pragma once

#include <cstddef>

namespace cb {

/// Counts the allocations of every thread of the process, from any library, from its construction on.
class ProcessAllocations {
public:
    /// False in a build with a sanitizer, whose own allocator counts nothing here.
    static bool isCounting();

    size_t count() const { return total() - _start; }

private:
    static size_t total();

    size_t _start = total();
};

}  // namespace cb
