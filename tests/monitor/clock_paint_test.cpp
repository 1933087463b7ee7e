/*
 * Paints the clock box into an in-memory client area and judges it by its pixels: outline, fill,
 * untouched surroundings and where the text lies. The fixture pins the time of day to 13:05:09 for
 * each test, so the painted text depends on the settings alone. Further tests count settings reads
 * across paints and compare the live GDI objects before and after painting.
 */
#include <gtest/gtest.h>

#include "monitor/clock.h"
#include "tests/fixtures/memory_settings_store.h"
#include "tests/monitor/paint_fixture.h"

using monitor_test::ClientArea;
using monitor_test::kLightYellow;
using monitor_test::kNavy;
using monitor_test::kWhite;

namespace {

// Right and bottom are exclusive: the box covers x 120 to 239 and y 50 to 69.
constexpr win::RECT kClockRect{120, 50, 240, 70};

class FixedTime : public ::testing::Test {
 protected:
  void SetUp() override {
    kernel::SetTimeOfDaySource([] { return win::TimeOfDay{13, 5, 9}; });
  }
  // Removes the fixed source so that it does not outlast the test.
  void TearDown() override { kernel::SetTimeOfDaySource(nullptr); }
};

}  // namespace

TEST_F(FixedTime, ClockBoxIsLightYellowInANavyOutlineWithTheTextAtItsInset) {
  ClientArea area;
  PaintClock(area.dc, area.smallFont, kClockRect, TimeFormat{});
  test::SavePicture(area.surface, "clock_box");

  for (auto [x, y] : {std::pair{120, 50}, {239, 50}, {120, 69}, {239, 69}, {180, 50}, {120, 60}})
    EXPECT_EQ(area.At(x, y), kNavy) << "outline at " << x << ", " << y;
  for (auto [x, y] : {std::pair{121, 51}, {238, 68}, {230, 60}, {122, 66}})
    EXPECT_EQ(area.At(x, y), kLightYellow) << "fill at " << x << ", " << y;
  for (auto [x, y] : {std::pair{240, 60}, {180, 70}, {119, 60}, {180, 49}})
    EXPECT_EQ(area.At(x, y), kWhite) << "outside at " << x << ", " << y;

  // The outline is navy like the text, so the search covers only the inside, x 121 to 238 and y 51
  // to 68.
  const win::RECT text = area.Extent(kNavy, win::RECT{121, 51, 239, 69});
  ASSERT_LT(text.left, text.right) << "no text in the box";
  EXPECT_GE(text.left, 123);
  EXPECT_GE(text.top, 53);
}

TEST_F(FixedTime, TheTextFollowsTheSettingsWhichAreReadAgainOnlyAfterAChange) {
  MemorySettingsStore intl;
  ClockSettings settings;
  ClientArea twelve, again, twentyFour;
  PaintClock(twelve.dc, twelve.smallFont, kClockRect, settings.From(intl));
  PaintClock(again.dc, again.smallFont, kClockRect, settings.From(intl));
  // One full read takes five settings, so two paints with 5 reads in total mean the second reused
  // the first's format.
  EXPECT_EQ(intl.Reads().size(), 5u) << "an unchanged store is not read again";
  intl.Set("intl", "iTime", "1");
  PaintClock(twentyFour.dc, twentyFour.smallFont, kClockRect, settings.From(intl));
  EXPECT_EQ(intl.Reads().size(), 10u) << "the change is read at the next paint";
  // "Time - 1:05:09 PM" is wider than "Time - 13:05:09 ": the suffix outweighs a digit.
  const win::RECT a = twelve.Extent(kNavy, win::RECT{121, 51, 239, 69});
  const win::RECT b = twentyFour.Extent(kNavy, win::RECT{121, 51, 239, 69});
  // Both texts start at the same inset; only their right ends differ.
  EXPECT_EQ(a.left, b.left);
  EXPECT_NE(a.right, b.right);
  EXPECT_EQ(twelve.surface.pixels, again.surface.pixels);
}

TEST_F(FixedTime, ClockLeavesNoObjectBehind) {
  ClientArea area;
  // Counted after the client area exists, so its own objects belong to the baseline.
  const gdi::ObjectCounts before = gdi::LiveObjects();
  PaintClock(area.dc, area.smallFont, kClockRect, TimeFormat{});
  PaintClock(area.dc, area.smallFont, kClockRect, TimeFormat{});
  EXPECT_EQ(gdi::LiveObjects(), before);
  // SelectObject returns the brush it replaces, which must be the white one a new DC starts with.
  const win::HGDIOBJ white = win::GetStockObject(win::WHITE_BRUSH);
  EXPECT_EQ(win::SelectObject(area.dc, white), white) << "the DC's own brush is back";
}
