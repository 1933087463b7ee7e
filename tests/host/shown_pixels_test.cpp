// Which drawn parts of a window go up to the display: whatever is drawn, what the display
// ends up showing is the window's pixels, and parts drawn without a change send nothing.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/host/shown_pixels.h"

namespace {

using host::PixelRect;
using host::ShownPixels;

// A display that takes uploads: a copy of the surface's pixels in the rectangles sent.
struct Display {
  explicit Display(const gdi::Surface& s) : pixels(s) {}
  void Take(const gdi::Surface& s, const std::vector<PixelRect>& parts) {
    for (const PixelRect& r : parts)
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) pixels.At(x, y) = s.At(x, y);
  }
  gdi::Surface pixels;
};

bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

TEST(ShownPixelsTest, UnchangedDrawingSendsNothing) {
  gdi::Surface s(322, 102, 0xC0C0C0);
  ShownPixels shown;
  shown.Reset(s);
  EXPECT_TRUE(shown.Changed(s, {{0, 0, 322, 102}, {10, 10, 5, 5}}).empty());
}

TEST(ShownPixelsTest, AChangeGoesUpAsItsBandsCutToTheDrawnRectangle) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> pixels;  // changed pixels
    PixelRect drawn;
    PixelRect sent;
  } cases[] = {
      {"one pixel", {{40, 30}}, {20, 20, 100, 40}, {32, 30, 32, 1}},
      {"two rows apart", {{40, 25}, {41, 50}}, {20, 20, 100, 40}, {32, 25, 32, 26}},
      {"two bands", {{40, 25}, {70, 25}}, {20, 20, 100, 40}, {32, 25, 64, 1}},
      {"a band cut by the rectangle's left edge", {{21, 20}}, {20, 20, 100, 40}, {20, 20, 12, 1}},
      {"the last, narrow band", {{321, 101}}, {300, 90, 22, 12}, {320, 101, 2, 1}},
  };
  for (const Case& c : cases) {
    gdi::Surface s(322, 102, 0xC0C0C0);
    ShownPixels shown;
    shown.Reset(s);
    for (auto [x, y] : c.pixels) s.At(x, y) = 0x000080;
    const std::vector<PixelRect> sent = shown.Changed(s, {c.drawn});
    ASSERT_EQ(sent.size(), 1u) << c.what;
    EXPECT_EQ(sent[0], c.sent) << c.what;
    EXPECT_TRUE(shown.Changed(s, {c.drawn}).empty()) << c.what << ": sent once only";
  }
}

// Two drawn rectangles sharing a band: the change lies in the second one's part of it.
TEST(ShownPixelsTest, ABandSharedByTwoRectanglesReachesTheOneThatChanged) {
  gdi::Surface s(322, 102, 0xC0C0C0);
  ShownPixels shown;
  shown.Reset(s);
  Display display(s);
  s.At(50, 10) = 0x0000FF;
  const std::vector<PixelRect> drawn = {{32, 0, 10, 20}, {45, 0, 10, 20}};
  display.Take(s, shown.Changed(s, drawn));
  EXPECT_EQ(display.pixels.At(50, 10), 0x0000FFu);
}

TEST(ShownPixelsTest, ASurfaceOfAnotherSizeIsSentAsDrawn) {
  gdi::Surface s(322, 102, 0xC0C0C0);
  ShownPixels shown;
  shown.Reset(s);
  gdi::Surface tall(322, 182, 0xC0C0C0);
  const std::vector<PixelRect> drawn = {{0, 0, 322, 182}};
  EXPECT_EQ(shown.Changed(tall, drawn), drawn);
  EXPECT_TRUE(shown.Changed(tall, drawn).empty());
}

// Random drawing, round after round: the display always ends up as the surface, and
// nothing is sent outside what was drawn.
TEST(ShownPixelsTest, TheDisplayAlwaysEndsUpShowingTheSurface) {
  std::mt19937 random(7);
  gdi::Surface s(322, 182, 0xC0C0C0);
  ShownPixels shown;
  shown.Reset(s);
  Display display(s);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 300; ++round) {
    std::vector<PixelRect> drawn;
    for (int n = pick(1, 3); n > 0; --n) {
      const int x = pick(0, 321), y = pick(0, 181);
      const PixelRect r{x, y, pick(1, 322 - x), pick(1, 182 - y)};
      drawn.push_back(r);
      // Some drawing changes nothing, some a few pixels, some a whole box.
      const int changes = pick(0, 2) == 0 ? 0 : pick(1, 20);
      for (int i = 0; i < changes; ++i)
        s.At(pick(r.x, r.x + r.w - 1), pick(r.y, r.y + r.h - 1)) = static_cast<uint32_t>(pick(0, 0xFFFFFF));
    }
    const std::vector<PixelRect> sent = shown.Changed(s, drawn);
    for (const PixelRect& part : sent) {
      bool within = false;
      for (const PixelRect& r : drawn) within = within || Inside(part, r);
      EXPECT_TRUE(within) << "round " << round;
    }
    display.Take(s, sent);
    ASSERT_EQ(display.pixels.pixels, s.pixels) << "round " << round;
  }
}

}  // namespace
