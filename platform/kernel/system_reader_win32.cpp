// The figures of the running system on Windows. Free memory is the available physical
// memory. Free system resources keep Windows 3.1's sense, the free share of the scarcer
// of USER's and GDI's heaps: today each process may hold a quota of GDI objects and of
// USER objects, and the figure is the free share of the quota the program uses up most.
#include "platform/kernel/system_sample.h"

#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

constexpr DWORD kDefaultQuota = 10000;  // the system's value when the setting is absent

// The per-process quotas are settings only the administrator changes: read once.
DWORD Quota(const char* name) {
  DWORD value = 0, size = sizeof value;
  if (RegGetValueA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Windows",
                   name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS ||
      value == 0)
    return kDefaultQuota;
  return value;
}

}  // namespace

uint64_t SampleFreeBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return status.ullAvailPhys;
}

unsigned SampleFreeResources() {
  static const DWORD gdiQuota = Quota("GDIProcessHandleQuota");
  static const DWORD userQuota = Quota("USERProcessHandleQuota");
  HANDLE self = GetCurrentProcess();
  const TableUse gdi{GetGuiResources(self, GR_GDIOBJECTS), gdiQuota};
  const TableUse user{GetGuiResources(self, GR_USEROBJECTS), userQuota};
  return FreeResourcesPercent(gdi, user);
}

}  // namespace kernel
