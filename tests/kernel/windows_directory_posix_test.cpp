// Where the Windows directory lies on Linux.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/kernel.h"

namespace {

// An absolute XDG_CONFIG_HOME wins; a relative or unset one falls back to .config under HOME.
TEST(WindowsDirectory, FollowsXdgConfigHomeElseHome) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // Both values are copied before the first setenv, which may invalidate what getenv returned.
  const std::string savedConfig = oldConfig ? oldConfig : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";

  ::setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
  EXPECT_EQ(win::GetWindowsDirectory(), "/x/cfg/trelvio");
  ::setenv("HOME", "/home/u/", 1);
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  // The slash that ends HOME is not doubled in the result.
  EXPECT_EQ(win::GetWindowsDirectory(), "/home/u/.config/trelvio");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(win::GetWindowsDirectory(), "/home/u/.config/trelvio");
  // The answer is kept between calls: a changed variable must still move it.
  ::setenv("HOME", "/home/v", 1);
  EXPECT_EQ(win::GetWindowsDirectory(), "/home/v/.config/trelvio");
  ::setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
  EXPECT_EQ(win::GetWindowsDirectory(), "/x/cfg/trelvio");

  // The old pointers serve only as flags for whether the variable was set; the values come from
  // the copies.
  if (oldConfig) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
