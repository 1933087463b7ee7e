// Integer scaling: where the scale comes from, the map between our screen and the
// display's, and pixels shown as blocks.
#include <gtest/gtest.h>

#include "platform/host/host_scale.h"
#include "platform/host/monitors.h"

namespace host {
namespace {

TEST(HostScale, CommandLineScale) {
  struct Case {
    const char* text;
    int scale;
  } cases[] = {
      {"1", 1}, {"3", 3}, {"8", 8}, {" 2", 2}, {"2 ", 2},
      {"0", 0}, {"9", 0}, {"-2", 0}, {"2.5", 0}, {"two", 0}, {"", 0}, {nullptr, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseScale(c.text), c.scale) << (c.text ? c.text : "null");
}

TEST(HostScale, DesktopScaleFromGdkScaleThenXftDpi) {
  struct Case {
    const char* gdk;
    const char* dpi;
    int scale;
  } cases[] = {
      {nullptr, nullptr, 1},
      {"2", nullptr, 2},
      {"2", "288", 2},      // GDK_SCALE comes first
      {"0", "192", 2},      // a GDK_SCALE below 1 is no scale: Xft.dpi decides
      {"abc", "192", 2},
      {"1.5", "288", 3},    // GDK_SCALE takes whole numbers only
      {nullptr, "96", 1},
      {nullptr, "143", 1},  // 1.49: nearest is 1
      {nullptr, "144", 2},  // 1.5 rounds to even here, as nearbyint does
      {nullptr, "192", 2},
      {nullptr, "192.0", 2},
      {nullptr, "240", 2},  // 2.5 to even
      {nullptr, "241", 3},
      {nullptr, "288", 3},
      {nullptr, "40", 1},   // never below 1
      {nullptr, "0", 1},
      {nullptr, "-192", 1},
      {nullptr, "junk", 1},
      {nullptr, "3000", 8},  // never above 8
      {"20", nullptr, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesktopScale(c.gdk, c.dpi), c.scale)
        << (c.gdk ? c.gdk : "-") << " / " << (c.dpi ? c.dpi : "-");
}

TEST(HostScale, MapRoundsTowardsTheTopLeftBlock) {
  ScreenMap map;
  map.scale = 3;
  map.originX = 1920;
  map.originY = -40;
  EXPECT_EQ(map.ToHostX(10), 1950);
  EXPECT_EQ(map.ToHostY(10), -10);
  EXPECT_EQ(map.FromHostX(1950), 10);
  EXPECT_EQ(map.FromHostX(1952), 10);  // inside the same block
  EXPECT_EQ(map.FromHostX(1953), 11);
  // Left of the primary monitor: still the block the display pixel lies in.
  EXPECT_EQ(map.FromHostX(1919), -1);
  EXPECT_EQ(map.FromHostX(1917), -1);
  EXPECT_EQ(map.FromHostX(1916), -2);
  EXPECT_EQ(map.FromHost(8), 2);
  EXPECT_EQ(map.FromHost(-1), -1);
  EXPECT_EQ(map.ToHost(322), 966);
}

TEST(HostScale, RectangleBecomesBlocks) {
  gdi::Surface src(4, 3);
  for (int i = 0; i < 12; ++i) src.pixels[i] = 0x100u + i;
  std::vector<uint32_t> out;
  ScaleRect(src, PixelRect{1, 1, 2, 2}, 2, &out);
  const std::vector<uint32_t> expected = {
      0x105, 0x105, 0x106, 0x106,  //
      0x105, 0x105, 0x106, 0x106,  //
      0x109, 0x109, 0x10A, 0x10A,  //
      0x109, 0x109, 0x10A, 0x10A,
  };
  EXPECT_EQ(out, expected);
  ScaleRect(src, PixelRect{3, 2, 1, 1}, 3, &out);
  EXPECT_EQ(out, std::vector<uint32_t>(9, 0x10B));
}

TEST(HostScale, CursorGrowsWithItsHotSpot) {
  Image cursor;
  cursor.width = 2;
  cursor.height = 1;
  cursor.argb = {0xFF000000u, 0x00000000u};
  cursor.hotX = 1;
  cursor.hotY = 0;
  const Image big = ScaledImage(cursor, 3);
  EXPECT_EQ(big.width, 6);
  EXPECT_EQ(big.height, 3);
  EXPECT_EQ(big.hotX, 3);
  EXPECT_EQ(big.hotY, 0);
  EXPECT_EQ(big.argb[2], 0xFF000000u);
  EXPECT_EQ(big.argb[3], 0u);
  EXPECT_EQ(big.argb[17], 0u);
  EXPECT_EQ(big.argb[12], 0xFF000000u);
}

TEST(Monitors, PrimaryCornerIsOurOrigin) {
  // The primary monitor on the right of a smaller one, as xrandr may set it.
  const std::vector<Monitor> display = {{1280, 0, 1920, 1080}, {0, 56, 1280, 1024}};
  const ScreenMap one = MapFor(display, 1);
  EXPECT_EQ(OnOurScreen(display, one),
            (std::vector<Monitor>{{0, 0, 1920, 1080}, {-1280, 56, 1280, 1024}}));
  const ScreenMap two = MapFor(display, 2);
  EXPECT_EQ(two.originX, 1280);
  EXPECT_EQ(OnOurScreen(display, two),
            (std::vector<Monitor>{{0, 0, 960, 540}, {-640, 28, 640, 512}}));
  // An odd size at scale 3 keeps the monitors edge to edge.
  const std::vector<Monitor> odd = {{0, 0, 1000, 700}, {1000, 0, 1000, 700}};
  EXPECT_EQ(OnOurScreen(odd, MapFor(odd, 3)),
            (std::vector<Monitor>{{0, 0, 333, 233}, {333, 0, 333, 233}}));
}

}  // namespace
}  // namespace host
