// Every drawing operation marks what it changed as dirty, so the host uploads it, and
// nothing outside the DC's clip.
#include <gtest/gtest.h>

#include <functional>

#include "gdi_fixture.h"

namespace {

// Runs each entry of a table of drawing calls on a grey surface whose DC is clipped, then compares
// the pixels with a copy taken beforehand. Each changed pixel must lie in the surface's dirty
// region and in the clip, and the dirty region itself must not reach past the clip. The lambdas
// get the target DC and a memory DC that holds a source bitmap, which just the blit cases use.
struct Operation {
  const char* name;
  std::function<void(win::HDC hdc, win::HDC mem)> draw;
};

class DirtyMarking : public ::testing::TestWithParam<Operation> {};

TEST_P(DirtyMarking, CoversEveryChangedPixelAndStaysInTheClip) {
  // A client area of 40 x 30 at (5, 5) on a 60 x 50 surface, clipped to its left part.
  gdi::Surface surface(60, 50, 0x808080);
  // In surface coordinates, so it compares directly with x and y below; client x 0 to 29 is
  // drawable, client x 30 to 39 is cut.
  const win::RECT clipRect{5, 5, 35, 35};
  win::HDC hdc = gdi::CreateSurfaceDC(&surface, win::POINT{5, 5}, gdi::Region(clipRect));
  win::HDC mem = win::CreateCompatibleDC(hdc);
  win::HBITMAP bitmap = win::CreateCompatibleBitmap(hdc, 16, 16);
  for (auto& p : gdi::BitmapSurface(bitmap)->pixels) p = 0x123456;
  win::HGDIOBJ old = win::SelectObject(mem, bitmap);
  const std::vector<uint32_t> before = surface.pixels;
  GetParam().draw(hdc, mem);
  int changed = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x) {
      if (surface.At(x, y) == before[static_cast<size_t>(y) * 60 + x]) continue;
      ++changed;
      ASSERT_TRUE(surface.dirty.Contains(x, y)) << x << "," << y;
      ASSERT_TRUE(x >= clipRect.left && x < clipRect.right && y >= clipRect.top &&
                  y < clipRect.bottom)
          << x << "," << y;
    }
  // Without this an operation that drew nothing would pass, as the loop would have checked no
  // pixel.
  EXPECT_GT(changed, 0);
  // The dirty region may cover unchanged pixels, but what is left after taking the clip away must
  // be empty.
  gdi::Region outside = surface.dirty;
  outside.Subtract(clipRect);
  EXPECT_TRUE(outside.Empty());
  win::SelectObject(mem, old);
  win::DeleteObject(bitmap);
  win::DeleteDC(mem);
  gdi::DestroySurfaceDC(hdc);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, DirtyMarking,
    ::testing::Values(
        Operation{"line",
                  [](win::HDC h, win::HDC) {
                    // Both ends fall outside the clip: the line runs from surface (2, 7) to (55,
                    // 32).
                    win::MoveTo(h, -3, 2);
                    win::LineTo(h, 50, 27);
                  }},
        Operation{"rectangle", [](win::HDC h, win::HDC) { win::Rectangle(h, 3, 3, 60, 12); }},
        Operation{"pie", [](win::HDC h, win::HDC) { win::Pie(h, 0, 0, 40, 40, 40, 20, 0, 20); }},
        Operation{"text",
                  [](win::HDC h, win::HDC) { win::TextOut(h, -2, 4, "Free Mem: 1 Kb", 14); }},
        Operation{"bitblt",
                  [](win::HDC h, win::HDC m) { win::BitBlt(h, 20, 10, 16, 16, m, 0, 0, win::SRCCOPY); }},
        Operation{"stretchblt",
                  [](win::HDC h, win::HDC m) {
                    win::StretchBlt(h, 20, 10, 32, 8, m, 0, 0, 16, 16, win::SRCCOPY);
                  }},
        Operation{"invert",
                  [](win::HDC h, win::HDC) {
                    win::RECT r{10, 10, 50, 20};
                    win::InvertRect(h, &r);
                  }},
        Operation{"patblt", [](win::HDC h, win::HDC) { win::PatBlt(h, 25, 0, 20, 5, win::BLACKNESS); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
