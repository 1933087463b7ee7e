#include <gtest/gtest.h>

#include "monitor/gauge.h"
#include "tests/monitor/paint_fixture.h"

using monitor_test::ClientArea;
using monitor_test::kBlue;
using monitor_test::kNavy;

namespace {

// Points well inside the sector's circle (centre 51.5, 71.5, radius 26.5), one per region.
struct Probe {
  const char* where;
  int x, y;
};
constexpr Probe kUpperLeft{"upper left", 38, 60};
constexpr Probe kTop{"top", 52, 52};
constexpr Probe kUpperRight{"upper right", 66, 60};
constexpr Probe kBelowCentre{"below the centre", 52, 88};
constexpr Probe kBelowRight{"lower right", 66, 85};

}  // namespace

TEST(PaintGauge, TheBlueSectorCoversTheFreeShareOfTheDial) {
  struct Case {
    int32_t percent;
    std::vector<Probe> blue, notBlue;
  } cases[] = {
      {100, {kUpperLeft, kTop, kUpperRight}, {kBelowCentre, kBelowRight}},
      {50, {kUpperLeft}, {kUpperRight, kBelowCentre, kBelowRight}},
      // The needle meets the fixed end of the sector: the whole circle turns blue.
      {1, {kUpperLeft, kTop, kUpperRight, kBelowCentre, kBelowRight}, {}},
      {0, {kUpperLeft, kTop, kUpperRight, kBelowCentre, kBelowRight}, {}},
  };
  for (const Case& c : cases) {
    ClientArea area;
    PaintGauge(area.dc, area.smallFont, 1234567, c.percent);
    test::SavePicture(area.surface, "gauge_" + std::to_string(c.percent));
    for (const Probe& p : c.blue)
      EXPECT_EQ(area.At(p.x, p.y), kBlue) << c.percent << "% free, " << p.where;
    for (const Probe& p : c.notBlue)
      EXPECT_NE(area.At(p.x, p.y), kBlue) << c.percent << "% free, " << p.where;
    // Nothing of the sector outside its box (25, 45)-(78, 98).
    const win::RECT blue = area.Extent(kBlue, win::RECT{0, 0, 320, 100});
    EXPECT_GE(blue.left, 25);
    EXPECT_GE(blue.top, 45);
    EXPECT_LE(blue.right, 78);
    EXPECT_LE(blue.bottom, 98);
  }
}

TEST(PaintGauge, DrawsTheDialBitmapAtItsPlace) {
  ClientArea area;
  PaintGauge(area.dc, area.smallFont, 0, 100);
  const win::HBITMAP meter = win::LoadBitmap(win::kProgramInstance, "METER");
  const gdi::Surface* art = gdi::BitmapSurface(meter);
  ASSERT_NE(art, nullptr);
  ASSERT_EQ(art->width, 64);
  ASSERT_EQ(art->height, 36);
  // The dial's corners and its base line stand clear of the sector.
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 35}, {63, 35}, {2, 31}, {61, 31}, {5, 10}})
    EXPECT_EQ(area.At(20 + x, 40 + y), art->At(x, y)) << "meter pixel " << x << ", " << y;
  win::DeleteObject(meter);
}

TEST(PaintGauge, TheFiguresAreNavyAndCentredOnTheDial) {
  ClientArea area;
  PaintGauge(area.dc, area.smallFont, 2345999, 57);
  const win::RECT memory = area.Extent(kNavy, win::RECT{0, 21, 120, 40});
  const win::RECT resources = area.Extent(kNavy, win::RECT{0, 78, 120, 100});
  ASSERT_LT(memory.left, memory.right) << "no memory text";
  ASSERT_LT(resources.left, resources.right) << "no resources text";
  EXPECT_GE(memory.top, 24);
  EXPECT_GE(resources.top, 80);
  // Centred on x 52, give or take the glyphs' side bearings.
  EXPECT_NEAR((memory.left + memory.right) / 2.0, 52, 2.5);
  EXPECT_NEAR((resources.left + resources.right) / 2.0, 52, 2.5);
}

TEST(PaintGauge, AFigureTooWideToCentreStaysWhole) {
  // Eight digits of kilobytes, up to 99 GB free: memory sizes of today.
  for (int64_t bytes : {10000000000LL, 12345678901LL, 99999999999LL}) {
    ClientArea area;
    PaintGauge(area.dc, area.smallFont, bytes, 57);
    const win::RECT memory = area.Extent(kNavy, win::RECT{0, 21, 320, 40});
    ASSERT_LT(memory.left, memory.right);
    EXPECT_GE(memory.left, 1) << MemoryFigure(bytes).text << ": its first letter is cut";
    EXPECT_LE(memory.right, 120) << MemoryFigure(bytes).text << " runs into the launcher";
  }
}

TEST(PaintGauge, AtNoFreeResourcesTheDialCoversTheResourcesText) {
  ClientArea area;
  PaintGauge(area.dc, area.smallFont, 1000000, 0);
  // Where the blue circle reaches below y 80 the text is painted over.
  for (int x = 45; x < 60; ++x) EXPECT_EQ(area.At(x, 84), kBlue) << "x " << x;
}

TEST(PaintGauge, LeavesNoObjectBehindAndTheDCAsItWas) {
  ClientArea area;
  const win::HGDIOBJ font = win::SelectObject(area.dc, win::GetStockObject(win::SYSTEM_FONT));
  win::SelectObject(area.dc, font);
  const gdi::ObjectCounts before = gdi::LiveObjects();
  for (int32_t percent : {0, 1, 50, 100}) PaintGauge(area.dc, area.smallFont, 5000, percent);
  EXPECT_EQ(gdi::LiveObjects(), before);
  // The DC's own font and brush are back in place.
  EXPECT_EQ(win::SelectObject(area.dc, font), font);
  const win::HGDIOBJ white = win::GetStockObject(win::WHITE_BRUSH);
  EXPECT_EQ(win::SelectObject(area.dc, white), white);
}
