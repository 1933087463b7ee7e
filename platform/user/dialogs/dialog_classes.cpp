/*
 * Registers the built-in dialog and control classes and prepares the background and text colour a
 * control draws with. Both background functions first ask the parent through ControlColors and
 * fill with the brush it returns. They differ when there is none: one fills with the window
 * colour, the other has the parent erase into the control's DC.
 */
#include "platform/gdi/gdi.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"

namespace user {

win::LRESULT StaticProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::LRESULT StandardButtonProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::LRESULT ListBoxProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::LRESULT EditProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::LRESULT ComboBoxProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);

void RegisterSystemClass(const char* name, win::WNDPROC proc, win::UINT style,
                         win::HBRUSH background) {
  win::WNDCLASS wc;
  // An existing class is left as it is, so registration can be repeated for each dialog created.
  if (win::GetClassInfo(0, name, &wc)) return;
  wc = win::WNDCLASS{};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = 0;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  win::RegisterClass(&wc);
}

void RegisterControlClasses() {
  // Windows 3.1 dialogs are white, as the window colour.
  RegisterSystemClass(kDialogClass, DialogWndProc, 0,
                      static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH)));
  RegisterSystemClass("STATIC", StaticProc, 0, 0);
  RegisterSystemClass("BUTTON", StandardButtonProc, 0, 0);
  RegisterSystemClass("LISTBOX", ListBoxProc, win::CS_DBLCLKS, 0);
  RegisterSystemClass("EDIT", EditProc, win::CS_DBLCLKS, 0);
  RegisterSystemClass("COMBOBOX", ComboBoxProc, win::CS_DBLCLKS, 0);
}

win::HBRUSH ControlColors(win::HWND control, win::HDC hdc, int kind) {
  // Set before the parent is asked, so its WM_CTLCOLOR handler can replace this colour; without a
  // parent it stays.
  win::SetTextColor(hdc, win::GetSysColor(win::COLOR_WINDOWTEXT));
  win::HWND parent = win::GetParent(control);
  if (!parent) return 0;
  return static_cast<win::HBRUSH>(win::SendMessage(
      parent, win::WM_CTLCOLOR, hdc, win::MAKELPARAM(control, kind)));
}

void FillControlBackground(win::HWND control, win::HDC hdc, int kind, const win::RECT& r) {
  if (win::HBRUSH brush = ControlColors(control, hdc, kind)) {
    win::FillRect(hdc, &r, brush);
  } else {
    FillSolid(hdc, r, win::GetSysColor(win::COLOR_WINDOW));
  }
}

void PaintParentBackground(win::HWND control, win::HDC hdc, int kind) {
  win::RECT client;
  win::GetClientRect(control, &client);
  if (win::HBRUSH brush = ControlColors(control, hdc, kind)) {
    win::FillRect(hdc, &client, brush);
    // Returning here leaves the colours the parent chose in the DC for the control's own text.
    return;
  }
  win::HWND parent = win::GetParent(control);
  if (!parent) return;
  // The parent erases into this DC with its client origin where it lies.
  win::POINT at{0, 0};
  win::ClientToScreen(control, &at);
  win::ScreenToClient(parent, &at);
  // Saved because the origin moves below and the parent may change other DC state while erasing.
  int saved = win::SaveDC(hdc);
  win::DWORD org = win::GetViewportOrg(hdc);
  // Shifts the origin back by the control's place in the parent: for a control at (30, 40) and an
  // origin of (0, 0) it becomes (-30, -40), so the parent's point (30, 40) lands on the control's
  // first pixel.
  win::SetViewportOrg(hdc, static_cast<int16_t>(win::LOWORD(org)) - at.x,
                      static_cast<int16_t>(win::HIWORD(org)) - at.y);
  win::SendMessage(parent, win::WM_ERASEBKGND, hdc, 0);
  win::RestoreDC(hdc, saved);
  // RestoreDC brings back the text colour left by ControlColors; this sets the window text colour
  // over it, so on this path a colour the parent set does not last.
  win::SetTextColor(hdc, win::GetSysColor(win::COLOR_WINDOWTEXT));
}

}  // namespace user
