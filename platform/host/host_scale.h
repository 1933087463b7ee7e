// Integer scaling for dense screens: the personality draws and thinks in 96-dpi pixels,
// the display shows each as an N x N block. The scale comes from the command line, else
// from what the desktop says of itself (GDK_SCALE, the X resource Xft.dpi).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/host/host.h"
#include "platform/host/pixel_rect.h"

namespace host {

constexpr int kMaxScale = 8;

// The value of --scale: a whole number from 1 to kMaxScale, else 0.
int ParseScale(const char* text);

// The scale a desktop asks for: GDK_SCALE when it is a whole number of at least 1, else
// Xft.dpi / 96 rounded to the nearest whole number, else 1; never below 1 or above
// kMaxScale. Either may be null (not set).
int DesktopScale(const char* gdkScale, const char* xftDpi);

// Between our screen coordinates and the display's: our (0, 0) is the primary monitor's
// top-left corner, as on Windows, and one of our pixels is scale display pixels wide.
struct ScreenMap {
  int scale = 1;
  int originX = 0, originY = 0;  // the primary monitor's corner, in display pixels

  int ToHostX(int x) const { return originX + x * scale; }
  int ToHostY(int y) const { return originY + y * scale; }
  int FromHostX(int hx) const { return FloorDiv(hx - originX); }
  int FromHostY(int hy) const { return FloorDiv(hy - originY); }
  // Window-relative points and lengths have no origin.
  int ToHost(int n) const { return n * scale; }
  int FromHost(int hn) const { return FloorDiv(hn); }

 private:
  int FloorDiv(int n) const { return n >= 0 ? n / scale : -((-n + scale - 1) / scale); }
};

// Rectangle r of src (inside it), each pixel as a scale x scale block, row by row into
// *out: r.w * scale pixels a row, r.h * scale rows.
void ScaleRect(const gdi::Surface& src, const PixelRect& r, int scale,
               std::vector<uint32_t>* out);

// The whole surface scaled the same way.
gdi::Surface Scaled(const gdi::Surface& src, int scale);
// A cursor or icon picture scaled the same way, its hot spot with it.
Image ScaledImage(const Image& image, int scale);

}  // namespace host
