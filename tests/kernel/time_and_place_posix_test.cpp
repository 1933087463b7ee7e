// The time of day with its seam, the working directory and the module path.
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/kernel/kernel.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

win::TimeOfDay Noon() { return {12, 34, 56}; }

TEST(TimeAndPlace, TimeOfDayIsLocalAndReplaceable) {
  kernel::SetTimeOfDaySource(&Noon);
  const win::TimeOfDay fixed = win::GetTimeOfDay();
  EXPECT_EQ(fixed.hour, 12);
  EXPECT_EQ(fixed.minute, 34);
  EXPECT_EQ(fixed.second, 56);
  kernel::SetTimeOfDaySource(nullptr);

  const time_t now = ::time(nullptr);
  struct tm local {};
  ::localtime_r(&now, &local);
  const win::TimeOfDay t = win::GetTimeOfDay();
  // The clock may turn between the two reads; compare in seconds of the day.
  const int got = t.hour * 3600 + t.minute * 60 + t.second;
  const int expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  EXPECT_LE((got - expected + 86400) % 86400, 2);
}

TEST(TimeAndPlace, WorkingDirectoryAndModule) {
  const std::string before = win::GetCurrentDirectory();
  kerneltest::ScratchFolder scratch;
  // Longer than the first buffer the lookup tries.
  const std::string deep = scratch / (std::string(200, 'd') + "/" + std::string(200, 'e'));
  std::filesystem::create_directories(deep);
  ASSERT_EQ(::chdir(deep.c_str()), 0);
  EXPECT_EQ(win::GetCurrentDirectory(), std::filesystem::canonical(deep).string());
  ASSERT_EQ(::chdir(before.c_str()), 0);
  EXPECT_EQ(win::GetCurrentDirectory(), before);

  const std::string module = win::GetModulePath();
  EXPECT_EQ(std::filesystem::path(module).filename(), "test_kernel");
  EXPECT_TRUE(std::filesystem::exists(module));
}

}  // namespace
