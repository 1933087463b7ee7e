// The time of day, the working directory and the program's own path.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "platform/kernel/kernel.h"

namespace kernel {
namespace {
std::atomic<win::TimeOfDay (*)()> g_timeSource{nullptr};
}  // namespace

void SetTimeOfDaySource(win::TimeOfDay (*source)()) { g_timeSource.store(source); }

}  // namespace kernel

namespace win {

TimeOfDay GetTimeOfDay() {
  // Loaded once, so the pointer tested is the pointer called.
  if (auto* source = kernel::g_timeSource.load()) return source();
  const time_t now = ::time(nullptr);
  struct tm local {};
  if (::localtime_r(&now, &local) == nullptr) return TimeOfDay{};
  // A leap second shows as 59 rather than 60.
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec};
}

std::string GetCurrentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
    // ERANGE means the path did not fit, so the buffer doubles to 512 and on; any other failure
    // ends the loop with an empty string.
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
}

std::string GetModulePath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "";
    // readlink cuts a long path silently and adds no terminator. A count equal to the buffer size
    // may be a cut path and is retried; a smaller one is whole, and n sets the string's length.
    if (static_cast<size_t>(n) < buffer.size()) {
      return std::string(buffer.data(), static_cast<size_t>(n));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace win
