#include "support/AllocationCounter.h"

namespace {

thread_local size_t allocations = 0;

}  // namespace

// The linker's --wrap sends `new` and `new[]` here. Unlike replacing them, that leaves the sanitizers' own in place.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

void* __real__Znwm(size_t size);
void* __real__Znam(size_t size);

void* __wrap__Znwm(size_t size) {
    ++allocations;
    return __real__Znwm(size);
}

void* __wrap__Znam(size_t size) {
    ++allocations;
    return __real__Znam(size);
}

/// Read by the sanitizers at start-up. The leak checker would read the thread storage of libraries loaded at run
/// time (the graphics driver's) by the sanitizer's records, and a record can point where no block is: the checker
/// then crashes as the program ends. Without the records, it still reads the threads' own storage and stacks.
const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

/// Read by the leak checker, in every test program since the linker always brings this file in. The image library
/// loses a little memory on an SVG file that has no size, which a test of faulty content gives it on purpose.
const char* __lsan_default_suppressions() {
    return "leak:libSDL2-2.0.so\n";
}
}
// NOLINTEND(bugprone-reserved-identifier)

size_t cb::AllocationCounter::total() {
    return allocations;
}
