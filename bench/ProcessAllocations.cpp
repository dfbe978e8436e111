// Every allocation of the process, counted where they all meet: the C library's allocator. The program's own
// definitions of the allocation functions come before the C library's for every library loaded, so the standard
// library's, the script engine's and Box2D's allocations pass through here as well as ours. What they pass to is
// the C library's own allocator. Under a sanitizer, whose allocator must stay in place, nothing is counted.
#include "ProcessAllocations.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BENCH_HAS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BENCH_HAS_SANITIZER 1
#endif

namespace {

std::atomic<size_t> allocations{0};

}  // namespace

#ifndef BENCH_HAS_SANITIZER
// NOLINTBEGIN(bugprone-reserved-identifier,readability-inconsistent-declaration-parameter-name)
extern "C" {

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

/// Each call that asks for a size counts, since it may move the block; one that only frees does not.
void* realloc(void* block, size_t size) {
    if (!block || size > 0) allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

void free(void* block) {
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** block, size_t alignment, size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* const got = memalign(alignment, size);
    if (!got) return ENOMEM;
    *block = got;
    return 0;
}

void* valloc(size_t size) {
    return memalign(static_cast<size_t>(sysconf(_SC_PAGESIZE)), size);
}

void* pvalloc(size_t size) {
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return memalign(page, (size + page - 1) / page * page);
}
}
// NOLINTEND(bugprone-reserved-identifier,readability-inconsistent-declaration-parameter-name)
#endif

namespace cb {

bool ProcessAllocations::isCounting() {
#ifdef BENCH_HAS_SANITIZER
    return false;
#else
    return true;
#endif
}

size_t ProcessAllocations::total() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace cb
