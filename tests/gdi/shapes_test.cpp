// Lines, rectangles and ellipses at the pixels that matter, and clipping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "gdi_fixture.h"

namespace {

using gdi_test::Selected;
using gdi_test::Window;

// Draws through the win:: calls on small surfaces and reads the pixels back, so most expectations
// are an exact colour at an exact place. Two table-driven suites run one body over many lines and
// rectangles; single tests cover degenerate lines, fills, frames, inversion, pattern operations
// and clipping. These constants are 0xRRGGBB, as a surface stores a pixel, while win::RGB packs
// red into the low byte, so kRed is what a brush of RGB(255, 0, 0) leaves behind. Brushes made by
// a test are out of the DC before they are deleted.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;

// Both ends of a new case must lie inside the 24 x 24 window: pixels are counted by scanning it,
// so a clipped part would make the count fall short.
struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
};

class Lines : public ::testing::TestWithParam<LineCase> {};

// A line lights max(|dx|, |dy|) pixels, one per step, from the start up to but not
// including the end, each next to the last.
TEST_P(Lines, StartDrawnEndLeftOutOnePixelAStep) {
  const LineCase& c = GetParam();
  Window w(24, 24, kWhite);
  win::MoveTo(w.hdc, c.x0, c.y0);
  win::LineTo(w.hdc, c.x1, c.y1);
  // A set of distinct positions: a line that skipped a step would leave it smaller than the step
  // count.
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (w.At(x, y) == kBlack) lit.insert({x, y});
  // The longer axis decides: (1, 2) to (20, 7) has dx 19 and dy 5, so 19 pixels are expected.
  const int steps = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
  EXPECT_EQ(static_cast<int>(lit.size()), steps);
  EXPECT_TRUE(lit.count({c.x0, c.y0}));
  EXPECT_FALSE(lit.count({c.x1, c.y1}));
  // The signs let one pair of comparisons serve both directions. When an axis does not move the
  // sign is -1 and the two checks leave only x == x0, so a vertical line may not stray from its
  // column.
  const int sx = c.x1 > c.x0 ? 1 : -1, sy = c.y1 > c.y0 ? 1 : -1;
  for (auto [x, y] : lit) {
    // Every pixel lies in the box spanned by the line.
    EXPECT_TRUE((x - c.x0) * sx >= 0 && (x - c.x1) * sx <= 0) << x << "," << y;
    EXPECT_TRUE((y - c.y0) * sy >= 0 && (y - c.y1) * sy <= 0) << x << "," << y;
  }
  // The position moves to the end although that pixel stays unlit, so a following LineTo starts by
  // drawing it and joined lines cover the corner once.
  const win::POINT p = gdi_test::PenPosition(w.hdc);
  EXPECT_EQ(p, (win::POINT{static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1)}));
}

// The lambda turns each case's name into part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Directions, Lines,
                         ::testing::Values(LineCase{"right", 2, 5, 12, 5},
                                           LineCase{"left", 12, 5, 2, 5},
                                           LineCase{"down", 4, 1, 4, 20},
                                           LineCase{"up", 4, 20, 4, 1},
                                           LineCase{"diagonal", 1, 1, 11, 11},
                                           LineCase{"antidiagonal", 11, 1, 1, 11},
                                           LineCase{"shallow", 1, 2, 20, 7},
                                           LineCase{"steep", 3, 1, 9, 22},
                                           LineCase{"one_pixel", 5, 5, 6, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may share the name because the parameterised suite is registered as
// Directions/Lines, apart from this one.
TEST(Lines, ZeroLengthDrawsNothing) {
  Window w(4, 4, kWhite);
  win::MoveTo(w.hdc, 2, 2);
  win::LineTo(w.hdc, 2, 2);
  EXPECT_EQ(w.At(2, 2), kWhite);
}

TEST(Lines, NullPenDrawsNothingButMoves) {
  Window w(4, 4, kWhite);
  win::SelectObject(w.hdc, win::GetStockObject(win::NULL_PEN));
  win::MoveTo(w.hdc, 0, 1);
  win::LineTo(w.hdc, 4, 1);
  EXPECT_EQ(w.At(1, 1), kWhite);
  // Column 4 is one past the last column of the window: the position is not held to the surface.
  EXPECT_EQ(gdi_test::PenPosition(w.hdc).x, 4);
}

// The covered box is written out apart from r because the two differ when corners are swapped or
// the pen is null.
struct RectCase {
  const char* name;
  int pen;    // stock pen
  int brush;  // stock brush
  win::RECT r;
  uint32_t outline, inside;  // expected on the outline ring and inside it
  win::RECT covered;         // everything drawn, right/bottom exclusive
};

class Rectangles : public ::testing::TestWithParam<RectCase> {};

TEST_P(Rectangles, OutlineOnTheEdgeColumnsInsideFilled) {
  const RectCase& c = GetParam();
  // Green is neither the pen's nor a brush's colour, so an untouched pixel cannot pass for a drawn
  // one; the null brush case expects it inside the ring.
  constexpr uint32_t kBackground = 0x00FF00;
  Window w(20, 20, kBackground);
  win::SelectObject(w.hdc, win::GetStockObject(c.pen));
  win::SelectObject(w.hdc, win::GetStockObject(c.brush));
  win::Rectangle(w.hdc, c.r.left, c.r.top, c.r.right, c.r.bottom);
  const win::RECT& k = c.covered;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool in = x >= k.left && x < k.right && y >= k.top && y < k.bottom;
      // Right and bottom are exclusive, so for {3, 4, 10, 12} the ring is columns 3 and 9 and rows
      // 4 and 11.
      const bool ring = in && (x == k.left || x == k.right - 1 || y == k.top || y == k.bottom - 1);
      const uint32_t want = !in ? kBackground : ring ? c.outline : c.inside;
      ASSERT_EQ(w.At(x, y), want) << c.name << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PensAndBrushes, Rectangles,
    ::testing::Values(
        RectCase{"pen_and_brush", win::BLACK_PEN, win::WHITE_BRUSH, {3, 4, 10, 12}, kBlack,
                 kWhite, {3, 4, 10, 12}},
        RectCase{"swapped_corners", win::BLACK_PEN, win::WHITE_BRUSH, {10, 12, 3, 4}, kBlack,
                 kWhite, {3, 4, 10, 12}},
        RectCase{"null_brush", win::BLACK_PEN, win::NULL_BRUSH, {3, 4, 10, 12}, kBlack,
                 0x00FF00, {3, 4, 10, 12}},
        // Without a pen the brush covers one column and one row less.
        RectCase{"null_pen", win::NULL_PEN, win::BLACK_BRUSH, {3, 4, 10, 12}, kBlack, kBlack,
                 {3, 4, 9, 11}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rectangles, AnOutlineOutsideTheBitmapLeavesItAllToTheBrush) {
  // The launcher thumbnail's first step: Rectangle(-1, -1, 33, 33) on a 32 x 32 bitmap.
  Window ref(1, 1);
  win::HDC mem = win::CreateCompatibleDC(ref.hdc);
  // Made from the window's DC, not from mem: in Windows a new memory DC holds a monochrome bitmap,
  // and one compatible with it could not keep cyan.
  win::HBITMAP bitmap = win::CreateCompatibleBitmap(ref.hdc, 32, 32);
  win::HGDIOBJ old = win::SelectObject(mem, bitmap);
  win::HBRUSH cyan = win::CreateSolidBrush(win::RGB(0, 255, 255));
  win::HGDIOBJ oldBrush = win::SelectObject(mem, cyan);
  win::SetMapMode(mem, win::MM_TEXT);
  // The outline falls on columns and rows -1 and 32, just outside 0 to 31, so a black pixel here
  // would mean the pen was placed one off.
  win::Rectangle(mem, -1, -1, 33, 33);
  const gdi::Surface* s = gdi::BitmapSurface(bitmap);
  ASSERT_NE(s, nullptr);
  for (uint32_t p : s->pixels) ASSERT_EQ(p, 0x00FFFFu);
  // The old objects go back first, since a brush or bitmap should not be deleted while a DC has it
  // selected.
  win::SelectObject(mem, oldBrush);
  win::SelectObject(mem, old);
  win::DeleteObject(cyan);
  win::DeleteObject(bitmap);
  win::DeleteDC(mem);
}

TEST(Rectangles, FillFrameAndInvertExcludeRightAndBottom) {
  Window w(10, 10, kWhite);
  win::HBRUSH red = win::CreateSolidBrush(win::RGB(255, 0, 0));
  win::RECT r{1, 1, 5, 4};
  win::FillRect(w.hdc, &r, red);
  EXPECT_EQ(w.At(1, 1), kRed);
  EXPECT_EQ(w.At(4, 3), kRed);
  // Columns 1 to 4 and rows 1 to 3 are filled, so column 5 and row 4 are the first ones left
  // alone.
  EXPECT_EQ(w.At(5, 3), kWhite);
  EXPECT_EQ(w.At(4, 4), kWhite);

  win::RECT f{5, 5, 9, 9};
  win::FrameRect(w.hdc, &f, red);
  EXPECT_EQ(w.At(5, 5), kRed);
  EXPECT_EQ(w.At(8, 8), kRed);
  // The frame is one pixel wide: (6, 6) is the first pixel inside it.
  EXPECT_EQ(w.At(6, 6), kWhite);
  EXPECT_EQ(w.At(9, 9), kWhite);

  // Inverting flips every colour bit; twice gives the picture back.
  win::RECT all{0, 0, 10, 10};
  win::InvertRect(w.hdc, &all);
  EXPECT_EQ(w.At(1, 1), 0x00FFFFu);
  EXPECT_EQ(w.At(0, 0), kBlack);
  win::InvertRect(w.hdc, &all);
  EXPECT_EQ(w.At(1, 1), kRed);
  EXPECT_EQ(w.At(0, 0), kWhite);
  win::DeleteObject(red);
}

TEST(PatBlt, RasterOperationsWithThePatternAndTheDestination) {
  // Each operation gets columns of its own, so it meets the original 0x0F0F0F and not an earlier
  // result.
  Window w(8, 1, 0x0F0F0F);
  win::HBRUSH brush = win::CreateSolidBrush(gdi::ToColorRef(0x00FF00));
  win::SelectObject(w.hdc, brush);
  win::PatBlt(w.hdc, 0, 0, 2, 1, win::PATCOPY);
  win::PatBlt(w.hdc, 2, 0, 2, 1, win::PATINVERT);
  win::PatBlt(w.hdc, 4, 0, 1, 1, win::DSTINVERT);
  win::PatBlt(w.hdc, 5, 0, 1, 1, win::BLACKNESS);
  win::PatBlt(w.hdc, 7, 0, -1, 1, win::WHITENESS);  // negative width runs left
  EXPECT_EQ(w.At(1, 0), 0x00FF00u);
  // XOR byte by byte: 00 with 0F gives 0F, FF with 0F gives F0.
  EXPECT_EQ(w.At(2, 0), 0x0FF00Fu);
  EXPECT_EQ(w.At(4, 0), 0xF0F0F0u);
  EXPECT_EQ(w.At(5, 0), 0x000000u);
  // A start of 7 and a width of -1 cover column 6 only; column 7 keeps its colour.
  EXPECT_EQ(w.At(6, 0), 0xFFFFFFu);
  EXPECT_EQ(w.At(7, 0), 0x0F0F0Fu);
  EXPECT_FALSE(win::PatBlt(w.hdc, 0, 0, 1, 1, win::SRCCOPY));  // needs a source
  win::SelectObject(w.hdc, win::GetStockObject(win::WHITE_BRUSH));
  win::DeleteObject(brush);
}

TEST(Clipping, DrawingStaysInsideTheClipRegionAndMarksOnlyThatDirty) {
  gdi::Surface surface(20, 20, kWhite);
  gdi::Region clip(win::RECT{0, 0, 10, 10});
  // The clip becomes an L shape: columns 10 to 19 are open only in rows 5 to 9, so clipping to its
  // bounding box would fail.
  clip.Add(win::RECT{10, 5, 20, 10});
  win::HDC hdc = gdi::CreateSurfaceDC(&surface, {0, 0}, clip);
  win::SelectObject(hdc, win::GetStockObject(win::BLACK_BRUSH));
  win::Rectangle(hdc, -5, -5, 25, 25);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(surface.At(x, y), clip.Contains(x, y) ? kBlack : kWhite) << x << "," << y;
  // What remains of the dirty region after taking away the clip was marked without being drawable.
  // The equality below adds the other half: the whole clip was marked.
  gdi::Region stray = surface.dirty;
  for (const auto& r : clip.Rects()) stray.Subtract(r);
  EXPECT_TRUE(stray.Empty());
  EXPECT_EQ(surface.dirty, clip);
  gdi::DestroySurfaceDC(hdc);
}

TEST(Clipping, AViewportOriginShiftsDrawingAndKeepsItInTheClientArea) {
  // A client area of 10 x 6 at (4, 3) on a 20 x 12 surface.
  Window w(10, 6, kWhite, win::POINT{4, 3}, 20, 12);
  win::SelectObject(w.hdc, win::GetStockObject(win::BLACK_BRUSH));
  // Covers client -3 to 1 both ways, of which only 0 and 1 are visible.
  win::Rectangle(w.hdc, -3, -3, 2, 2);
  EXPECT_EQ(w.surface.At(4, 3), kBlack);  // client (0, 0)
  EXPECT_EQ(w.surface.At(5, 4), kBlack);  // client (1, 1)
  EXPECT_EQ(w.surface.At(6, 5), kWhite);
  EXPECT_EQ(w.surface.At(3, 3), kWhite);  // left of the client area: clipped
  EXPECT_EQ(w.surface.At(4, 2), kWhite);
  // The scroller's shift: logical (5, 0) lands on client (2, 1).
  win::SetViewportOrg(w.hdc, -3, 1);
  // The brush is passed to FillRect and never selected, so it can be deleted at once.
  auto dot = [&](win::COLORREF colour) {
    const win::RECT r{5, 0, 6, 1};
    const win::HBRUSH brush = win::CreateSolidBrush(colour);
    win::FillRect(w.hdc, &r, brush);
    win::DeleteObject(brush);
  };
  dot(win::RGB(255, 0, 0));
  EXPECT_EQ(w.At(2, 1), kRed);
  // Replaces the DC's surface origin and clip but keeps the viewport origin: logical (5, 0) plus
  // (-3, 1) now lands on surface (2, 1), which the old client area at (4, 3) would have clipped.
  gdi::SetSurfaceDCClip(w.hdc, win::POINT{0, 0}, gdi::Region(win::RECT{0, 0, 20, 12}));
  dot(win::RGB(0, 0, 255));
  EXPECT_EQ(w.surface.At(2, 1), 0x0000FFu);
}

}  // namespace
