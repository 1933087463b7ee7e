// Button times from the X server on the program's clock: the gap between two presses is the
// server's, however late the program read each one.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/host/press_clock.h"

namespace {

struct Read {
  uint32_t serverMs, nowMs;
};

struct PressCase {
  const char* what;
  Read first, second;
  uint32_t gap;  // the second stamp minus the first
};

class PressGap : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressGap, IsTheServersGap) {
  const PressCase& c = GetParam();
  host::PressClock clock;
  const uint32_t a = clock.Stamp(c.first.serverMs, c.first.nowMs);
  const uint32_t b = clock.Stamp(c.second.serverMs, c.second.nowMs);
  EXPECT_EQ(b - a, c.gap) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Reads, PressGap,
    ::testing::Values(
        PressCase{"both read at once", {1000, 50000}, {1080, 50080}, 80},
        // A busy program reads the first press 300 ms late and the second at once: the
        // offset must not move between them, or the gap comes out as -220 ms.
        PressCase{"first read late, second at once", {1000, 50300}, {1080, 50080}, 80},
        PressCase{"second read late", {1000, 50000}, {1080, 50900}, 80},
        PressCase{"the server's clock wraps", {0xFFFFFFD0u, 7000}, {0x20, 7080}, 80}),
    // The description as a test name: words joined by '_', other signs dropped.
    [](const auto& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        if (*p == ' ') name += '_';
      }
      return name;
    });

TEST(PressClock, TakesTheBetterOffsetAfterAPause) {
  host::PressClock clock;
  EXPECT_EQ(clock.Stamp(1000, 50300), 50300u);  // read 300 ms late
  // Three seconds on, read at once: our clock's time of the press is when it was read.
  EXPECT_EQ(clock.Stamp(4000, 53000), 53000u);
  EXPECT_EQ(clock.Stamp(4100, 53100), 53100u);
}

TEST(PressClock, NeverGivesZero) {
  host::PressClock clock;
  EXPECT_EQ(clock.Stamp(100, 0), 1u);  // 0 would read as "no time"
}

}  // namespace
