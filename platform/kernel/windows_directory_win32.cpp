// The Windows directory of the personality on Windows: Trelvio in the user's roaming
// application data (%APPDATA%\Trelvio), with forward slashes like every path we keep.
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/win32_api.h"

namespace win {

std::string GetWindowsDirectory() {
  // %APPDATA% as the session sets it (and as a person may point it elsewhere), else the
  // shell's idea of the folder.
  char folder[MAX_PATH] = {};
  std::string base;
  if (const DWORD n = GetEnvironmentVariableA("APPDATA", folder, MAX_PATH);
      n > 0 && n < MAX_PATH) {
    base = folder;
  } else if (SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) ==
             S_OK) {
    base = folder;
  }
  base = kernel::PortablePath(base);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/Trelvio";
}

}  // namespace win
