// The local time of day, the working directory and the program's own path on Linux.
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include "platform/kernel/time_of_day.h"

namespace kernel {

win::TimeOfDay SystemTimeOfDay() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The local time of a second is worked out once: the tick and the clock's paint both
  // ask for it, and localtime_r's time zone arithmetic is most of the cost. A change of
  // the time zone shows from the next second on.
  thread_local time_t knownSecond = -1;
  thread_local win::TimeOfDay known;
  if (now.tv_sec != knownSecond) {
    struct tm local {};
    if (::localtime_r(&now.tv_sec, &local) == nullptr) return win::TimeOfDay{};
    // A leap second shows as 59 rather than 60.
    known = win::TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec};
    knownSecond = now.tv_sec;
  }
  win::TimeOfDay time = known;
  time.millisecond = static_cast<int>(now.tv_nsec / 1'000'000);
  return time;
}

}  // namespace kernel

namespace win {

std::string GetCurrentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
}

std::string GetModulePath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "";
    if (static_cast<size_t>(n) < buffer.size()) {
      return std::string(buffer.data(), static_cast<size_t>(n));
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace win
