// A 32-bit picture that a device context draws on: a window's screen pixels, a memory
// bitmap or the pixels of a resource. Pixels are 0x00RRGGBB (X11's 24-bit true colour in 32 bits), row by row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/win_types.h"

namespace gdi {

constexpr uint32_t ToPixel(win::COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr win::COLORREF ToColorRef(uint32_t p) {
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width * height
  // Where drawing changed pixels since the host last presented them.
  Region dirty;
  // A monochrome bitmap: every pixel is 0x000000 or 0xFFFFFF.
  bool monochrome = false;

  Surface() = default;
  Surface(int w, int h, uint32_t fill = 0x000000)
      : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Resizing keeps the pixels that still fit and clears the rest.
  void Resize(int w, int h, uint32_t fill = 0x000000);
};

}  // namespace gdi
