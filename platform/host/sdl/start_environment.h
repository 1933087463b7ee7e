// The environment SDL starts in. Some of what SDL reads while it starts would make it load
// or start things the dashboard never uses; for that moment those variables point nowhere,
// and afterwards they are as they were, so the programs the dashboard starts see the
// user's own environment.
#pragma once

#include <string>
#include <vector>

namespace host {

class StartEnvironment {
 public:
  StartEnvironment();
  ~StartEnvironment();  // puts every variable back
  StartEnvironment(const StartEnvironment&) = delete;
  StartEnvironment& operator=(const StartEnvironment&) = delete;

  // With no session bus to be found, SDL's D-Bus client would have the library start one
  // ("autolaunch": dbus-launch and a dbus-daemon that outlive us until the X server ends).
  // An address that refuses at once leaves SDL without a bus, which it handles.
  static bool WouldAutolaunchBus();

 private:
  void Set(const char* name, const char* value);

  struct Saved {
    std::string name, value;
    bool was = false;
  };
  std::vector<Saved> saved_;
};

}  // namespace host
