// Every allocation of the process, counted where they all meet: the C library's allocator. The program's own
// definitions of the allocation functions come before the C library's for every library loaded, so the standard
// library's, the script engine's and Box2D's allocations pass through here as well as ours. What they pass to is
// the C library's own allocator. Under a sanitizer, whose allocator must stay in place, nothing is counted.
#include "ProcessAllocations.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BENCH_HAS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BENCH_HAS_SANITIZER 1
#endif

extern "C" void* __libc_calloc(size_t count, size_t size);  // NOLINT(bugprone-reserved-identifier)

namespace {

std::atomic<size_t> allocations{0};

/// The call stacks kept by `AllocationTraces`, in storage of their own taken once, so that keeping one allocates
/// nothing.
struct Trace {
    static constexpr int depth = 16;
    int frame;
    int count;
    void* addresses[depth];
};
constexpr size_t traceCapacity = 400'000;
Trace* traces = nullptr;
std::atomic<size_t> traceCount{0};
size_t traceStart = 0;
std::atomic<int> tracedFrame{-1};
/// Walking the stack may allocate the first time.
thread_local bool isTracing = false;

void trace() {
    const int frame = tracedFrame.load(std::memory_order_relaxed);
    if (frame < 0 || isTracing) return;
    isTracing = true;
    if (const size_t index = traceCount.fetch_add(1); index < traceCapacity) {
        traces[index].frame = frame;
        traces[index].count = backtrace(traces[index].addresses, Trace::depth);
    }
    isTracing = false;
}

void countOne() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    trace();
}

}  // namespace

#ifndef BENCH_HAS_SANITIZER
// NOLINTBEGIN(bugprone-reserved-identifier,readability-inconsistent-declaration-parameter-name)
extern "C" {

void* __libc_malloc(size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
    countOne();
    return __libc_malloc(size);
}

void* calloc(size_t items, size_t size) {
    countOne();
    return __libc_calloc(items, size);
}

/// Each call that asks for a size counts, since it may move the block; one that only frees does not.
void* realloc(void* block, size_t size) {
    if (!block || size > 0) countOne();
    return __libc_realloc(block, size);
}

void free(void* block) {
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size) {
    countOne();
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

void AllocationTraces::begin(int frame) {
    if (!ProcessAllocations::isCounting()) return;
    if (!traces) {
        isTracing = true;
        void* first[1];
        backtrace(first, 1);
        traces = static_cast<Trace*>(__libc_calloc(traceCapacity, sizeof(Trace)));
        isTracing = false;
    }
    traceStart = traceCount.load();
    tracedFrame = frame;
}

void AllocationTraces::end(bool keep) {
    tracedFrame = -1;
    if (!keep) traceCount = traceStart;
}

void AllocationTraces::write(const char* path) {
    FILE* out = std::fopen(path, "w");
    if (!out) return;
    Dl_info bench{};
    if (dladdr(reinterpret_cast<void*>(&countOne), &bench)) std::fprintf(out, "base %p\n", bench.dli_fbase);
    if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, maps)) {
            if (std::strstr(line, " r-xp ")) std::fprintf(out, "map %s", line);
        }
        std::fclose(maps);
    }
    const size_t kept = std::min(traceCount.load(), traceCapacity);
    for (size_t i = 0; i < kept; ++i) {
        std::fprintf(out, "%d", traces[i].frame);
        for (int k = 0; k < traces[i].count; ++k) std::fprintf(out, " %p", traces[i].addresses[k]);
        std::fputc('\n', out);
    }
    std::fclose(out);
    traceCount = 0;
}

}  // namespace cb
