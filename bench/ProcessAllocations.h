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

/// The call stacks of allocations, kept while a frame of the bench runs, to find what allocates. Nothing is kept
/// under a sanitizer.
class AllocationTraces {
public:
    /// Keeps the call stack of every allocation of any thread from now on, marked with `frame`.
    static void begin(int frame);
    /// Stops keeping them; with `keep` false, forgets those since `begin`.
    static void end(bool keep);
    /// Writes where the bench's code was loaded, the code mappings of the process and then a line for each kept stack
    /// ("frame address..."), and forgets them. `scripts/allocation-traces` names the functions.
    static void write(const char* path);
};

}  // namespace cb
