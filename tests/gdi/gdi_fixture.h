// A window surface with a DC on it, for pixel tests; saves the picture on failure.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_services.h"
#include "tests/fixtures/test_bitmaps.h"
#include "tests/fixtures/test_pictures.h"

namespace gdi_test {

// A client area of w x h pixels at `origin` on a surface, filled with `fill`.
class Window {
 public:
  Window(int w, int h, uint32_t fill = 0xFFFFFF, win::POINT origin = {}, int surfaceW = 0,
         int surfaceH = 0)
      : surface(surfaceW ? surfaceW : w + origin.x, surfaceH ? surfaceH : h + origin.y, fill),
        origin_(origin) {
    gdi::Region clip(win::RECT{origin.x, origin.y, static_cast<int16_t>(origin.x + w),
                               static_cast<int16_t>(origin.y + h)});
    hdc = gdi::CreateSurfaceDC(&surface, origin, clip);
  }
  Window(const Window&) = delete;
  ~Window() {
    if (::testing::Test::HasFailure()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "gdi";
      for (char& c : name)
        if (c == '/') c = '_';
      test::SavePicture(surface, name);
    }
    gdi::DestroySurfaceDC(hdc);
  }

  // The pixel at client coordinates, as 0x00RRGGBB.
  uint32_t At(int x, int y) const { return surface.At(x + origin_.x, y + origin_.y); }

  gdi::Surface surface;
  win::HDC hdc = 0;

 private:
  win::POINT origin_;
};

// Selects an object for the scope and deletes it afterwards.
class Selected {
 public:
  Selected(win::HDC hdc, win::HGDIOBJ object) : hdc_(hdc), object_(object) {
    previous_ = win::SelectObject(hdc, object);
  }
  ~Selected() {
    win::SelectObject(hdc_, previous_);
    win::DeleteObject(object_);
  }

 private:
  win::HDC hdc_;
  win::HGDIOBJ object_;
  win::HGDIOBJ previous_;
};

// Where the DC's pen stands: MoveTo gives the previous position, which is put back.
inline win::POINT PenPosition(win::HDC hdc) {
  const win::DWORD at = win::MoveTo(hdc, 0, 0);
  const win::POINT p{static_cast<int16_t>(win::LOWORD(at)),
                     static_cast<int16_t>(win::HIWORD(at))};
  win::MoveTo(hdc, p.x, p.y);
  return p;
}

}  // namespace gdi_test
