// What goes into a PutImage request: a rectangle's rows packed tight, and rectangles too
// tall for one request cut into bands of whole rows; what of a repainted part differs from
// what the window already shows.
#include "platform/host/x11/x11_upload.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using host::PixelRect;
using host::X11Upload;

// Each pixel holds its own position, so a row taken from the wrong place shows.
gdi::Surface Numbered(int w, int h) {
  gdi::Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.At(x, y) = static_cast<uint32_t>(y * 1000 + x);
  return s;
}

TEST(X11UploadTest, PackTakesTheRectanglesRowsTight) {
  const gdi::Surface s = Numbered(7, 5);
  struct Case {
    PixelRect r;
    std::vector<uint32_t> want;
  } cases[] = {
      {{2, 1, 3, 2}, {1002, 1003, 1004, 2002, 2003, 2004}},
      {{0, 4, 7, 1}, {4000, 4001, 4002, 4003, 4004, 4005, 4006}},  // the last row
      {{6, 0, 1, 3}, {6, 1006, 2006}},                             // the last column
  };
  std::vector<uint32_t> out(100, 0xDEAD);  // a reused buffer, larger than needed
  for (const Case& c : cases) {
    X11Upload::Pack(s, c.r, out);
    EXPECT_EQ(out, c.want) << c.r.x << "," << c.r.y << " " << c.r.w << "x" << c.r.h;
  }
}

TEST(X11UploadTest, CopyIntoPutsTheRectangleAtItsScaledPlaceAndTouchesNothingElse) {
  const gdi::Surface s = Numbered(4, 3);
  constexpr uint32_t kUntouched = 0xDEAD;
  struct Case {
    PixelRect r;
    int scale;
    std::vector<uint32_t> want;  // the whole destination, row by row
  } cases[] = {
      {{1, 1, 2, 1}, 1,
       {kUntouched, kUntouched, kUntouched, kUntouched,
        kUntouched, 1001, 1002, kUntouched,
        kUntouched, kUntouched, kUntouched, kUntouched}},
      {{3, 2, 1, 1}, 2,  // the last pixel, as a 2 x 2 block in the corner
       {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched,
        kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched,
        kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched,
        kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched,
        kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, 2003, 2003,
        kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, 2003, 2003}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> dst(static_cast<size_t>(4 * c.scale) * 3 * c.scale, kUntouched);
    X11Upload::CopyInto(s, c.r, c.scale, dst.data(), 4 * c.scale);
    EXPECT_EQ(dst, c.want) << "scale " << c.scale;
  }
}

TEST(X11UploadTest, ChangedIsTheBoxOfThePixelsThatDifferWithinTheRectangle) {
  // The window's picture as a copy of ours at each scale, then some pixels changed in ours.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // pixels of ours given a new value
    PixelRect r;
    PixelRect want;
  } cases[] = {
      {"nothing changed", {}, {1, 1, 6, 4}, {1, 1, 0, 0}},
      {"one pixel", {{4, 2}}, {1, 1, 6, 4}, {4, 2, 1, 1}},
      {"two apart: their box", {{2, 1}, {5, 4}}, {1, 1, 6, 4}, {2, 1, 4, 4}},
      {"the rectangle's corners", {{1, 1}, {6, 4}}, {1, 1, 6, 4}, {1, 1, 6, 4}},
      {"changes outside it are not its business", {{0, 0}, {7, 5}}, {1, 1, 6, 4}, {1, 1, 0, 0}},
  };
  for (int scale : {1, 3}) {
    for (const Case& c : cases) {
      gdi::Surface ours = Numbered(8, 6);
      const int width = 8 * scale;
      std::vector<uint32_t> theirs(static_cast<size_t>(width) * 6 * scale);
      X11Upload::CopyInto(ours, {0, 0, 8, 6}, scale, theirs.data(), width);
      for (auto [x, y] : c.changed) ours.At(x, y) = 0xFFFFFFu;
      const PixelRect got = X11Upload::Changed(ours, c.r, scale, theirs.data(), width);
      EXPECT_EQ(got.w == 0 || got.h == 0, c.want.w == 0) << c.what << " at scale " << scale;
      if (c.want.w == 0) continue;
      EXPECT_EQ(got.x, c.want.x) << c.what << " at scale " << scale;
      EXPECT_EQ(got.y, c.want.y) << c.what << " at scale " << scale;
      EXPECT_EQ(got.w, c.want.w) << c.what << " at scale " << scale;
      EXPECT_EQ(got.h, c.want.h) << c.what << " at scale " << scale;
    }
  }
}

// A wide rectangle is searched eight pixels at a time: changes on each side of those steps,
// and rows whose changes lie inside the box that earlier rows made.
TEST(X11UploadTest, ChangedFindsTheEdgesOfAWideBoxAtEveryColumn) {
  struct Case {
    std::vector<std::pair<int, int>> changed;
    PixelRect want;
  } cases[] = {
      {{{2, 1}}, {2, 1, 1, 1}},                  // the rectangle's first column
      {{{9, 1}}, {9, 1, 1, 1}},   {{{10, 1}}, {10, 1, 1, 1}}, {{{11, 1}}, {11, 1, 1, 1}},
      {{{17, 2}}, {17, 2, 1, 1}}, {{{18, 2}}, {18, 2, 1, 1}}, {{{25, 2}}, {25, 2, 1, 1}},
      {{{41, 3}}, {41, 3, 1, 1}},                // its last column
      {{{34, 1}}, {34, 1, 1, 1}}, {{{33, 1}}, {33, 1, 1, 1}},
      {{{10, 1}, {30, 1}, {20, 2}}, {10, 1, 21, 2}},  // the second row's change is inside
      {{{20, 1}, {3, 2}, {40, 3}}, {3, 1, 38, 3}},    // each row widens it
  };
  for (const Case& c : cases) {
    gdi::Surface ours = Numbered(48, 5);
    std::vector<uint32_t> theirs(48 * 5);
    X11Upload::CopyInto(ours, {0, 0, 48, 5}, 1, theirs.data(), 48);
    for (auto [x, y] : c.changed) ours.At(x, y) = 0xFFFFFFu;
    EXPECT_EQ(X11Upload::Changed(ours, {2, 1, 40, 3}, 1, theirs.data(), 48), c.want)
        << c.changed.front().first << "," << c.changed.front().second;
  }
}

TEST(X11UploadTest, RowsPerRequestKeepsEachRequestWithinTheLimit) {
  struct Case {
    int width;
    size_t maxBytes;
    int rows;
  } cases[] = {
      {322, 262120, 203},  // a whole tall window fits in one request
      {322, 4 * 322, 1},   // exactly one row
      {322, 4 * 322 - 1, 1},  // not even one row: still one, the least that can go
      {100, 4 * 100 * 3 + 399, 3},
      {0, 1000, 250},      // an empty width counts as one pixel
  };
  for (const Case& c : cases)
    EXPECT_EQ(X11Upload::RowsPerRequest(c.width, c.maxBytes), c.rows)
        << c.width << " wide, " << c.maxBytes << " bytes";
}

// A changed box of up to 4096 display pixels goes up in its request, a larger one from
// shared memory: a second's digits at every scale the idle dashboard shows them, a whole
// gauge not.
TEST(X11UploadTest, SmallChangedBoxesGoInTheRequest) {
  const struct {
    int w, h;
    bool inRequest;
  } cases[] = {
      {12, 13, true},  {24, 26, true},  {64, 64, true},  {4096, 1, true},
      {4097, 1, false}, {65, 64, false}, {120, 79, false}, {0, 5, false},
      {5, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(X11Upload::GoesInTheRequest(c.w, c.h), c.inRequest) << c.w << " x " << c.h;
}

TEST(X11UploadTest, MergeSendsNearbyRectanglesAsTheirBox) {
  using Rects = std::vector<PixelRect>;
  struct Case {
    const char* what;
    Rects in, want;
  } cases[] = {
      {"one stays", {{5, 5, 10, 10}}, {{5, 5, 10, 10}}},
      {"a strip on top of a box", {{1, 22, 120, 3}, {1, 25, 120, 20}}, {{1, 22, 120, 23}}},
      // Bounding box 20 x 10 = 200 against 150 drawn: within half as much again.
      {"an L", {{0, 0, 20, 5}, {0, 5, 10, 5}}, {{0, 0, 20, 10}}},
      {"far apart", {{0, 0, 10, 10}, {300, 90, 10, 10}}, {{0, 0, 10, 10}, {300, 90, 10, 10}}},
      // A repainted gauge in three pieces beside the clock box: the pieces become one,
      // the clock stays apart, as all four in one box would send far more.
      {"gauge and clock",
       {{1, 22, 120, 3}, {1, 45, 120, 56}, {1, 25, 120, 20}, {121, 51, 120, 20}},
       {{1, 22, 120, 79}, {121, 51, 120, 20}}},
      // Two merged make a box over a third: it goes too.
      {"a box covers another", {{0, 0, 10, 4}, {0, 6, 10, 4}, {4, 4, 2, 2}}, {{0, 0, 10, 10}}},
      // Box 10 x 10 = 100 against 64 + 4 = 68: within half again, one box.
      {"diagonal corners", {{0, 0, 8, 8}, {8, 8, 2, 2}}, {{0, 0, 10, 10}}},
      // Box 22 x 22 = 484 against 68: kept apart.
      {"diagonal, further", {{0, 0, 8, 8}, {20, 20, 2, 2}}, {{0, 0, 8, 8}, {20, 20, 2, 2}}},
  };
  for (Case& c : cases) {
    X11Upload::Merge(c.in);
    EXPECT_EQ(c.in, c.want) << c.what;
  }
}

// A display whose visual is not our 24-bit words: each channel scaled into its mask, the
// top bits kept.
TEST(X11UploadTest, ConvertPutsEachChannelIntoTheVisualsMask) {
  const X11Upload::Format rgb565{false, 0xF800, 0x07E0, 0x001F, 16};
  const X11Upload::Format bgr888{false, 0x0000FF, 0x00FF00, 0xFF0000, 32};
  const X11Upload::Format rgb101010{false, 0x3FF00000, 0x000FFC00, 0x000003FF, 32};
  struct Case {
    uint32_t rgb;
    const X11Upload::Format& f;
    uint32_t want;
  } cases[] = {
      {0xFFFFFF, rgb565, 0xFFFF},     {0x000000, rgb565, 0x0000},
      {0xFF0000, rgb565, 0xF800},     {0x00FF00, rgb565, 0x07E0},
      {0x0000FF, rgb565, 0x001F},     {0x808080, rgb565, 0x8410},
      {0x07030F, rgb565, 0x0001},     // bits below a channel's width are dropped
      {0x123456, bgr888, 0x563412},   // red and blue change places
      {0xFF0080, rgb101010, 0x3FC00200},  // 8 bits widened into 10
  };
  for (const Case& c : cases)
    EXPECT_EQ(X11Upload::Convert(c.rgb, c.f), c.want) << std::hex << c.rgb;
}

}  // namespace
