#pragma once

#include <cstddef>
#include <cstdint>

namespace cb {

/// Asks for the memory of `size` bytes from `start` to be brought into the caches, without waiting for it.
inline void prefetch(const void* start, size_t size) {
    constexpr uintptr_t line = 64;
    const auto first = reinterpret_cast<uintptr_t>(start) & ~(line - 1);  // NOLINT(*-no-int-to-ptr)
    const uintptr_t end = reinterpret_cast<uintptr_t>(start) + size;      // NOLINT(*-no-int-to-ptr)
    for (uintptr_t at = first; at < end; at += line) __builtin_prefetch(reinterpret_cast<const void*>(at));
}

}  // namespace cb
