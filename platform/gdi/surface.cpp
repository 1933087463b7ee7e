/*
 * Resizes a picture by copying the surviving top-left block, row by row, into a fresh buffer and
 * marking the whole picture dirty.
 */
#include "platform/gdi/surface.h"

#include <algorithm>

namespace gdi {

void Surface::Resize(int w, int h, uint32_t fill) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width && h == height) return;
  std::vector<uint32_t> next(static_cast<size_t>(w) * h, fill);
  const int keepW = std::min(w, width);
  const int keepH = std::min(h, height);
  for (int y = 0; y < keepH; ++y)
    std::copy_n(pixels.begin() + static_cast<size_t>(y) * width, keepW,
                next.begin() + static_cast<size_t>(y) * w);
  pixels.swap(next);
  width = w;
  height = h;
  // Old dirty rectangles may lie outside the new size, so they are dropped first.
  dirty.Clear();
  dirty.Add(win::RECT{0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)});
}

}  // namespace gdi
