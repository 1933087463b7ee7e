#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/kernel.h"

namespace win {

std::string GetWindowsDirectory() {
  // Relative values of XDG_CONFIG_HOME are to be ignored, like an unset one.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::string(config) + "/trelvio";
  std::string home;
  if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir) {
    home = pw->pw_dir;
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  if (home == "/") home.clear();
  return home + "/.config/trelvio";
}

}  // namespace win
