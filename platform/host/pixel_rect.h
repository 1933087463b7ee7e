// A rectangle of pixels on a surface or a window: left, top, width, height.
#pragma once

namespace host {

struct PixelRect {
  int x, y, w, h;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace host
