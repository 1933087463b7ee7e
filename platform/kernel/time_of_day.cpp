// The time of day: the system's clock, unless a test has put its own in place.
#include <atomic>

#include "platform/kernel/time_of_day.h"

namespace kernel {
namespace {
std::atomic<win::TimeOfDay (*)()> g_timeSource{nullptr};
}  // namespace

void SetTimeOfDaySource(win::TimeOfDay (*source)()) { g_timeSource.store(source); }

}  // namespace kernel

namespace win {

TimeOfDay GetTimeOfDay() {
  if (auto* source = kernel::g_timeSource.load()) return source();
  return kernel::SystemTimeOfDay();
}

}  // namespace win
