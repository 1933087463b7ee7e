/*
 * Checks the gauge's needle position and its wording without drawing anything. Both tests walk a
 * table of inputs and expected results. The figures are compared piece by piece and then as the
 * joined minimized title, so one row ties the three texts to the same pair of numbers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "monitor/gauge.h"

namespace {

// The figure's text as far as its length says.
std::string Text(const FigureText& f) {
  // Reading by length instead of up to a terminator makes a wrong length fail the comparison.
  return std::string(f.text, static_cast<size_t>(f.length));
}

}  // namespace

// The needle swings over the top from right to left as the share falls: 100 is at x 79, 50 at the
// top with y 45, 0 at x 25. One and zero per cent share a point.
TEST(NeedlePoint, FollowsTheDialTable) {
  struct Case {
    int16_t percent;
    win::POINT point;
  } cases[] = {
      {100, {79, 72}}, {99, {78, 71}}, {90, {77, 63}}, {75, {71, 52}}, {50, {52, 45}},
      {25, {32, 52}},  {10, {26, 63}}, {2, {25, 70}},  {1, {25, 71}},  {0, {25, 71}},
  };
  for (const Case& c : cases) {
    const win::POINT p = NeedlePoint(c.percent);
    EXPECT_EQ(p.x, c.point.x) << c.percent << " per cent free";
    EXPECT_EQ(p.y, c.point.y) << c.percent << " per cent free";
  }
}

// Division by 1000 drops the remainder towards zero, so 2345999 gives 2345 and -1999 gives -1, not
// -2.
TEST(GaugeTexts, KilobytesAreThousandsOfBytesWithTheRemainderDropped) {
  struct Case {
    int64_t bytes;
    int32_t percent;
    const char* memory;
    const char* resources;
    const char* title;
  } cases[] = {
      {0, 0, "Free Mem: 0 Kb", "Free Res: 0%", "0 Kb - 0%"},
      {999, 57, "Free Mem: 0 Kb", "Free Res: 57%", "0 Kb - 57%"},
      {1000, 100, "Free Mem: 1 Kb", "Free Res: 100%", "1 Kb - 100%"},
      {1000000, 5, "Free Mem: 1000 Kb", "Free Res: 5%", "1000 Kb - 5%"},
      {2345999, 57, "Free Mem: 2345 Kb", "Free Res: 57%", "2345 Kb - 57%"},
      // Today's machines: more than 2 GiB free must not wrap into a negative figure.
      {int64_t{3} << 31, 80, "Free Mem: 6442450 Kb", "Free Res: 80%", "6442450 Kb - 80%"},
      {12345678901LL, 99, "Free Mem: 12345678 Kb", "Free Res: 99%", "12345678 Kb - 99%"},
      {99999999999LL, 1, "Free Mem: 99999999 Kb", "Free Res: 1%", "99999999 Kb - 1%"},
      // The ends of the number ranges, and figures below zero, come out whole.
      {INT64_MAX, INT32_MAX, "Free Mem: 9223372036854775 Kb", "Free Res: 2147483647%",
       "9223372036854775 Kb - 2147483647%"},
      {INT64_MIN, INT32_MIN, "Free Mem: -9223372036854775 Kb", "Free Res: -2147483648%",
       "-9223372036854775 Kb - -2147483648%"},
      {-1999, -1, "Free Mem: -1 Kb", "Free Res: -1%", "-1 Kb - -1%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(MemoryFigure(c.bytes)), c.memory);
    EXPECT_EQ(Text(ResourcesFigure(c.percent)), c.resources);
    EXPECT_EQ(MinimizedTitle(c.bytes, c.percent), c.title);
  }
}
