#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/kernel/kernel.h"

namespace win {

namespace {

std::string Place(const char* config) {
  // Relative values of XDG_CONFIG_HOME are to be ignored, like an unset one.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/trelvio";
  std::string home;
  if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir) {
    home = pw->pw_dir;
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  // The loop above leaves a lone slash, so HOME=/ would give //.config/trelvio; cleared, it gives
  // /.config/trelvio.
  if (home == "/") home.clear();
  return home + "/.config/trelvio";
}

// Where the two variables stood in the environment when the directory was placed. setenv,
// putenv and unsetenv put a new entry in, or move the entries along, or change the list's
// length: while the list, its length and the two entries are the ones seen, so are the
// values, and the directory (asked for every second, by the clock) is known without
// walking the environment again.
struct Seen {
  bool valid = false;
  char** list = nullptr;
  size_t count = 0;
  size_t configAt = 0, homeAt = 0;  // count when the variable is not there
  const char* configEntry = nullptr;
  const char* homeEntry = nullptr;
};

bool Unchanged(const Seen& s) {
  if (!s.valid || environ != s.list) return false;
  if (environ == nullptr) return true;
  if (environ[s.count] != nullptr || (s.count > 0 && environ[s.count - 1] == nullptr)) return false;
  if (s.configAt < s.count && environ[s.configAt] != s.configEntry) return false;
  if (s.homeAt < s.count && environ[s.homeAt] != s.homeEntry) return false;
  return true;
}

// The first entry of the variable, as getenv finds it.
size_t Position(std::string_view name, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const char* e = environ[i];
    if (std::strncmp(e, name.data(), name.size()) == 0 && e[name.size()] == '=') return i;
  }
  return count;
}

}  // namespace

const std::string& GetWindowsDirectory() {
  thread_local struct {
    Seen seen;
    std::string path;
  } placed;
  if (Unchanged(placed.seen)) return placed.path;
  Seen& s = placed.seen;
  s.list = environ;
  s.count = 0;
  while (environ && environ[s.count]) ++s.count;
  s.configAt = environ ? Position("XDG_CONFIG_HOME", s.count) : 0;
  s.homeAt = environ ? Position("HOME", s.count) : 0;
  s.configEntry = s.configAt < s.count ? environ[s.configAt] : nullptr;
  s.homeEntry = s.homeAt < s.count ? environ[s.homeAt] : nullptr;
  s.valid = true;
  placed.path = Place(s.configEntry ? s.configEntry + sizeof "XDG_CONFIG_HOME" : nullptr);
  return placed.path;
}

}  // namespace win
