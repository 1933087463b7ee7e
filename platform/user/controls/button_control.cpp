/*
 * Gives every button class one window procedure, ButtonProc, which turns mouse, keyboard and focus
 * messages into changes of a ButtonState and leaves drawing to the class's paint callback. The
 * states live in a map keyed by window, filled at WM_NCCREATE and emptied at WM_NCDESTROY;
 * messages outside that span get default handling. State changes invalidate the window, and the
 * picture follows at the next WM_PAINT. Notifications are sent synchronously, so a parent may
 * destroy the button inside one, and the state must not be touched after that.
 */
#include "platform/user/controls/button_control.h"

#include <map>

#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"

namespace user {

namespace {

// References into a std::map stay valid while other entries come and go, so a held ButtonState
// survives the creation of further buttons, but not the erasure of its own entry.
std::map<win::HWND, ButtonState>& Buttons() {
  static std::map<win::HWND, ButtonState> buttons;
  return buttons;
}

void Redraw(win::HWND hwnd) { win::InvalidateRect(hwnd, nullptr, win::FALSE); }

// PtInRect leaves out the right and bottom edges: in a client area 80 wide, x = 79 is inside and x
// = 80 is not.
bool InsideClient(win::HWND hwnd, win::LPARAM lParam) {
  win::RECT r;
  win::GetClientRect(hwnd, &r);
  return win::PtInRect(&r, win::MAKEPOINT(lParam)) != 0;
}

void SetPressed(win::HWND hwnd, ButtonState& s, bool pressed) {
  // Mouse moves and key repeats call this again and again; the early return keeps them from
  // causing a repaint each time.
  if (s.pressed == pressed) return;
  s.pressed = pressed;
  Redraw(hwnd);
}

// A completed click: check boxes that toggle themselves do so first, then the parent hears.
void Clicked(win::HWND hwnd, ButtonState& s) {
  if (ButtonType(hwnd) == win::BS_AUTOCHECKBOX) {
    s.checked = s.checked ? 0 : 1;
    Redraw(hwnd);
  }
  NotifyParent(hwnd, win::BN_CLICKED);
}

}  // namespace

ButtonState* FindButton(win::HWND hwnd) {
  auto it = Buttons().find(hwnd);
  return it == Buttons().end() ? nullptr : &it->second;
}

win::LONG ButtonType(win::HWND hwnd) { return win::GetWindowLong(hwnd, win::GWL_STYLE) & 0x0F; }

bool IsCheckBoxType(win::LONG type) {
  return type == win::BS_CHECKBOX || type == win::BS_AUTOCHECKBOX;
}

void NotifyParent(win::HWND hwnd, win::UINT code) {
  win::HWND parent = win::GetParent(hwnd);
  if (!parent) return;
  win::SendMessage(parent, win::WM_COMMAND, static_cast<win::WPARAM>(win::GetDlgCtrlID(hwnd)),
                   win::MAKELPARAM(hwnd, code));
}

win::LRESULT ButtonProc(const ButtonClass& cls, win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                        win::LPARAM lParam) {
  if (msg == win::WM_NCCREATE) {
    // Assigning a fresh state also clears anything left under a handle value that is used again.
    Buttons()[hwnd] = ButtonState{};
    return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
  ButtonState* s = FindButton(hwnd);
  if (!s) return win::DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case win::WM_CREATE:
      if (cls.create) cls.create(hwnd, *s);
      return 0;
    case win::WM_NCDESTROY: {
      if (s->faceUp) win::DeleteObject(s->faceUp);
      if (s->faceDown) win::DeleteObject(s->faceDown);
      // From here s points at an erased entry, so the faces are deleted before this and only hwnd
      // is used after it.
      Buttons().erase(hwnd);
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case win::WM_PAINT: {
      win::PAINTSTRUCT ps;
      win::HDC hdc = win::BeginPaint(hwnd, &ps);
      if (cls.transparent) PaintParentBackground(hwnd, hdc, CTLCOLOR_BTN);
      cls.paint(hwnd, hdc, *s);
      win::EndPaint(hwnd, &ps);
      return 0;
    }
    case win::WM_LBUTTONDBLCLK:
      if (cls.doubleClicks) {
        // The second press of a double click: the parent hears of it at once, and its
        // release is no further click.
        s->tracking = true;
        // The capture brings the release here even if the mouse has left the button; WM_LBUTTONUP
        // then lifts the pressed look, and with tracking already false it sends no click.
        win::SetCapture(hwnd);
        SetPressed(hwnd, *s, true);
        s->tracking = false;
        NotifyParent(hwnd, win::BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case win::WM_LBUTTONDOWN:
      s->tracking = true;
      win::SetCapture(hwnd);
      if (win::GetFocus() != hwnd) win::SetFocus(hwnd);
      // SetFocus sends messages before it returns, and a handler may destroy this button, so the
      // state is looked up again.
      if ((s = FindButton(hwnd)) != nullptr) SetPressed(hwnd, *s, true);
      return 0;
    case win::WM_MOUSEMOVE:
      if (s->tracking) SetPressed(hwnd, *s, InsideClient(hwnd, lParam));
      return 0;
    case win::WM_LBUTTONUP: {
      bool wasTracking = s->tracking;
      s->tracking = false;
      if (win::GetCapture() == hwnd) win::ReleaseCapture();
      SetPressed(hwnd, *s, false);
      // The capture is gone before the parent hears, so it may open menus or dialogs.
      if (wasTracking && InsideClient(hwnd, lParam)) Clicked(hwnd, *s);
      return 0;
    }
    case win::WM_CANCELMODE:
      // Let go without a click: the press is no longer the program's.
      s->tracking = false;
      if (win::GetCapture() == hwnd) win::ReleaseCapture();
      SetPressed(hwnd, *s, false);
      return 0;
    case win::WM_KEYDOWN:
      // Space is ignored while the mouse holds the button, so the two cannot both complete a
      // press.
      if (wParam == win::VK_SPACE && !s->tracking) {
        s->spaceDown = true;
        SetPressed(hwnd, *s, true);
      }
      return 0;
    case win::WM_KEYUP:
      if (wParam == win::VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        SetPressed(hwnd, *s, false);
        Clicked(hwnd, *s);
      }
      return 0;
    case win::WM_SETFOCUS:
      s->focused = true;
      Redraw(hwnd);
      return 0;
    case win::WM_KILLFOCUS:
      s->focused = false;
      // Clearing spaceDown cancels a press by space: the later WM_KEYUP finds it false and sends
      // no click. A press held by the mouse keeps its look.
      s->spaceDown = false;
      if (!s->tracking) s->pressed = false;
      Redraw(hwnd);
      return 0;
    case win::WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case win::WM_SETTEXT: {
      win::LRESULT r = win::DefWindowProc(hwnd, msg, wParam, lParam);
      Redraw(hwnd);
      return r;
    }
    case win::WM_SETFONT:
      s->font = static_cast<win::HFONT>(wParam);
      if (win::LOWORD(static_cast<win::DWORD>(lParam))) Redraw(hwnd);
      return 0;
    case win::WM_GETFONT:
      return s->font;
    case win::WM_GETDLGCODE: {
      win::LONG type = ButtonType(hwnd);
      if (type == win::BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == win::BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    }
    case win::BM_GETCHECK:
      return IsCheckBoxType(ButtonType(hwnd)) ? s->checked : 0;
    case win::BM_SETCHECK:
      if (IsCheckBoxType(ButtonType(hwnd))) {
        // Any nonzero wParam counts as checked, so the state stays 0 or 1. The parent is not
        // notified of a check set by message.
        int v = wParam ? 1 : 0;
        if (v != s->checked) {
          s->checked = v;
          Redraw(hwnd);
        }
      }
      return 0;
    case win::BM_GETSTATE:
      // A checked button that is pressed and has the focus answers 1 | 4 | 8 = 13.
      return (s->checked ? 1 : 0) | (s->pressed ? BST_PUSHED : 0) |
             (s->focused ? BST_FOCUS : 0);
    case win::BM_SETSTATE:
      SetPressed(hwnd, *s, wParam != 0);
      return 0;
    case win::BM_SETSTYLE: {
      win::LONG style = win::GetWindowLong(hwnd, win::GWL_STYLE);
      // Only the low four bits, the button kind, are replaced; the other style bits stay as they
      // were.
      win::SetWindowLong(hwnd, win::GWL_STYLE, (style & ~0x0FL) | (wParam & 0x0F));
      if (win::LOWORD(static_cast<win::DWORD>(lParam))) Redraw(hwnd);
      return 0;
    }
    default:
      return win::DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace user
