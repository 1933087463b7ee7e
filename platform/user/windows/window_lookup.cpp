// Finding windows: by point, by title, by host window; and their place on the surface.
#include <cstring>
#include <strings.h>

#include "platform/user/user.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/wm.h"

namespace user {

bool PointInRect(const win::RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

win::HWND DeepestWindowAt(win::HWND top, win::POINT screen, bool enabledOnly) {
  Window* w = Find(top);
  if (!w) return 0;
  for (;;) {
    win::POINT o = WindowScreenOrigin(*w);
    win::RECT c = ClientRectInWindow(*w);
    int cx = screen.x - o.x - c.left, cy = screen.y - o.y - c.top;
    if (!PointInRect(win::RECT{0, 0, static_cast<int16_t>(c.right - c.left),
                               static_cast<int16_t>(c.bottom - c.top)},
                     cx, cy))
      return w->hwnd;
    Window* next = nullptr;
    for (win::HWND k : w->children) {
      Window* child = Find(k);
      if (!child || !child->visible) continue;
      if (enabledOnly && (child->style & win::WS_DISABLED)) continue;
      if (PointInRect(child->rect, cx, cy)) {
        next = child;
        break;
      }
    }
    if (!next) return w->hwnd;
    w = next;
  }
}

win::HWND TopLevel(win::HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && w->IsChild()) w = Find(w->parent);
  return w ? w->hwnd : 0;
}

host::WindowId HostWindow(win::HWND hwnd) {
  Window* w = Find(TopLevel(hwnd));
  return w ? w->hostId : 0;
}

win::HWND WindowFromHost(host::WindowId id) {
  if (!id) return 0;
  for (win::HWND h : TopLevelOrder()) {
    Window* w = Find(h);
    if (w && w->hostId == id) return h;
  }
  return 0;
}

gdi::Surface* TopLevelSurface(win::HWND hwnd) {
  Window* w = Find(TopLevel(hwnd));
  return w ? w->surface.get() : nullptr;
}

win::POINT WindowOriginOnSurface(win::HWND hwnd) {
  Window* w = Find(hwnd);
  Window* t = Find(TopLevel(hwnd));
  if (!w || !t) return win::POINT{};
  win::POINT a = WindowScreenOrigin(*w), b = WindowScreenOrigin(*t);
  return win::POINT{static_cast<int16_t>(a.x - b.x), static_cast<int16_t>(a.y - b.y)};
}

win::POINT ClientOriginOnSurface(win::HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return win::POINT{};
  win::POINT o = WindowOriginOnSurface(hwnd);
  win::RECT c = ClientRectInWindow(*w);
  return win::POINT{static_cast<int16_t>(o.x + c.left), static_cast<int16_t>(o.y + c.top)};
}

std::vector<win::HWND> TopLevelWindows() { return TopLevelOrder(); }

ScrollBarState* VScrollState(win::HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? &w->vscroll : nullptr;
}

win::HWND FindLocalWindow(const char* className, const char* title) {
  for (win::HWND h : TopLevelOrder()) {
    Window* w = Find(h);
    if (!w || w->destroying) continue;
    if (className && FindClass(className) != w->cls) continue;
    if (title && w->text != title) continue;
    return h;
  }
  return 0;
}

}  // namespace user

namespace win {

HWND FindWindow(const char* className, const char* windowName) {
  if (className && !user::FindClass(className)) {
    // A class this copy never registered may still be another copy's.
    return user::FindRemoteWindow(className, windowName);
  }
  if (HWND h = user::FindLocalWindow(className, windowName)) return h;
  return user::FindRemoteWindow(className, windowName);
}

HWND WindowFromPoint(POINT screenPt) {
  for (HWND h : user::TopLevelOrder()) {
    user::Window* w = user::Find(h);
    if (!w || !w->visible || w->minimized) continue;
    if (user::PointInRect(w->rect, screenPt.x, screenPt.y))
      return user::DeepestWindowAt(h, screenPt, true);
  }
  return 0;
}

}  // namespace win
