#pragma once

#include <cstddef>
#include <string>

namespace cb {

/// Blocks of memory kept for reuse, by size rounded up to a power of two: memory that is taken and given back again
/// and again (a physics step's scratch space, records made and dropped every few frames) is asked of the system
/// only until as much as was ever out at once has been given back. The blocks kept are never returned. Any thread.
class SpareBlocks {
public:
    /// At least `bytes` bytes, aligned for any type.
    static void* take(size_t bytes);
    /// Takes back what `take` gave; null is ignored.
    static void giveBack(void* memory);
    /// Makes sure that `count` blocks of at least `bytes` bytes are spare, for memory that will be taken in a frame
    /// that must not ask the system for any.
    static void setAside(size_t bytes, int count);
};

/// An allocator that takes from the spare blocks, for `std::allocate_shared` of records made and dropped often.
template <class T>
struct SpareBlockAllocator {
    using value_type = T;

    SpareBlockAllocator() = default;
    template <class U>
    SpareBlockAllocator(const SpareBlockAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(SpareBlocks::take(count * sizeof(T))); }
    void deallocate(T* memory, size_t) { SpareBlocks::giveBack(memory); }

    template <class U>
    bool operator==(const SpareBlockAllocator<U>&) const {
        return true;
    }
};

/// A text whose storage comes from the spare blocks, for the longer names of records made and dropped often.
using SpareText = std::basic_string<char, std::char_traits<char>, SpareBlockAllocator<char>>;

}  // namespace cb
