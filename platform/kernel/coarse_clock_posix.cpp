/*
 * Joins the seconds and nanoseconds of the coarse monotonic clock into one count.
 */
#include "platform/kernel/coarse_clock.h"

#include <ctime>

namespace kernel {

long long CoarseNowNs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

}  // namespace kernel
