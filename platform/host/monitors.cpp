#include "platform/host/monitors.h"

#include <algorithm>

namespace host {

ScreenMap MapFor(const std::vector<Monitor>& display, int scale) {
  ScreenMap map;
  map.scale = std::clamp(scale, 1, kMaxScale);
  if (!display.empty()) {
    map.originX = display.front().x;
    map.originY = display.front().y;
  }
  return map;
}

std::vector<Monitor> OnOurScreen(const std::vector<Monitor>& display, const ScreenMap& map) {
  std::vector<Monitor> out;
  for (const Monitor& m : display) {
    // A monitor's right and bottom edges are rounded the same way as its corner, so that
    // monitors side by side stay side by side.
    const int left = map.FromHostX(m.x), top = map.FromHostY(m.y);
    const int right = map.FromHostX(m.x + m.width), bottom = map.FromHostY(m.y + m.height);
    if (right > left && bottom > top) out.push_back({left, top, right - left, bottom - top});
  }
  if (out.empty()) out.push_back({0, 0, 640, 480});
  return out;
}

}  // namespace host
