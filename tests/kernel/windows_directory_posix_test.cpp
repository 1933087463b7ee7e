// Where the Windows directory lies on Linux.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/kernel.h"

namespace {

// Checks the rule for the Windows directory: an absolute XDG_CONFIG_HOME followed by /trelvio,
// otherwise .config/trelvio below HOME. The answer is kept between calls, so the tests change the
// environment step by step and ask again after each change. The order of the steps matters, since
// each one starts from the environment the last one left. The environment belongs to the whole
// process, so both tests save the two variables first and put them back at the end.
TEST(WindowsDirectory, FollowsXdgConfigHomeElseHome) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // A copy, because setenv and unsetenv may invalidate what getenv returned. The pointer is later
  // only compared with null, to tell an unset variable from an empty one.
  const std::string savedConfig = oldConfig ? oldConfig : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";

  ::setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
  EXPECT_EQ(win::GetWindowsDirectory(), "/x/cfg/trelvio");
  ::setenv("HOME", "/home/u/", 1);
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  // The relative XDG_CONFIG_HOME is passed over, and the slash at the end of HOME is not doubled.
  EXPECT_EQ(win::GetWindowsDirectory(), "/home/u/.config/trelvio");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(win::GetWindowsDirectory(), "/home/u/.config/trelvio");
  // The answer is kept between calls: a changed variable must still move it.
  ::setenv("HOME", "/home/v", 1);
  EXPECT_EQ(win::GetWindowsDirectory(), "/home/v/.config/trelvio");
  ::setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
  EXPECT_EQ(win::GetWindowsDirectory(), "/x/cfg/trelvio");

  if (oldConfig) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

// The kept answer is trusted while the environment's entries stay where they were: every
// way the environment changes around the two variables must still be seen.
TEST(WindowsDirectory, FollowsEveryWayTheEnvironmentChanges) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = oldConfig ? oldConfig : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", "/home/w", 1);
  ::unsetenv("XDG_CONFIG_HOME");

  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas can't capture; what they share, such as putEntry,
    // must have static storage.
    void (*change)();
    const char* expected;
  };
  // putenv puts this very array into the environment instead of a copy, so it must be writable and
  // outlive the call.
  static char putEntry[] = "XDG_CONFIG_HOME=/by/putenv";
  const Step steps[] = {
      {"nothing set", [] {}, "/home/w/.config/trelvio"},
      {"another variable added after it", [] { ::setenv("TRELVIO_TEST_A", "1", 1); },
       "/home/w/.config/trelvio"},
      {"the config home added", [] { ::setenv("XDG_CONFIG_HOME", "/c/one", 1); },
       "/c/one/trelvio"},
      {"a variable before it removed",
       [] {
         ::unsetenv("TRELVIO_TEST_A");
       },
       "/c/one/trelvio"},
      {"set again to another value", [] { ::setenv("XDG_CONFIG_HOME", "/c/two", 1); },
       "/c/two/trelvio"},
      {"set back to a value it had before", [] { ::setenv("XDG_CONFIG_HOME", "/c/one", 1); },
       "/c/one/trelvio"},
      {"replaced with putenv", [] { ::putenv(putEntry); }, "/by/putenv/trelvio"},
      {"many variables added",
       [] {
         // So many new entries can make the C library move its table of entries, while the
         // variable looked up stays the same.
         for (int i = 0; i < 40; ++i)
           ::setenv(("TRELVIO_TEST_" + std::to_string(i)).c_str(), "x", 1);
       },
       "/by/putenv/trelvio"},
      {"removed", [] { ::unsetenv("XDG_CONFIG_HOME"); }, "/home/w/.config/trelvio"},
      {"home changed", [] { ::setenv("HOME", "/home/z", 1); }, "/home/z/.config/trelvio"},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(win::GetWindowsDirectory(), step.expected) << step.what;
    // The first call has to notice the change; the second, with nothing changed in between, must
    // repeat the same answer.
    EXPECT_EQ(win::GetWindowsDirectory(), step.expected) << step.what << ", asked again";
  }

  // TRELVIO_TEST_A was already removed by one of the steps, so the numbered ones are what is left.
  for (int i = 0; i < 40; ++i) ::unsetenv(("TRELVIO_TEST_" + std::to_string(i)).c_str());
  if (oldConfig) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
  else ::unsetenv("HOME");
}

}  // namespace
