// The dashboard's client area as a bare surface with a DC, for drawing the gauge and the
// clock without a window; the small font made as the dashboard makes it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdi_services.h"
#include "tests/fixtures/test_pictures.h"
#include "platform/win.h"

namespace monitor_test {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kNavy = 0x000080;  // pixels are 0x00RRGGBB
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kLightYellow = 0xFFFF80;

class ClientArea {
 public:
  ClientArea() : surface(320, 100, kWhite) {
    dc = gdi::CreateSurfaceDC(&surface, win::POINT{0, 0}, gdi::Region(win::RECT{0, 0, 320, 100}));
    smallFont = win::CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  }
  ~ClientArea() {
    win::DeleteObject(smallFont);
    gdi::DestroySurfaceDC(dc);
  }
  ClientArea(const ClientArea&) = delete;
  ClientArea& operator=(const ClientArea&) = delete;

  uint32_t At(int x, int y) const { return surface.At(x, y); }
  // Bounds of the pixels of one colour inside box; empty (right <= left) when none.
  win::RECT Extent(uint32_t colour, win::RECT box) const {
    win::RECT r{box.right, box.bottom, box.left, box.top};
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        if (At(x, y) == colour) {
          r.left = std::min<int16_t>(r.left, x);
          r.top = std::min<int16_t>(r.top, y);
          r.right = std::max<int16_t>(r.right, x + 1);
          r.bottom = std::max<int16_t>(r.bottom, y + 1);
        }
    return r;
  }
  gdi::Surface surface;
  win::HDC dc = 0;
  win::HFONT smallFont = 0;
};

}  // namespace monitor_test
