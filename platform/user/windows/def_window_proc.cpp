// Default processing of messages.
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/handle_table.h"
#include "platform/user/control_messages.h"
#include "platform/user/user.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

// A class background may be a brush or, as in Windows, a system colour index + 1.
void EraseBackground(Window& w, win::HDC hdc) {
  win::HBRUSH brush = w.cls ? w.cls->wc.hbrBackground : 0;
  if (!brush) return;
  win::HBRUSH made = 0;
  if (!gdi::FindObject(brush, gdi::ObjKind::Brush) && brush >= 1 &&
      brush <= win::COLOR_BTNHIGHLIGHT + 1) {
    made = brush = win::CreateSolidBrush(win::GetSysColor(brush - 1));
  }
  win::RECT rc;
  win::GetClientRect(w.hwnd, &rc);
  // The DC's origin is the client origin, so a pattern lines up with the client area.
  win::FillRect(hdc, &rc, brush);
  if (made) win::DeleteObject(made);
}

// WM_SETCURSOR: the class cursor in the client area; a child whose class has none leaves
// it to its parent; the frame shows the arrow.
win::LRESULT SetCursorDefault(Window& w, win::WPARAM wParam, win::LPARAM lParam) {
  int hit = static_cast<int16_t>(win::LOWORD(static_cast<win::DWORD>(lParam)));
  if (hit == win::HTCLIENT && w.cls && w.cls->wc.hCursor) {
    win::SetCursor(w.cls->wc.hCursor);
    return win::TRUE;
  }
  if (w.IsChild() && Find(w.parent)) return win::SendMessage(w.parent, win::WM_SETCURSOR, wParam, lParam);
  if (hit == win::HTCLIENT) return win::FALSE;
  win::SetCursor(0);
  return win::TRUE;
}

}  // namespace

}  // namespace user

namespace win {

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  user::Window* w = user::Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_NCDESTROY:
    case WM_DESTROY:
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      user::EraseBackground(*w, static_cast<HDC>(wParam));
      return 1;
    case WM_NCPAINT:
      user::DefNcPaint(*w);
      return 0;
    case WM_NCACTIVATE:
      w->ncActive = wParam != 0;
      if ((w->style & WS_CAPTION) || (w->style & DS_MODALFRAME)) {
        w->ncPaint = true;
        user::NotePaintWork();
        user::PaintFrameIfNeeded(*w);
      }
      return TRUE;
    case WM_NCHITTEST:
      return user::DefHitTest(*w, MAKEPOINT(lParam));
    case WM_SETCURSOR:
      return user::SetCursorDefault(*w, wParam, lParam);
    case WM_ACTIVATE:
      // The active window takes the focus unless it is within it already.
      if (wParam != WA_INACTIVE && !w->minimized) {
        HWND f = GetFocus();
        bool inside = false;
        for (HWND h = f; h; h = user::Find(h) && user::Find(h)->IsChild() ? user::Find(h)->parent : 0)
          if (h == hwnd) inside = true;
        if (!inside) SetFocus(hwnd);
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCAPTION) {
        user::RunMoveLoop(hwnd);
      } else if (wParam == HTVSCROLL) {
        user::TrackScrollBar(hwnd, MAKEPOINT(lParam));
      }
      return 0;
    case WM_NCLBUTTONUP:
      return 0;
    case WM_NCLBUTTONDBLCLK:
      // The second press of a double click on a scroll bar is a press like the first.
      if (wParam == HTVSCROLL) user::TrackScrollBar(hwnd, MAKEPOINT(lParam));
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS* pos = user::ParamAs<WINDOWPOS>(lParam);
      UINT flags = pos ? pos->flags : 0;
      if (!(flags & SWP_NOMOVE)) {
        POINT origin = user::MoveOrigin(*w);
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      }
      if (!(flags & SWP_NOSIZE) && user::Find(hwnd)) {
        RECT c;
        GetClientRect(hwnd, &c);
        SendMessage(hwnd, WM_SIZE, IsIconic(hwnd) ? SIZE_MINIMIZED : SIZE_RESTORED,
                    MAKELPARAM(c.right, c.bottom));
      }
      return 0;
    }
    case WM_SETTEXT: {
      const char* text = user::ParamAs<char>(lParam);
      w->text = text ? text : "";
      if (!w->IsChild()) host::Current().SetTitle(w->hostId, w->text);
      if ((w->style & WS_CAPTION) == WS_CAPTION) {
        w->ncPaint = true;
        user::NotePaintWork();
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      char* buffer = const_cast<char*>(user::ParamAs<char>(lParam));
      return GetWindowText(hwnd, buffer, wParam);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    case WM_CTLCOLOR:
      return 0;
    case WM_SYSKEYDOWN: {
      // The window's keys of the system: Alt+F4 closes its top-level window, Alt+Space
      // asks it for its menu.
      HWND top = user::TopLevel(hwnd);
      if (wParam == VK_F4) PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      if (wParam == VK_SPACE) SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return 0;
    }
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_QUERYDRAGICON:
      return w->cls ? w->cls->wc.hIcon : 0;
    default:
      return 0;
  }
}

}  // namespace win
