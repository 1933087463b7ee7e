/*
 * Works out the per-user settings directory from XDG_CONFIG_HOME, else from the home directory,
 * and caches it per thread. Each call compares both variables with the values the cached path was
 * built from and rebuilds the path only when one has changed.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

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

// An unset variable matches only an empty optional, so unset and set-but-empty count as different.
bool Same(const std::optional<std::string>& kept, const char* now) {
  return now == nullptr ? !kept : kept && *kept == now;
}

std::optional<std::string> Kept(const char* value) {
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

}  // namespace

const std::string& GetWindowsDirectory() {
  thread_local struct {
    bool valid = false;
    std::optional<std::string> config, home;
    std::string path;
  } placed;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (!placed.valid || !Same(placed.config, config) || !Same(placed.home, home)) {
    placed.config = Kept(config);
    placed.home = Kept(home);
    placed.path = Place(config);
    placed.valid = true;
  }
  return placed.path;
}

}  // namespace win
