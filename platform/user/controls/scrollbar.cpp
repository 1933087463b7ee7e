// The vertical scroll bar of WS_VSCROLL windows: its range and position, its Windows 3.1
// drawing in the non-client strip, and the tracking of a press on it.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/controls/scrollbar_geometry.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"

namespace user {

namespace {

constexpr win::UINT kRepeatTimer = 0xFFEE;  // kept out of the program's own ids
constexpr win::UINT kFirstRepeatMs = 400;
constexpr win::UINT kRepeatMs = 100;

// What a press on a bar is doing, so painting can show it.
struct Tracking {
  win::HWND hwnd = 0;
  ScrollPart part = ScrollPart::None;
  bool pressedLook = false;  // the pointer is over the pressed part
  bool dragging = false;     // the thumb follows the pointer
  int thumbTop = 0;          // while dragging
};
Tracking g_track;

win::RECT Strip(win::HWND hwnd) { return VScrollBarRect(hwnd); }

// The strip with the outline rows it shares with the window's border, as the bar's boxes
// are laid out: the black outline of the top, right and bottom lies on the border.
win::RECT LayoutBar(win::HWND hwnd) {
  win::RECT r = Strip(hwnd);
  if (win::GetWindowLong(hwnd, win::GWL_STYLE) & win::WS_BORDER) {
    r.top -= 1;
    r.right += 1;
    r.bottom += 1;
  }
  return r;
}

bool HasRange(const ScrollBarState& s) { return s.maxPos > s.minPos; }

ScrollBarGeometry GeometryOf(win::HWND hwnd, const ScrollBarState& s) {
  ScrollBarGeometry g = ComputeScrollBar(LayoutBar(hwnd), s.minPos, s.maxPos, s.pos);
  if (g.hasThumb && g_track.hwnd == hwnd && g_track.dragging) {
    int h = g.thumb.bottom - g.thumb.top;
    g.thumb.top = static_cast<int16_t>(g_track.thumbTop);
    g.thumb.bottom = static_cast<int16_t>(g_track.thumbTop + h);
  }
  return g;
}

void DrawArrowBox(win::HDC hdc, const win::RECT& box, bool up, bool pressed, bool enabled,
                  int rows) {
  const win::COLORREF black = win::GetSysColor(win::COLOR_WINDOWFRAME);
  FrameSolid(hdc, box, black);
  win::RECT face = Inset(box, 1, 1);
  int h = face.bottom - face.top;
  int w = face.right - face.left;
  const int shift = ButtonFace(hdc, face, pressed, h >= 12 ? 2 : 1);
  int cx = face.left + (w - 1) / 2 + shift;
  int top = face.top + (h - rows) / 2 + shift;
  win::COLORREF ink = enabled ? win::GetSysColor(win::COLOR_BTNTEXT)
                              : win::GetSysColor(win::COLOR_BTNSHADOW);
  if (up) {
    Triangle(hdc, cx, top, rows, true, ink);
  } else {
    Triangle(hdc, cx, top + rows - 1, rows, false, ink);
  }
}

void DrawThumb(win::HDC hdc, const win::RECT& box) {
  FrameSolid(hdc, box, win::GetSysColor(win::COLOR_WINDOWFRAME));
  win::RECT face = Inset(box, 1, 1);
  FillSolid(hdc, face, win::GetSysColor(win::COLOR_BTNFACE));
  Bevel(hdc, face, win::GetSysColor(win::COLOR_BTNHIGHLIGHT),
        win::GetSysColor(win::COLOR_BTNSHADOW), 1, 2);
}

win::POINT ScreenToWindow(win::HWND hwnd, win::POINT screen) {
  win::RECT wr;
  win::GetWindowRect(hwnd, &wr);
  return win::POINT{static_cast<int16_t>(screen.x - wr.left),
                    static_cast<int16_t>(screen.y - wr.top)};
}

win::POINT ClientToWindow(win::HWND hwnd, win::LPARAM lParam) {
  win::POINT p = win::MAKEPOINT(lParam);
  win::ClientToScreen(hwnd, &p);
  return ScreenToWindow(hwnd, p);
}

void Send(win::HWND hwnd, win::WPARAM code, int pos = 0) {
  win::SendMessage(hwnd, win::WM_VSCROLL, code, win::MAKELPARAM(pos, 0));
}

// A thumb message: the whole position stays with the bar until the tracking ends.
void SendThumb(win::HWND hwnd, win::WPARAM code, int pos) {
  if (ScrollBarState* s = VScrollState(hwnd)) {
    s->thumbHeld = true;
    s->thumbPos = pos;
  }
  Send(hwnd, code, pos);
}

// The code a held part sends now, or -1 when the pointer has left it (an arrow) or the
// thumb has reached the pointer (the track).
int RepeatCode(win::HWND hwnd, ScrollPart part, win::POINT pt) {
  ScrollBarState* s = VScrollState(hwnd);
  if (!s) return -1;
  ScrollBarGeometry g = GeometryOf(hwnd, *s);
  ScrollPart now = HitScrollBar(g, LayoutBar(hwnd), pt);
  if (now != part) return -1;
  switch (part) {
    case ScrollPart::UpArrow: return win::SB_LINEUP;
    case ScrollPart::DownArrow: return win::SB_LINEDOWN;
    case ScrollPart::PageUp: return win::SB_PAGEUP;
    case ScrollPart::PageDown: return win::SB_PAGEDOWN;
    default: return -1;
  }
}

}  // namespace

void PaintScrollBar(win::HWND hwnd, win::HDC hdc) {
  ScrollBarState* s = VScrollState(hwnd);
  if (!s) return;
  win::RECT bar = LayoutBar(hwnd);
  ScrollBarGeometry g = GeometryOf(hwnd, *s);
  bool enabled = HasRange(*s);
  FillSolid(hdc, bar, win::GetSysColor(win::COLOR_SCROLLBAR));
  FrameSolid(hdc, bar, win::GetSysColor(win::COLOR_WINDOWFRAME));
  bool mine = g_track.hwnd == hwnd && g_track.pressedLook;
  // Both triangles the same size, as far as the smaller arrow allows.
  int faceRows = std::min(g.up.bottom - g.up.top, g.down.bottom - g.down.top) - 2;
  int faceCols = bar.right - bar.left - 2;
  int rows = std::clamp((std::min(faceRows, faceCols) - 2) / 2, 1, 4);
  DrawArrowBox(hdc, g.up, true, mine && g_track.part == ScrollPart::UpArrow, enabled, rows);
  DrawArrowBox(hdc, g.down, false, mine && g_track.part == ScrollPart::DownArrow, enabled, rows);
  if (g.hasThumb) {
    if (mine && (g_track.part == ScrollPart::PageUp || g_track.part == ScrollPart::PageDown)) {
      // The held part of the track shows inverted.
      win::RECT held = g_track.part == ScrollPart::PageUp
                           ? win::RECT{static_cast<int16_t>(bar.left + 1), g.up.bottom,
                                       static_cast<int16_t>(bar.right - 1), g.thumb.top}
                           : win::RECT{static_cast<int16_t>(bar.left + 1), g.thumb.bottom,
                                       static_cast<int16_t>(bar.right - 1), g.down.top};
      if (held.bottom > held.top) win::InvertRect(hdc, &held);
    }
    DrawThumb(hdc, g.thumb);
  }
}

void RedrawScrollBar(win::HWND hwnd) {
  if (!win::IsWindow(hwnd) || !win::IsWindowVisible(hwnd)) return;
  if (!(win::GetWindowLong(hwnd, win::GWL_STYLE) & win::WS_VSCROLL)) return;
  win::HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  PaintScrollBar(hwnd, hdc);
  ReleaseWindowDC(hwnd, hdc);
}

void TrackScrollBar(win::HWND hwnd, win::POINT screen) {
  ScrollBarState* s = VScrollState(hwnd);
  if (!s || g_track.hwnd) return;
  // A bar without a range is shown disabled: it does not scroll.
  if (!HasRange(*s)) return;
  win::POINT pt = ScreenToWindow(hwnd, screen);
  ScrollBarGeometry g = GeometryOf(hwnd, *s);
  ScrollPart part = HitScrollBar(g, LayoutBar(hwnd), pt);
  if (part == ScrollPart::None) return;

  g_track = Tracking{hwnd, part, true, false, g.thumb.top};
  // However the loop is left (a host that gives up throws), the bar lets go.
  struct Release {
    win::HWND hwnd;
    ~Release() {
      if (g_track.hwnd == hwnd) g_track = Tracking{};
      if (win::IsWindow(hwnd)) win::KillTimer(hwnd, kRepeatTimer);
      if (win::GetCapture() == hwnd) win::ReleaseCapture();
    }
  } release{hwnd};
  const int grabOffset = pt.y - g.thumb.top;
  int thumbPos = s->pos;
  win::SetCapture(hwnd);
  RedrawScrollBar(hwnd);
  if (part != ScrollPart::Thumb) {
    Send(hwnd, static_cast<win::WPARAM>(RepeatCode(hwnd, part, pt)));
    win::SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
  } else {
    g_track.dragging = true;
  }

  bool quit = false;
  int quitCode = 0;
  win::POINT last = pt;
  for (;;) {
    if (!win::IsWindow(hwnd) || win::GetCapture() != hwnd) break;
    win::MSG msg;
    if (!win::GetMessage(&msg, 0, 0, 0)) {
      quit = true;
      quitCode = msg.wParam;
      break;
    }
    if (msg.hwnd == hwnd && msg.message == win::WM_TIMER && msg.wParam == kRepeatTimer) {
      win::SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
      int code = RepeatCode(hwnd, part, last);
      if (code >= 0) Send(hwnd, static_cast<win::WPARAM>(code));
      continue;
    }
    if (msg.hwnd == hwnd && msg.message >= win::WM_MOUSEMOVE &&
        msg.message <= win::WM_MBUTTONDBLCLK) {
      last = ClientToWindow(hwnd, msg.lParam);
      if (msg.message == win::WM_LBUTTONUP) break;
      if (msg.message != win::WM_MOUSEMOVE) continue;
      if (part == ScrollPart::Thumb) {
        ScrollBarGeometry now = ComputeScrollBar(LayoutBar(hwnd), s->minPos, s->maxPos, s->pos);
        int h = now.thumb.bottom - now.thumb.top;
        g_track.thumbTop = std::clamp(last.y - grabOffset, now.trackTop, now.trackBottom - h);
        int pos = ScrollPosFromThumb(now, s->minPos, s->maxPos, g_track.thumbTop);
        RedrawScrollBar(hwnd);
        if (pos != thumbPos) {
          thumbPos = pos;
          SendThumb(hwnd, win::SB_THUMBTRACK, pos);
        }
      } else {
        bool over = RepeatCode(hwnd, part, last) >= 0 ||
                    (part != ScrollPart::UpArrow && part != ScrollPart::DownArrow);
        if (over != g_track.pressedLook) {
          g_track.pressedLook = over;
          RedrawScrollBar(hwnd);
        }
      }
      continue;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessage(&msg);
  }

  if (win::IsWindow(hwnd)) {
    win::KillTimer(hwnd, kRepeatTimer);
    if (win::GetCapture() == hwnd) win::ReleaseCapture();
    g_track = Tracking{};
    if (part == ScrollPart::Thumb) SendThumb(hwnd, win::SB_THUMBPOSITION, thumbPos);
    Send(hwnd, win::SB_ENDSCROLL);
    RedrawScrollBar(hwnd);
  }
  g_track = Tracking{};
  if (ScrollBarState* left = VScrollState(hwnd)) left->thumbHeld = false;
  if (quit) win::PostQuitMessage(quitCode);
}

int ThumbPosition(win::HWND hwnd, win::WORD low) {
  const ScrollBarState* s = VScrollState(hwnd);
  if (s && s->thumbHeld && static_cast<win::WORD>(s->thumbPos) == low) return s->thumbPos;
  return static_cast<int16_t>(low);
}

}  // namespace user

namespace win {

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  user::ScrollBarState* s = bar == SB_VERT ? user::VScrollState(hwnd) : nullptr;
  if (!s) return 0;
  int old = s->pos;
  s->pos = std::clamp(pos, s->minPos, std::max(s->minPos, s->maxPos));
  if (redraw && s->pos != old) user::RedrawScrollBar(hwnd);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  user::ScrollBarState* s = bar == SB_VERT ? user::VScrollState(hwnd) : nullptr;
  return s ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  user::ScrollBarState* s = bar == SB_VERT ? user::VScrollState(hwnd) : nullptr;
  if (!s) return;
  // The strip stays even for an empty range: it shows disabled, and the client area
  // keeps its size.
  s->minPos = minPos;
  s->maxPos = maxPos;
  s->pos = std::clamp(s->pos, minPos, std::max(minPos, maxPos));
  if (redraw) user::RedrawScrollBar(hwnd);
}

}  // namespace win
