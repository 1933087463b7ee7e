// Time for rechecks and refreshes: the coarse monotonic clock, read without a system call
// and as fine as the kernel's tick (a few milliseconds), which is all an interval of
// milliseconds to minutes needs.
#pragma once

#include <ctime>

namespace kernel {

inline long long CoarseNowNs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

}  // namespace kernel
