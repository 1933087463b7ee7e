// Counts the program's heap allocations: every operator new of the binary that includes
// this (once) goes through the counter. A benchmark reads the count around its loop.
// With TRELVIO_TRACE_ALLOCATIONS set, each allocation while tracing is on prints its
// call stack to stderr: where a tick still allocates.
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long> g_allocations{0};

inline bool g_tracing = false;

inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
// Turns the stack printing on or off (it stays off without the variable).
inline void TraceAllocations(bool on) { g_tracing = on && std::getenv("TRELVIO_TRACE_ALLOCATIONS"); }

}  // namespace bench

// The replacements below pair malloc with free themselves; the compiler, seeing a delete
// expression end in free, would take that for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (bench::g_tracing) {
    bench::g_tracing = false;  // the tracing itself must not be traced
    void* frames[24];
    const int n = backtrace(frames, 24);
    (void)!write(STDERR_FILENO, "-- allocation\n", 14);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    bench::g_tracing = true;
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#pragma GCC diagnostic pop
