/*
 * Finds top-left corners that keep windows reachable on the monitors and moves top-level windows
 * there. MonitorOf picks a monitor, FitOnMonitor clamps the corner onto it, and KeepOnMonitors
 * uses the two only when part of the caption is off the monitors; PlaceOnFirstShow and
 * FollowMonitorChange then apply the answer with SetWindowPos. Sums are done in 64 bits and cut to
 * 16-bit window coordinates at the end. No monitor list is kept between calls, and MonitorOf
 * returns a pointer into the caller's list, so that list must outlive the pointer.
 */
#include "platform/user/windows/monitor_placement.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi/gdi_services.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

// Rectangles in plain ints, right and bottom outside, so that sums never wrap.
struct Box {
  int64_t left, top, right, bottom;
  bool Empty() const { return right <= left || bottom <= top; }
};

Box BoxOf(const host::Monitor& m) { return {m.x, m.y, int64_t{m.x} + m.width, int64_t{m.y} + m.height}; }
Box BoxOf(const win::RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

bool Usable(const host::Monitor& m) { return m.width > 0 && m.height > 0; }

// The shared area in pixels; boxes that merely touch, such as 0 to 100 and 100 to 200, share 0.
int64_t Overlap(const Box& a, const Box& b) {
  const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// How far a span lies outside another on one axis: 0 when they overlap.
int64_t Gap(int64_t from, int64_t to, int64_t monitorFrom, int64_t monitorTo) {
  // The far edge is exclusive, so touching counts as 1 and stays apart from an overlap's 0: a span
  // ending at 10 beside a monitor that starts at 10 gives 1.
  if (to <= monitorFrom) return monitorFrom - to + 1;
  if (from >= monitorTo) return from - monitorTo + 1;
  return 0;
}

// Where a span of this length goes to lie inside the monitor's, moved the least.
int64_t Fit(int64_t from, int64_t length, int64_t monitorFrom, int64_t monitorLength) {
  // This also keeps the clamp below valid, whose upper bound would otherwise fall under the lower.
  // From 1800 with length 300 on a monitor of 0 to 1920, the clamp gives 1620.
  if (length >= monitorLength) return monitorFrom;
  return std::clamp(from, monitorFrom, monitorFrom + monitorLength - length);
}

// The parts of r that cut does not cover, added to out.
void Subtract(const Box& r, const Box& cut, std::vector<Box>* out) {
  // Without this exit the strips below could reach outside r, since they rely on cut meeting it.
  if (Overlap(r, cut) == 0) {
    out->push_back(r);
    return;
  }
  if (r.top < cut.top) out->push_back({r.left, r.top, r.right, cut.top});
  if (cut.bottom < r.bottom) out->push_back({r.left, cut.bottom, r.right, r.bottom});
  // The side pieces take only the rows shared with cut, so no pixel lands in two pieces.
  const int64_t top = std::max(r.top, cut.top), bottom = std::min(r.bottom, cut.bottom);
  if (r.left < cut.left) out->push_back({r.left, top, cut.left, bottom});
  if (cut.right < r.right) out->push_back({cut.right, top, r.right, bottom});
}

// Whether the monitors together show every pixel of r: a caption across the seam of two
// monitors side by side is whole.
bool Covered(const Box& r, const std::vector<host::Monitor>& monitors) {
  // Holds what is not yet shown. For a caption from 1800 to 2100, a monitor of 0 to 1920 leaves
  // 1920 to 2100, and one of 1920 to 3840 then leaves nothing.
  std::vector<Box> left{r};
  for (const host::Monitor& m : monitors) {
    if (!Usable(m)) continue;
    std::vector<Box> next;
    for (const Box& b : left) Subtract(b, BoxOf(m), &next);
    left.swap(next);
    if (left.empty()) return true;
  }
  return left.empty();
}

// Saturates where a plain cast would wrap: 40000 becomes 32767.
int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

std::vector<host::Monitor> CurrentMonitors() { return host::Current().Monitors(); }

host::Monitor Primary(const std::vector<host::Monitor>& monitors) {
  if (!monitors.empty()) return monitors.front();
  return {0, 0, win::GetSystemMetrics(win::SM_CXSCREEN), win::GetSystemMetrics(win::SM_CYSCREEN)};
}

}  // namespace

const host::Monitor* MonitorOf(const win::RECT& r, const std::vector<host::Monitor>& monitors) {
  const Box box = BoxOf(r);
  // An empty rectangle is looked for as its corner.
  const Box probe = box.Empty() ? Box{box.left, box.top, box.left + 1, box.top + 1} : box;
  const host::Monitor* best = nullptr;
  int64_t bestShare = 0;
  for (const host::Monitor& m : monitors) {
    if (!Usable(m)) continue;
    const int64_t share = Overlap(probe, BoxOf(m));
    // On equal shares the earlier monitor wins.
    if (share > bestShare) {
      best = &m;
      bestShare = share;
    }
  }
  if (best) return best;
  int64_t bestDistance = 0;
  for (const host::Monitor& m : monitors) {
    if (!Usable(m)) continue;
    const int64_t dx = Gap(probe.left, probe.right, m.x, int64_t{m.x} + m.width);
    const int64_t dy = Gap(probe.top, probe.bottom, m.y, int64_t{m.y} + m.height);
    const int64_t distance = dx * dx + dy * dy;
    if (!best || distance < bestDistance) {
      best = &m;
      bestDistance = distance;
    }
  }
  return best;
}

win::POINT FitOnMonitor(const win::RECT& window, const host::Monitor& monitor) {
  const int64_t width = std::max(0, window.right - window.left);
  const int64_t height = std::max(0, window.bottom - window.top);
  return win::POINT{Clamp16(Fit(window.left, width, monitor.x, monitor.width)),
                    Clamp16(Fit(window.top, height, monitor.y, monitor.height))};
}

win::POINT KeepOnMonitors(const win::RECT& window, int captionHeight,
                          const std::vector<host::Monitor>& monitors) {
  const win::POINT stay{window.left, window.top};
  // At least 1 pixel each way: an empty box overlaps nothing, so Covered would report it as off
  // the monitors wherever it lay.
  const int64_t width = std::max(1, window.right - window.left);
  const int64_t height = std::max(1, window.bottom - window.top);
  const int64_t band = std::max<int64_t>(1, std::min<int64_t>(captionHeight, height));
  const Box caption{window.left, window.top, window.left + width, window.top + band};
  if (Covered(caption, monitors)) return stay;
  const host::Monitor* home = MonitorOf(window, monitors);
  if (!home) return stay;
  return FitOnMonitor(window, *home);
}

win::RECT MonitorRect(const host::Monitor& m) {
  return win::RECT{Clamp16(m.x), Clamp16(m.y), Clamp16(int64_t{m.x} + m.width),
                   Clamp16(int64_t{m.y} + m.height)};
}

win::RECT MonitorRectOfWindow(win::HWND hwnd) {
  const std::vector<host::Monitor> monitors = CurrentMonitors();
  if (Find(hwnd)) {
    win::RECT r;
    win::GetWindowRect(hwnd, &r);
    if (const host::Monitor* m = MonitorOf(r, monitors)) return MonitorRect(*m);
  }
  // Reached for an unknown window, and also when no monitor in the list has a usable size.
  return MonitorRect(Primary(monitors));
}

win::RECT MonitorRectAt(win::POINT pt, win::HWND orWindow) {
  const std::vector<host::Monitor> monitors = CurrentMonitors();
  for (const host::Monitor& m : monitors) {
    if (Usable(m) && pt.x >= m.x && pt.x < int64_t{m.x} + m.width && pt.y >= m.y &&
        pt.y < int64_t{m.y} + m.height)
      return MonitorRect(m);
  }
  return MonitorRectOfWindow(orWindow);
}

win::POINT KeepInside(int x, int y, int width, int height, const win::RECT& area) {
  const host::Monitor m{area.left, area.top, area.right - area.left, area.bottom - area.top};
  return FitOnMonitor(win::RECT{Clamp16(x), Clamp16(y), Clamp16(int64_t{x} + std::max(width, 0)),
                                Clamp16(int64_t{y} + std::max(height, 0))},
                      m);
}

void PlaceOnFirstShow(win::HWND hwnd, bool rescued) {
  Window* w = Find(hwnd);
  if (!w || w->IsChild() || (w->exStyle & WS_EX_HOST_POPUPMENU)) return;
  const std::vector<host::Monitor> monitors = CurrentMonitors();
  win::POINT placed =
      KeepOnMonitors(w->rect, win::GetSystemMetrics(win::SM_CYCAPTION), monitors);
  // A rescued window is fitted even where its caption is already visible, so that the rest of it
  // comes into view too.
  if (rescued) {
    if (const host::Monitor* home = MonitorOf(w->rect, monitors))
      placed = FitOnMonitor(w->rect, *home);
  }
  if (placed.x == w->rect.left && placed.y == w->rect.top) return;
  win::SetWindowPos(hwnd, 0, placed.x, placed.y, 0, 0,
                    win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

void FollowMonitorChange(int shiftX, int shiftY) {
  host::Host& h = host::Current();
  gdi::SetScreenSize(h.ScreenWidth(), h.ScreenHeight());
  const std::vector<host::Monitor> monitors = h.Monitors();
  // Walks a copy, since the moves below can run window procedures that change the order or free
  // windows; each handle is looked up in its turn for the same reason.
  for (win::HWND hwnd : std::vector<win::HWND>(TopLevelOrder())) {
    Window* w = Find(hwnd);
    if (!w) continue;
    // Where it is on the display did not change; its coordinates did.
    if (shiftX || shiftY)
      MoveTopLevelFromHost(*w, Clamp16(int64_t{w->rect.left} + shiftX),
                           Clamp16(int64_t{w->rect.top} + shiftY));
    // The shift may have freed the window, so the old pointer is not used again. Popup menus are
    // shifted with the display but not refitted.
    if ((w = Find(hwnd)) == nullptr || (w->exStyle & WS_EX_HOST_POPUPMENU)) continue;
    const win::POINT placed =
        KeepOnMonitors(w->rect, win::GetSystemMetrics(win::SM_CYCAPTION), monitors);
    if (placed.x != w->rect.left || placed.y != w->rect.top)
      win::SetWindowPos(hwnd, 0, placed.x, placed.y, 0, 0,
                        win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  }
}

}  // namespace user
