// Positions and sizes: MoveWindow, SetWindowPos and the coordinate conversions.
#include <algorithm>

#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

// Sets the outer rectangle and tells the window, as SetWindowPos does.
void Reposition(Window& w, const win::RECT& r, bool repaint, bool sendMessages) {
  const win::HWND hwnd = w.hwnd;
  const win::RECT old = w.rect;
  if (old == r) return;
  const bool sized = (old.right - old.left) != (r.right - r.left) ||
                     (old.bottom - old.top) != (r.bottom - r.top);
  w.rect = r;
  if (!w.IsChild()) {
    host::Current().MoveWindow(w.hostId, r.left, r.top, w.Width(), w.Height());
    if (sized) {
      w.surface->Resize(std::max(w.Width(), 1), std::max(w.Height(), 1),
                        gdi::ToPixel(win::GetSysColor(win::COLOR_WINDOW)));
    }
    if (sized || repaint) InvalidateWhole(w);
  } else if (w.visible) {
    // We keep no copy of a child's pixels: wherever it lands it is painted anew, and the
    // parent repaints what it no longer covers.
    if (Window* p = Find(w.parent)) {
      gdi::Region uncovered(old);
      uncovered.Subtract(r);
      for (const win::RECT& u : uncovered.Rects()) ExposeInParent(*p, u);
      ExposeInParent(*p, r);  // siblings below the new place lose those pixels
    }
    InvalidateWhole(w);
  }
  if (!sendMessages) return;
  win::WINDOWPOS pos;
  pos.hwnd = hwnd;
  pos.x = r.left;
  pos.y = r.top;
  pos.cx = static_cast<int16_t>(r.right - r.left);
  pos.cy = static_cast<int16_t>(r.bottom - r.top);
  pos.flags = static_cast<win::UINT>((old.left == r.left && old.top == r.top ? win::SWP_NOMOVE : 0) |
                                     (sized ? 0 : win::SWP_NOSIZE));
  PointerParam token(&pos);
  win::SendMessage(hwnd, win::WM_WINDOWPOSCHANGED, 0, token.token());
}

}  // namespace

win::POINT MoveOrigin(const Window& w) {
  win::RECT c = ClientRectInWindow(w);
  if (w.IsChild())
    return win::POINT{static_cast<int16_t>(w.rect.left + c.left),
                      static_cast<int16_t>(w.rect.top + c.top)};
  win::POINT o = WindowScreenOrigin(w);
  return win::POINT{static_cast<int16_t>(o.x + c.left), static_cast<int16_t>(o.y + c.top)};
}

void MoveTopLevelFromHost(Window& w, int x, int y) {
  win::RECT r{static_cast<int16_t>(x), static_cast<int16_t>(y),
              static_cast<int16_t>(x + w.Width()), static_cast<int16_t>(y + w.Height())};
  if (r == w.rect) return;
  w.rect = r;
  win::WINDOWPOS pos;
  pos.hwnd = w.hwnd;
  pos.x = r.left;
  pos.y = r.top;
  pos.cx = static_cast<int16_t>(w.Width());
  pos.cy = static_cast<int16_t>(w.Height());
  pos.flags = win::SWP_NOSIZE;
  PointerParam token(&pos);
  win::SendMessage(w.hwnd, win::WM_WINDOWPOSCHANGED, 0, token.token());
}

// A window's owned windows enter and leave the topmost band with it, so a box stays
// above the window it belongs to.
void SetTopmostWithOwned(Window& w, bool topmost) {
  if (topmost) {
    w.exStyle |= win::WS_EX_TOPMOST;
  } else {
    w.exStyle &= ~win::WS_EX_TOPMOST;
  }
  host::Current().SetTopmost(w.hostId, topmost);
  const win::HWND hwnd = w.hwnd;
  const std::vector<win::HWND> tops = TopLevelOrder();
  for (win::HWND t : tops) {
    Window* o = Find(t);
    if (o && t != hwnd && o->owner == hwnd) SetTopmostWithOwned(*o, topmost);
  }
}

void SetWindowRectInternal(win::HWND hwnd, const win::RECT& r, bool repaint) {
  if (Window* w = Find(hwnd)) Reposition(*w, r, repaint, true);
}

win::RECT RectAt(int64_t x, int64_t y, int64_t width, int64_t height) {
  width = std::clamp<int64_t>(width, 0, INT16_MAX);
  height = std::clamp<int64_t>(height, 0, INT16_MAX);
  x = std::clamp<int64_t>(x, INT16_MIN, INT16_MAX - width);
  y = std::clamp<int64_t>(y, INT16_MIN, INT16_MAX - height);
  return win::RECT{static_cast<int16_t>(x), static_cast<int16_t>(y),
                   static_cast<int16_t>(x + width), static_cast<int16_t>(y + height)};
}

}  // namespace user

namespace win {

using user::Find;
using user::Window;

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  user::SetWindowRectInternal(hwnd, user::RectAt(x, y, width, height), repaint != 0);
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (!(flags & SWP_NOZORDER)) {
    if (!w->IsChild() && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
      user::SetTopmostWithOwned(*w, insertAfter == HWND_TOPMOST);
    } else if (insertAfter == HWND_TOP) {
      BringWindowToTop(hwnd);
    } else if (insertAfter == HWND_BOTTOM && w->IsChild()) {
      if (Window* p = Find(w->parent)) {
        auto& k = p->children;
        k.erase(std::remove(k.begin(), k.end(), hwnd), k.end());
        k.push_back(hwnd);
        user::InvalidateWhole(*p);
      }
    }
  }
  const RECT& now = w->rect;
  const RECT r = user::RectAt((flags & SWP_NOMOVE) ? now.left : x, (flags & SWP_NOMOVE) ? now.top : y,
                              (flags & SWP_NOSIZE) ? now.right - now.left : cx,
                              (flags & SWP_NOSIZE) ? now.bottom - now.top : cy);
  user::SetWindowRectInternal(hwnd, r, !(flags & SWP_NOREDRAW));
  if (!Find(hwnd)) return TRUE;
  if (flags & SWP_SHOWWINDOW) {
    ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  } else if (flags & SWP_HIDEWINDOW) {
    ShowWindow(hwnd, SW_HIDE);
  }
  return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (w->IsChild()) {
    Window* p = Find(w->parent);
    if (!p) return FALSE;
    auto& k = p->children;
    if (!k.empty() && k.front() == hwnd) return TRUE;
    k.erase(std::remove(k.begin(), k.end(), hwnd), k.end());
    k.insert(k.begin(), hwnd);
    user::InvalidateWhole(*w);
    return TRUE;
  }
  auto& order = user::TopLevelOrder();
  order.erase(std::remove(order.begin(), order.end(), hwnd), order.end());
  order.insert(order.begin(), hwnd);
  if (w->visible) user::ActivateTopLevel(hwnd, WA_ACTIVE, true);
  return TRUE;
}

void GetWindowRect(HWND hwnd, RECT* out) {
  if (!out) return;
  Window* w = Find(hwnd);
  if (!w) {
    *out = hwnd == GetDesktopWindow()
               ? RECT{0, 0, static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN)),
                      static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN))}
               : RECT{};
    return;
  }
  POINT o = user::WindowScreenOrigin(*w);
  *out = RECT{o.x, o.y, static_cast<int16_t>(o.x + w->Width()),
              static_cast<int16_t>(o.y + w->Height())};
}

void GetClientRect(HWND hwnd, RECT* out) {
  if (!out) return;
  Window* w = Find(hwnd);
  if (!w) {
    if (hwnd == GetDesktopWindow()) GetWindowRect(hwnd, out);
    else *out = RECT{};
    return;
  }
  RECT c = user::ClientRectInWindow(*w);
  *out = RECT{0, 0, static_cast<int16_t>(c.right - c.left), static_cast<int16_t>(c.bottom - c.top)};
}

void ClientToScreen(HWND hwnd, POINT* pt) {
  Window* w = Find(hwnd);
  if (!w || !pt) return;
  POINT o = user::WindowScreenOrigin(*w);
  RECT c = user::ClientRectInWindow(*w);
  pt->x = static_cast<int16_t>(pt->x + o.x + c.left);
  pt->y = static_cast<int16_t>(pt->y + o.y + c.top);
}

void ScreenToClient(HWND hwnd, POINT* pt) {
  Window* w = Find(hwnd);
  if (!w || !pt) return;
  POINT o = user::WindowScreenOrigin(*w);
  RECT c = user::ClientRectInWindow(*w);
  pt->x = static_cast<int16_t>(pt->x - o.x - c.left);
  pt->y = static_cast<int16_t>(pt->y - o.y - c.top);
}

HWND GetDesktopWindow() { return 0xFFF0; }

HWND GetParent(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  return w->IsChild() ? w->parent : w->owner;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* w = Find(dialog);
  if (!w) return 0;
  for (HWND c : w->children) {
    Window* k = Find(c);
    if (k && k->id == static_cast<UINT>(id)) return c;
  }
  return 0;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->IsChild() ? w->id : 0;
}

}  // namespace win
