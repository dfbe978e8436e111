#pragma once

#include <cstddef>

namespace cb {

/// The bytes of one line of the caches.
inline constexpr size_t cacheLine = 64;

/// Asks for the cache line that holds `address`, without waiting for it.
inline void prefetchLine(const void* address) {
    __builtin_prefetch(address);
}

/// The same, for a line that is about to be written rather than read.
inline void prefetchLineToWrite(const void* address) {
    __builtin_prefetch(address, 1);
}

/// Asks for the memory of `size` bytes from `start` to be brought into the caches, without waiting for it.
inline void prefetch(const void* start, size_t size) {
    if (size == 0) return;
    const auto* bytes = static_cast<const char*>(start);
    for (size_t offset = 0; offset < size; offset += cacheLine) __builtin_prefetch(bytes + offset);
    // A range that does not begin on a line may end on one more.
    __builtin_prefetch(bytes + size - 1);
}

}  // namespace cb
