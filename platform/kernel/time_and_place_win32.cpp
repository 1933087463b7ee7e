// The local time of day, the working directory and the program's own path on Windows.
#include <string>
#include <vector>

#include "platform/kernel/time_of_day.h"
#include "platform/kernel/win32_api.h"

namespace kernel {

win::TimeOfDay SystemTimeOfDay() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return win::TimeOfDay{local.wHour, local.wMinute, local.wSecond > 59 ? 59 : local.wSecond,
                        local.wMilliseconds};
}

}  // namespace kernel

namespace win {

std::string GetCurrentDirectory() {
  // With no buffer the call returns the size needed, terminator included.
  const DWORD size = GetCurrentDirectoryA(0, nullptr);
  if (size == 0) return "";
  std::vector<char> buffer(size + 1);
  const DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
  // On success n leaves out the terminator. If the directory changed to a longer one between the
  // two calls, n is the size needed instead, and the result is empty.
  return n == 0 || n >= buffer.size() ? "" : std::string(buffer.data(), n);
}

std::string GetModulePath() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return "";
    // A path that does not fit is cut and n equals the buffer size, so only a smaller n means a
    // whole path.
    if (n < buffer.size()) return std::string(buffer.data(), n);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace win
