/*
 * Looks the newer DPI calls up by name at run time, so the program still starts on a Windows
 * without them, and drops to an older call when one is missing or fails. Awareness has to be
 * declared before a DPI is read, as Windows tells an unaware process 96 whatever the monitor.
 */
#include "platform/host/win32/win32_dpi.h"

#include <algorithm>

#include "platform/host/host_scale.h"
#include "platform/kernel/win32_api.h"

namespace host {
namespace {

// A function of a system library that older systems lack, or null.
template <typename Function>
Function Find(const char* library, const char* name) {
  HMODULE module = GetModuleHandleA(library);
  // Never freed again, so the function pointer handed back stays valid.
  if (!module) module = LoadLibraryA(library);
  if (!module) return nullptr;
  // Through void (*)(void), which converts to and from every function type.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Always positive: 96, which is scale 1, stands in when there is no screen context or no usable
// answer.
int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

void DeclareDpiAwareness() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (auto set = Find<SetContext>("user32.dll", "SetProcessDpiAwarenessContext")) {
    if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
        set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE))
      return;
    // Awareness is set once per process, so the older calls below could not change it either.
    if (GetLastError() == ERROR_ACCESS_DENIED) return;  // declared already
  }
  using SetAwareness = HRESULT(WINAPI*)(int);
  constexpr int kPerMonitorAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE
  if (auto set = Find<SetAwareness>("shcore.dll", "SetProcessDpiAwareness"))
    if (SUCCEEDED(set(kPerMonitorAware))) return;
  SetProcessDPIAware();
}

int DpiOfMonitor(void* monitor) {
  using GetDpi = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  // Looked up on the first call only; a null result is kept too.
  static const GetDpi get = Find<GetDpi>("shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  if (get && monitor && SUCCEEDED(get(static_cast<HMONITOR>(monitor), kEffectiveDpi, &x, &y)) &&
      x > 0)
    return static_cast<int>(x);
  return SystemDpi();
}

// Adding half of 96 makes the integer division round to nearest: 143 gives 191 / 96 = 1. A DPI of
// 40 gives 88 / 96 = 0, which the clamp lifts to 1.
int ScaleForDpi(int dpi) { return std::clamp((dpi + 48) / 96, 1, kMaxScale); }

}  // namespace host
