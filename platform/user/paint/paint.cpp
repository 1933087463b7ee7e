// WM_PAINT and the DCs on windows: BeginPaint/EndPaint, GetDC/ReleaseDC, window DCs.
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_services.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

// DCs handed out on windows, so that a window's end frees the ones never released. A few
// at a time, in a list that keeps its room: a paint adds and removes one every second.
std::vector<std::pair<win::HDC, win::HWND>>& WindowDCs() {
  static std::vector<std::pair<win::HDC, win::HWND>> dcs;
  return dcs;
}

bool IsWindowDC(win::HDC hdc) {
  for (const auto& [dc, hwnd] : WindowDCs())
    if (dc == hdc) return true;
  return false;
}

// forPaint: BeginPaint's DC, whose whole clip (the update region) is marked changed at
// once, as the erase and the paint cover it, rather than by each drawing call.
win::HDC NewDC(Window& w, win::POINT origin, const gdi::Region& clip, bool forPaint = false) {
  Window* top = Find(TopLevel(w.hwnd));
  if (!top || !top->surface) return 0;
  win::HDC hdc = forPaint ? gdi::CreatePaintDC(top->surface.get(), origin, clip)
                          : gdi::CreateSurfaceDC(top->surface.get(), origin, clip);
  if (hdc) WindowDCs().emplace_back(hdc, w.hwnd);
  return hdc;
}

void FreeDC(win::HDC hdc) {
  auto& dcs = WindowDCs();
  for (auto it = dcs.begin(); it != dcs.end(); ++it) {
    if (it->first != hdc) continue;
    dcs.erase(it);
    gdi::DestroySurfaceDC(hdc);
    return;
  }
}

// Parents before children: the first window of the tree that needs painting. Painting a
// frame sends a message, which may change the tree: the window is looked up again after,
// and the children are walked by position in the live list rather than over a copy.
// A child is looked at only when it is shown itself: its parents are, or the walk would
// not have come down to it.
Window* FirstToPaintBelow(Window& start, win::HWND only) {
  const win::HWND self = start.hwnd;
  if (start.ncPaint && (!only || only == self)) PaintFrameIfNeeded(start);
  Window* w = Find(self);
  if (!w) return nullptr;
  if (!w->update.Empty() && (!only || only == self)) return w;
  for (size_t i = 0; (w = Find(self)) != nullptr && i < w->children.size(); ++i) {
    Window* c = Find(w->children[i]);
    if (!c || !c->visible || c->minimized) continue;
    if (Window* found = FirstToPaintBelow(*c, only)) return found;
  }
  return nullptr;
}

Window* FirstToPaint(Window& start, win::HWND only) {
  if (!ReallyVisible(start)) return nullptr;
  return FirstToPaintBelow(start, only);
}

// Kept between paints, so that a paint allocates nothing: the update region taken from
// the window, cut down to its visible part.
gdi::Region& PaintUpdate() {
  static gdi::Region region;
  return region;
}

}  // namespace

namespace {
bool paintWork = true;
}  // namespace

void NotePaintWork() { paintWork = true; }

void PaintFrameIfNeeded(Window& w) {
  if (!w.ncPaint) return;
  w.ncPaint = false;
  if (!ReallyVisible(w)) return;
  win::SendMessage(w.hwnd, win::WM_NCPAINT, 1, 0);
}

bool NextPaintMessage(win::MSG* out, win::HWND hwnd) {
  if (!paintWork) return false;
  // Cleared before the walk, so that what the walk itself invalidates (a frame painted on
  // the way) is looked for again; a walk for one window's messages leaves the others' be.
  if (!hwnd) paintWork = false;
  const std::vector<win::HWND>& order = TopLevelOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    Window* top = Find(order[i]);
    if (!top) continue;
    if (Window* w = FirstToPaint(*top, hwnd)) {
      paintWork = true;
      *out = MakeMessage(w->hwnd, win::WM_PAINT, 0, 0);
      return true;
    }
  }
  return false;
}

void ReleaseWindowDCs(win::HWND hwnd) {
  auto& dcs = WindowDCs();
  for (auto it = dcs.begin(); it != dcs.end();) {
    if (it->second == hwnd) {
      const win::HDC hdc = it->first;
      it = dcs.erase(it);
      gdi::DestroySurfaceDC(hdc);
    } else {
      ++it;
    }
  }
}

win::HDC GetWindowDC(win::HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  return NewDC(*w, WindowOriginOnSurface(hwnd), VisibleWindowRegion(*w));
}

void ReleaseWindowDC(win::HWND, win::HDC hdc) { FreeDC(hdc); }

}  // namespace user

namespace win {

using user::Find;
using user::Window;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = Find(hwnd);
  if (!w || !ps) return 0;
  user::PaintFrameIfNeeded(*w);
  if ((w = Find(hwnd)) == nullptr) return 0;
  // Validate first: whatever is invalidated while painting waits for the next WM_PAINT.
  // The region is swapped out rather than copied, and so is the kept one's room back in.
  gdi::Region& update = user::PaintUpdate();
  update.Clear();
  std::swap(update, w->update);
  ++w->paintsBegun;
  const bool erase = w->erase;
  w->erase = false;

  POINT origin = user::ClientOriginOnSurface(hwnd);
  ps->rcPaint = update.Empty() ? RECT{} : update.Bounds();
  gdi::Region& clip = update;
  clip.Offset(origin.x, origin.y);
  user::ClipToVisibleClient(*w, clip);
  HDC hdc = user::NewDC(*w, origin, clip, true);
  ps->hdc = hdc;
  ps->fErase = TRUE;
  if (erase && hdc) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc, 0) ? FALSE : TRUE;
  return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (ps) user::FreeDC(ps->hdc);
}

BOOL GetUpdateRect(HWND hwnd, RECT* out, BOOL erase) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const bool any = !w->update.Empty();
  if (out) *out = any ? w->update.Bounds() : RECT{};
  if (any && erase && w->erase) {
    POINT origin = user::ClientOriginOnSurface(hwnd);
    gdi::Region clip = w->update;
    clip.Offset(origin.x, origin.y);
    clip.Intersect(user::VisibleClientRegion(*w));
    w->erase = false;
    if (HDC hdc = user::NewDC(*w, origin, clip)) {
      SendMessage(hwnd, WM_ERASEBKGND, hdc, 0);
      user::FreeDC(hdc);
    }
  }
  return any ? TRUE : FALSE;
}

void UpdateWindow(HWND hwnd) {
  // The window, then its descendants, each with its own WM_PAINT, at once.
  for (int guard = 0; guard < 10000; ++guard) {
    Window* w = Find(hwnd);
    Window* next = w ? user::FirstToPaint(*w, 0) : nullptr;
    if (!next) return;
    MSG m = user::MakeMessage(next->hwnd, WM_PAINT, 0, 0);
    DispatchMessage(&m);
  }
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  Window* w = Find(hwnd);
  if (!w) return;
  // Children move with the contents when the whole client area scrolls.
  if (!scroll) {
    for (HWND k : w->children) {
      if (Window* c = Find(k)) {
        c->rect.left = static_cast<int16_t>(c->rect.left + dx);
        c->rect.right = static_cast<int16_t>(c->rect.right + dx);
        c->rect.top = static_cast<int16_t>(c->rect.top + dy);
        c->rect.bottom = static_cast<int16_t>(c->rect.bottom + dy);
      }
    }
  }
  // We keep no copy to shift: the scrolled area is painted anew.
  RECT area;
  GetClientRect(hwnd, &area);
  if (scroll) area = *scroll;
  if (clip) IntersectRect(&area, &area, clip);
  user::InvalidateTree(*w, gdi::Region(area), true);
}

HDC GetDC(HWND hwnd) {
  if (!hwnd) return gdi::CreateScreenDC();
  Window* w = Find(hwnd);
  if (!w) return 0;
  return user::NewDC(*w, user::ClientOriginOnSurface(hwnd), user::VisibleClientRegion(*w));
}

int ReleaseDC(HWND hwnd, HDC hdc) {
  if (user::IsWindowDC(hdc)) {
    user::FreeDC(hdc);
    return 1;
  }
  if (!hwnd) {
    gdi::DestroySurfaceDC(hdc);  // the screen DC
    return 1;
  }
  return 0;
}

}  // namespace win
