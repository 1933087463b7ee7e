#include "platform/user/monitor_placement.h"

#include <algorithm>
#include <cstdint>

namespace user {

namespace {

// How far a rectangle lies outside a monitor on one axis: 0 when they overlap.
int64_t Gap(int from, int to, int monitorFrom, int monitorTo) {
  if (to <= monitorFrom) return monitorFrom - to + 1;
  if (from >= monitorTo) return from - monitorTo + 1;
  return 0;
}

// Where a span of this length goes to lie inside the monitor's, moved the least.
int Fit(int from, int length, int monitorFrom, int monitorLength) {
  if (length >= monitorLength) return monitorFrom;
  return std::clamp(from, monitorFrom, monitorFrom + monitorLength - length);
}

}  // namespace

win::POINT KeepOnMonitors(const win::RECT& window, int captionHeight,
                          const std::vector<host::Monitor>& monitors) {
  const win::POINT stay{window.left, window.top};
  const int width = window.right - window.left, height = window.bottom - window.top;
  const int top = window.top, bottom = window.top + std::max(1, std::min(captionHeight, height));
  const int left = window.left, right = window.left + std::max(1, width);
  const host::Monitor* nearest = nullptr;
  int64_t best = 0;
  for (const host::Monitor& m : monitors) {
    if (m.width <= 0 || m.height <= 0) continue;
    const int64_t dx = Gap(left, right, m.x, m.x + m.width);
    const int64_t dy = Gap(top, bottom, m.y, m.y + m.height);
    if (dx == 0 && dy == 0) return stay;
    const int64_t distance = dx * dx + dy * dy;
    if (!nearest || distance < best) {
      nearest = &m;
      best = distance;
    }
  }
  if (!nearest) return stay;
  return win::POINT{static_cast<int16_t>(Fit(left, width, nearest->x, nearest->width)),
                    static_cast<int16_t>(Fit(top, height, nearest->y, nearest->height))};
}

}  // namespace user
