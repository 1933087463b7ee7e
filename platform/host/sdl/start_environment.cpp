#include "platform/host/sdl/start_environment.h"

#include <sys/stat.h>

#include <cstdlib>

namespace host {

// The bus library looks for the session bus in its variable, then at the runtime folder's
// "bus" socket; only when both are missing does it autolaunch one.
bool StartEnvironment::WouldAutolaunchBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return false;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return true;
  struct stat st {};
  const std::string bus = std::string(runtime) + "/bus";
  return stat(bus.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode);
}

StartEnvironment::StartEnvironment() {
  // The dashboard takes no typed text, only keys: the input method need not load the
  // locale's compose table, half a megabyte.
  Set("XCOMPOSEFILE", "/dev/null");
  // /dev/null is no socket: the connection is refused at once and nothing is started.
  if (WouldAutolaunchBus()) Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}

StartEnvironment::~StartEnvironment() {
  for (const Saved& s : saved_) {
    if (s.was) setenv(s.name.c_str(), s.value.c_str(), 1);
    else unsetenv(s.name.c_str());
  }
}

void StartEnvironment::Set(const char* name, const char* value) {
  const char* old = std::getenv(name);
  saved_.push_back({name, old ? old : "", old != nullptr});
  setenv(name, value, 1);
}

}  // namespace host
