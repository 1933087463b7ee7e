// The Windows directory of the personality on Windows: Trelvio in the user's roaming
// application data (%APPDATA%\Trelvio), with forward slashes like every path we keep.
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/win32_api.h"

namespace win {

const std::string& GetWindowsDirectory() {
  // %APPDATA% as the session sets it (and as a person may point it elsewhere), else the
  // shell's idea of the folder, which only a changed %APPDATA% makes us ask again.
  thread_local struct {
    bool valid = false;
    std::string appData;  // %APPDATA% when it was placed; empty when unset
    std::string path;
  } placed;
  char folder[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableA("APPDATA", folder, MAX_PATH);
  const bool set = n > 0 && n < MAX_PATH;
  if (placed.valid && placed.appData == (set ? folder : "")) return placed.path;
  placed.appData = set ? folder : "";
  std::string base;
  if (set) {
    base = folder;
  } else if (SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) ==
             S_OK) {
    base = folder;
  }
  base = kernel::PortablePath(base);
  while (!base.empty() && base.back() == '/') base.pop_back();
  placed.path = base + "/Trelvio";
  placed.valid = true;
  return placed.path;
}

}  // namespace win
