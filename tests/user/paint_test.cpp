// Painting: update regions, erasing with the class brush, children clipped out of their
// parent, what a move uncovers, frames, and presenting only what changed.
#include <gtest/gtest.h>

#include <vector>

#include "tests/fixtures/test_bitmaps.h"
#include "tests/user/recorder.h"

namespace usertest {
namespace {

// Paints small windows on a headless desktop and checks which pixels, paint rectangles and
// presents result. Tests install a paint handler with FillOnPaint, pump until idle so that pending
// WM_PAINTs run, then change something and pump again. The handler records its rectangles in
// painted, which grows until a test clears it. Top's default frame takes one pixel on each side,
// so a window of 102 x 102 has a client area of 100 x 100.
class Paint : public UserTest {
 protected:
  // Every WM_PAINT fills its whole client area with `fill` of that window, and notes the
  // paint rectangle.
  void FillOnPaint(std::map<HWND, COLORREF> fills) {
    // fills is captured by value because the handler outlives this call. A later call replaces the
    // handler, which is how a test changes colours between paints.
    Log().react = [this, fills](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
      if (msg != WM_PAINT) return false;
      PAINTSTRUCT ps;
      // Windows without a colour still go through BeginPaint and EndPaint, which validates them;
      // otherwise they would keep asking for WM_PAINT.
      HDC hdc = BeginPaint(hwnd, &ps);
      painted[hwnd].push_back(ps.rcPaint);
      auto it = fills.find(hwnd);
      if (it != fills.end()) {
        HBRUSH b = CreateSolidBrush(it->second);
        // Deliberately far larger than any window here, so that only the clipping of the paint DC
        // decides which pixels change.
        RECT all{-1000, -1000, 1000, 1000};
        FillRect(hdc, &all, b);
        DeleteObject(b);
      }
      EndPaint(hwnd, &ps);
      return true;
    };
  }
  std::map<HWND, std::vector<RECT>> painted;
};

TEST_F(Paint, InvalidatedRectanglesMergeIntoOnePaintOverTheirBounds) {
  HWND w = Top(0, 0, 102, 102);
  FillOnPaint({});
  desk.PumpUntilIdle();
  painted.clear();
  RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
  InvalidateRect(w, &a, TRUE);
  InvalidateRect(w, &b, TRUE);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(w, &u, FALSE));
  // The bounds of both: left 10 from a, top 5 from b, right 40 from b, bottom 20 from a.
  EXPECT_EQ(u, (RECT{10, 5, 40, 20}));
  desk.PumpUntilIdle();
  ASSERT_EQ(painted[w].size(), 1u);
  EXPECT_EQ(painted[w][0], (RECT{10, 5, 40, 20}));
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE)) << "BeginPaint validated";
  // A rectangle outside the client area asks for nothing.
  RECT outside{200, 200, 300, 300};
  InvalidateRect(w, &outside, TRUE);
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
  RECT part{0, 0, 50, 50};
  InvalidateRect(w, nullptr, TRUE);
  ValidateRect(w, &part);
  GetUpdateRect(w, &u, FALSE);
  // Taking out one corner leaves an L-shaped region whose bounds are still the whole client area,
  // so the update rectangle does not shrink.
  EXPECT_EQ(u, (RECT{0, 0, 100, 100}));
  ValidateRect(w, nullptr);
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
}

TEST_F(Paint, DrawingIsClippedToTheUpdateRegion) {
  HWND w = Top(0, 0, 102, 102);
  FillOnPaint({{w, RGB(255, 0, 0)}});
  desk.PumpUntilIdle();
  ASSERT_EQ(desk.Pixel(w, 50, 50), RGB(255, 0, 0));
  // A new colour tells fresh pixels from old ones: green can only come from the second paint.
  FillOnPaint({{w, RGB(0, 255, 0)}});
  RECT r{10, 10, 20, 20};
  InvalidateRect(w, &r, FALSE);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(w, 10, 10), RGB(0, 255, 0));
  EXPECT_EQ(desk.Pixel(w, 19, 19), RGB(0, 255, 0));
  // Right and bottom edges are exclusive, so 19 is the last repainted pixel and 20 keeps the old
  // red.
  EXPECT_EQ(desk.Pixel(w, 20, 20), RGB(255, 0, 0));
  EXPECT_EQ(desk.Pixel(w, 9, 15), RGB(255, 0, 0));
}

TEST_F(Paint, EraseUsesTheClassPatternAlignedToTheClientOrigin) {
  // A checkerboard pattern, black at (0, 0).
  std::vector<uint32_t> bits(64);
  // A pixel is white where x + y is odd, so (39, 39), with sum 78, must be black when the pattern
  // starts at the client origin.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bits[y * 8 + x] = (x + y) % 2 ? 0xFFFFFF : 0x000000;
  HBITMAP bmp = test::BitmapOf(8, 8, bits, false);
  HBRUSH pattern = CreatePatternBrush(bmp);
  // The brush does not depend on the bitmap once created, so the bitmap can go first.
  DeleteObject(bmp);
  Register("Checker", 0, pattern);
  HWND top = Top(0, 0, 102, 102);
  // An odd offset, so a pattern aligned to the surface would show white at (0, 0).
  HWND kid = Child(top, 3, 0, 40, 40, 1, WS_CHILD | WS_VISIBLE, "Checker");
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(kid, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(desk.Pixel(kid, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(desk.Pixel(kid, 1, 1), RGB(0, 0, 0));
  EXPECT_EQ(desk.Pixel(kid, 39, 39), RGB(0, 0, 0));
  auto erases = Log().Of(WM_ERASEBKGND, kid);
  EXPECT_EQ(erases.size(), 1u);
  // The window goes before the brush its class erases with.
  DestroyWindow(top);
  DeleteObject(pattern);
}

TEST_F(Paint, ChildrenAreClippedOutOfTheirParentsPaint) {
  HWND top = Top(0, 0, 102, 102);
  HWND kid = Child(top, 20, 20, 30, 30);
  FillOnPaint({{top, RGB(255, 0, 0)}, {kid, RGB(0, 0, 255)}});
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(top, 19, 19), RGB(255, 0, 0));
  EXPECT_EQ(desk.Pixel(kid, 0, 0), RGB(0, 0, 255));
  // The parent repaints alone: the child keeps its pixels.
  InvalidateRect(top, nullptr, TRUE);
  // InvalidateRect only marks the area, so clearing here loses nothing: the paint comes with the
  // next pump.
  painted.clear();
  desk.PumpUntilIdle();
  EXPECT_EQ(painted.count(kid), 0u);
  EXPECT_EQ(desk.Pixel(kid, 15, 15), RGB(0, 0, 255));
  // A hidden child is not clipped out any more.
  ShowWindow(kid, SW_HIDE);
  desk.PumpUntilIdle();
  // The point lies inside the hidden child's old place, 20 to 50, and must now show the parent.
  EXPECT_EQ(desk.Pixel(top, 35, 35), RGB(255, 0, 0));
}

TEST_F(Paint, SiblingsAboveClipTheOnesBelow) {
  HWND top = Top(0, 0, 102, 102);
  HWND first = Child(top, 10, 10, 40, 40, 1);   // created first: on top
  HWND second = Child(top, 30, 30, 40, 40, 2);  // below it
  FillOnPaint({{first, RGB(255, 0, 0)}, {second, RGB(0, 255, 0)}});
  desk.PumpUntilIdle();
  // Only the lower window repaints, so the red in the overlap, 30 to 50, survives only if the
  // upper sibling is clipped out.
  InvalidateRect(second, nullptr, TRUE);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(top, 35, 35), RGB(255, 0, 0)) << "the overlap belongs to the first";
  EXPECT_EQ(desk.Pixel(top, 60, 60), RGB(0, 255, 0));
  BringWindowToTop(second);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(top, 35, 35), RGB(0, 255, 0));
}

TEST_F(Paint, MovingAChildRepaintsWhatItUncoversAndItsNewPlace) {
  HWND top = Top(0, 0, 202, 102);
  HWND kid = Child(top, 10, 10, 30, 30);
  FillOnPaint({{top, RGB(255, 0, 0)}, {kid, RGB(0, 0, 255)}});
  desk.PumpUntilIdle();
  // The repaint argument is FALSE, yet the uncovered area and the new place are both expected to
  // be painted by the next pump.
  MoveWindow(kid, 100, 10, 30, 60, FALSE);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(top, 15, 15), RGB(255, 0, 0)) << "uncovered parent pixels";
  // The child now spans y 10 to 70, so y = 65 also proves that the added height was painted.
  EXPECT_EQ(desk.Pixel(top, 105, 65), RGB(0, 0, 255));
  auto sizes = Log().Of(WM_SIZE, kid);
  // WM_SIZE packs width and height into lParam just as mouse messages pack x and y, so pt() reads
  // the size.
  EXPECT_EQ(sizes.back().pt(), (POINT{30, 60}));
  // The log was not cleared, so the first WM_SIZE and WM_MOVE come from the creation; the last
  // three belong to MoveWindow.
  EXPECT_EQ(Log().Sequence(kid, {WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (std::vector<UINT>{WM_SIZE, WM_MOVE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
}

TEST_F(Paint, ABorderIsOnePixelOfWindowFrameOutsideTheClientArea) {
  HWND top = Top(10, 10, 40, 30);
  FillOnPaint({{top, RGB(0, 255, 0)}});
  desk.PumpUntilIdle();
  RECT c;
  GetClientRect(top, &c);
  EXPECT_EQ(c, (RECT{0, 0, 38, 28}));
  // The snapshot covers the outer window, frame included, so client pixel (0, 0) is found at (1,
  // 1).
  gdi::Surface s = desk.Snapshot(top);
  ASSERT_EQ(s.width, 40);
  for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 29}, {39, 29}, {20, 0}, {0, 15}})
    EXPECT_EQ(s.At(x, y), 0x000000u) << x << "," << y;
  EXPECT_EQ(s.At(1, 1), 0x00FF00u);
  EXPECT_EQ(s.At(38, 28), 0x00FF00u);
}

TEST_F(Paint, ACaptionShowsTheTitleInTheActiveOrInactiveColours) {
  HWND w = Top(10, 10, 200, 80, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, "Hello");
  desk.PumpUntilIdle();
  RECT c;
  GetClientRect(w, &c);
  // Of 80 rows, 59 remain: the top border, 18 caption rows and the line make 20, and the bottom
  // border takes one more.
  EXPECT_EQ(c, (RECT{0, 0, 198, 59})) << "border, caption and the line under it: 20 rows";
  ASSERT_EQ(GetActiveWindow(), w);
  gdi::Surface s = desk.Snapshot(w);
  EXPECT_EQ(s.At(190, 3), gdi::ToPixel(GetSysColor(COLOR_ACTIVECAPTION)));
  EXPECT_EQ(s.At(190, 19), 0x000000u) << "the line under the caption";
  EXPECT_EQ(s.At(5, 3), gdi::ToPixel(GetSysColor(COLOR_BTNFACE))) << "the system box";
  int textPixels = 0;
  // Scans the caption rows between border and line, starting to the right of the system box. The
  // check asks for more than ten pixels, not an exact count, so it does not hang on the shapes of
  // the letters.
  for (int y = 1; y < 19; ++y)
    for (int x = 20; x < 199; ++x)
      if (s.At(x, y) == gdi::ToPixel(GetSysColor(COLOR_CAPTIONTEXT))) ++textPixels;
  EXPECT_GT(textPixels, 10) << "the title is drawn";
  // Another window takes the activation: the caption turns inactive.
  HWND other = Top(300, 300, 50, 50);
  desk.PumpUntilIdle();
  ASSERT_EQ(GetActiveWindow(), other);
  // The activation change repaints the frame during the pump, so a new snapshot is needed to see
  // it.
  s = desk.Snapshot(w);
  EXPECT_EQ(s.At(190, 3), gdi::ToPixel(GetSysColor(COLOR_INACTIVECAPTION)));
}

TEST_F(Paint, OnlyTheDirtyRectanglesArePresented) {
  HWND w = Top(0, 0, 102, 102);
  FillOnPaint({{w, RGB(255, 0, 0)}});
  desk.PumpUntilIdle();
  // The first paint has presented already, so later checks compare with this count instead of a
  // fixed number.
  const int before = desk.HostState(w)->presents;
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.HostState(w)->presents, before) << "nothing changed, nothing presented";
  RECT r{10, 20, 30, 25};
  InvalidateRect(w, &r, TRUE);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.HostState(w)->presents, before + 1);
  // The surface is the outer window: the client rectangle is one pixel in.
  EXPECT_EQ(desk.HostState(w)->lastDirty.Bounds(), (RECT{11, 21, 31, 26}));
}

TEST_F(Paint, GetDCDrawsOnTheVisibleClientAreaAtOnce) {
  HWND top = Top(0, 0, 102, 102);
  HWND kid = Child(top, 0, 0, 10, 10);
  // top gets no colour, so its own WM_PAINT cannot cover what is drawn through GetDC.
  FillOnPaint({{kid, RGB(0, 0, 255)}});
  desk.PumpUntilIdle();
  HDC hdc = GetDC(top);
  ASSERT_NE(hdc, 0);
  HBRUSH b = CreateSolidBrush(RGB(0, 255, 0));
  RECT all{0, 0, 100, 100};
  FillRect(hdc, &all, b);
  DeleteObject(b);
  EXPECT_EQ(ReleaseDC(top, hdc), 1);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(top, 50, 50), RGB(0, 255, 0));
  EXPECT_EQ(desk.Pixel(kid, 5, 5), RGB(0, 0, 255)) << "the child is clipped out";
  HDC screen = GetDC(0);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 800);
  ReleaseDC(0, screen);
  // Both DCs, the window's and the screen's, must have been given back by now.
  EXPECT_EQ(gdi::LiveObjects().dcs, 0);
}

}  // namespace
}  // namespace usertest
