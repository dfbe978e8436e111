#pragma once

#include <cstddef>

namespace cb {

/// The bytes of one line of the caches.
inline constexpr size_t cacheLine = 64;

/// Asks for the memory of `size` bytes from `start` to be brought into the caches, without waiting for it.
inline void prefetch(const void* start, size_t size) {
    if (size == 0) return;
    const auto* bytes = static_cast<const char*>(start);
    for (size_t offset = 0; offset < size; offset += cacheLine) __builtin_prefetch(bytes + offset);
    // A range that does not begin on a line may end on one more.
    __builtin_prefetch(bytes + size - 1);
}

}  // namespace cb
