// The dialog manager: the dialog procedure first, then the standard dialog behaviour.
// Its keyboard interface is in dialog_keyboard.cpp.
#include <algorithm>
#include <cctype>
#include <map>

#include "platform/gdi/gdi.h"
#include "platform/user/controls/button_control.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/dialog.h"
#include "platform/user/dialogs/dialog_state.h"
#include "platform/user/paint/static_text_layout.h"
#include "platform/user/user.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace user {

namespace {

// Entries are keyed by window handle and live from AddDialogState until WM_NCDESTROY erases them.
// A std::map never moves its nodes, so a DialogState pointer or reference stays good while other
// dialogs open and close, but not past the destruction of its own window.
std::map<win::HWND, DialogState>& Dialogs() {
  static std::map<win::HWND, DialogState> dialogs;
  return dialogs;
}

// Climbs the parent chain from hwnd and counts ancestor itself as a match, so a caller that wants
// only controls inside the dialog must also compare with the dialog.
bool IsDescendant(win::HWND ancestor, win::HWND hwnd) {
  for (win::HWND h = hwnd; h; h = win::GetParent(h)) {
    if (h == ancestor) return true;
  }
  return false;
}

// The standard behaviour, after the dialog procedure declined a message.
win::LRESULT DefDialog(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  DialogState* d = FindDialogState(hwnd);
  switch (msg) {
    case win::WM_INITDIALOG:
      return win::TRUE;
    case win::WM_CLOSE:
      PressDialogButton(hwnd, win::IDCANCEL);
      return 0;
    case win::WM_COMMAND:
      // Without a dialog procedure, OK and Cancel end the dialog themselves.
      if (d && !d->dlgProc && (wParam == win::IDOK || wParam == win::IDCANCEL)) {
        win::EndDialog(hwnd, wParam);
      }
      return 0;
    case win::WM_SETFONT:
      if (d) d->font = static_cast<win::HFONT>(wParam);
      return 0;
    case win::WM_GETFONT:
      return d ? d->font : 0;
    // Here wParam is the device context the control is about to paint with, and the result is the
    // brush for its background. A class without a background brush falls back to the stock white
    // one.
    case win::WM_CTLCOLOR: {
      // Controls take the dialog's own background.
      const Window* w = Find(hwnd);
      win::HBRUSH brush = w && w->cls ? w->cls->wc.hbrBackground : 0;
      if (!brush) brush = static_cast<win::HBRUSH>(win::GetStockObject(win::WHITE_BRUSH));
      win::SetTextColor(wParam, win::GetSysColor(win::COLOR_WINDOWTEXT));
      return brush;
    }
    case win::WM_ACTIVATE:
      if (!d) break;
      if (win::LOWORD(wParam) == win::WA_INACTIVE) {
        win::HWND f = win::GetFocus();
        // The saved control is replaced only when the focus is on a control inside the dialog;
        // otherwise the earlier one is kept for the next activation.
        if (f && IsDescendant(hwnd, f) && f != hwnd) d->focusSave = f;
      } else {
        // The saved control may have been destroyed while the dialog was inactive, so its handle
        // is checked before it gets the focus back.
        win::HWND target = d->focusSave && win::IsWindow(d->focusSave) ? d->focusSave
                                                                       : FirstTabStop(hwnd);
        if (target) FocusControl(hwnd, target);
      }
      return 0;
    // Focus given to the dialog window itself is passed on to a control; without a usable tab stop
    // it stays where it is.
    case win::WM_SETFOCUS:
      if (win::HWND first = FirstTabStop(hwnd)) FocusControl(hwnd, first);
      return 0;
    case DM_GETDEFID:
      return d && d->defId ? win::MAKELPARAM(d->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (d) d->defId = wParam;
      return win::TRUE;
    case win::WM_NCDESTROY:
      if (d) {
        // The font goes first, because erasing the entry destroys the state that d points to.
        // Nothing after the erase may use d.
        if (d->ownsFont && d->font) win::DeleteObject(d->font);
        Dialogs().erase(hwnd);
      }
      break;
    default:
      break;
  }
  return win::DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

DialogState* FindDialogState(win::HWND dialog) {
  auto it = Dialogs().find(dialog);
  return it == Dialogs().end() ? nullptr : &it->second;
}

bool CanTakeFocus(win::HWND c) {
  return win::IsWindowVisible(c) && win::IsWindowEnabled(c);
}

win::LRESULT DlgCode(win::HWND c) { return win::SendMessage(c, win::WM_GETDLGCODE, 0, 0); }

bool IsPushButton(win::HWND c) {
  return (DlgCode(c) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Asks by message rather than reading defId, so a dialog procedure can supply its own answer. The
// high word tells a real id from no default, and the low word carries the id.
int DefaultButtonId(win::HWND dialog) {
  win::DWORD r = static_cast<win::DWORD>(win::SendMessage(dialog, DM_GETDEFID, 0, 0));
  return win::HIWORD(r) == DC_HASDEFID ? win::LOWORD(r) : 0;
}

// A missing control does not stop the command: Escape in a message box with only OK still sends
// IDCANCEL, with a control handle of 0, and MessageBoxProc turns it into IDOK. Only a control that
// exists and is disabled blocks it.
void PressDialogButton(win::HWND dialog, int id) {
  win::HWND ctl = win::GetDlgItem(dialog, id);
  if (ctl && !win::IsWindowEnabled(ctl)) {
    win::MessageBeep(0);
    return;
  }
  win::SendMessage(dialog, win::WM_COMMAND, static_cast<win::WPARAM>(id),
                   win::MAKELPARAM(ctl, win::BN_CLICKED));
}

DialogState& AddDialogState(win::HWND dialog) { return Dialogs()[dialog] = DialogState{}; }

win::HWND CreateDialogWindow(win::LONG exStyle, const char* className, const char* caption,
                             win::LONG style, int x, int y, int width, int height,
                             win::HWND parent, win::HINSTANCE instance, win::HFONT font,
                             bool modal) {
  win::HWND dlg = win::CreateWindowEx(exStyle, className, caption, style, x, y, width, height,
                                      parent, 0, instance, nullptr);
  if (!dlg) {
    win::DeleteObject(font);
    return 0;
  }
  // The state is added only after creation, so a lookup for messages sent during CreateWindowEx
  // finds none. dlgProc is still null on return; RunMessageBox sets it once the controls exist.
  DialogState& st = AddDialogState(dlg);
  st.font = font;
  st.ownsFont = true;
  st.modal = modal;
  win::SendMessage(dlg, win::WM_SETFONT, font, 0);
  return dlg;
}

// Returns a copy of the child list, so callers can loop over it while the messages they send
// change the dialog's children.
std::vector<win::HWND> DialogControls(win::HWND dialog) {
  const Window* w = Find(dialog);
  return w ? w->children : std::vector<win::HWND>{};
}

win::HWND FirstTabStop(win::HWND dialog) {
  for (win::HWND c : DialogControls(dialog)) {
    if ((win::GetWindowLong(c, win::GWL_STYLE) & win::WS_TABSTOP) && CanTakeFocus(c)) return c;
  }
  return 0;
}

// Compares each push button's present outline with the wanted one and restyles only those that
// differ. With OK as the default, moving the focus to Cancel makes Cancel BS_DEFPUSHBUTTON and OK
// BS_PUSHBUTTON; moving it on to an edit reverses both. The stored defId does not change.
void FocusControl(win::HWND dialog, win::HWND control) {
  // The push button with the focus is the one Enter presses, so it shows the default
  // outline; with the focus elsewhere, the template's default button shows it.
  int defId = DefaultButtonId(dialog);
  win::HWND showsDefault = IsPushButton(control) ? control : win::GetDlgItem(dialog, defId);
  for (win::HWND c : DialogControls(dialog)) {
    win::LRESULT code = DlgCode(c);
    // Other controls are skipped, since BM_SETSTYLE would turn a check box or radio button into a
    // push button.
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    bool want = c == showsDefault;
    bool is = (code & DLGC_DEFPUSHBUTTON) != 0;
    if (want != is) {
      win::SendMessage(c, win::BM_SETSTYLE, want ? win::BS_DEFPUSHBUTTON : win::BS_PUSHBUTTON,
                       win::TRUE);
    }
  }
  win::SetFocus(control);
}

// A nonzero result from the dialog procedure is final, while zero hands the message to DefDialog.
// A procedure therefore cannot suppress the standard behaviour by returning 0, except for
// WM_INITDIALOG.
win::LRESULT DialogWndProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  DialogState* d = FindDialogState(hwnd);
  if (d && d->dlgProc && msg != win::WM_NCDESTROY) {
    win::LRESULT r = d->dlgProc(hwnd, msg, wParam, lParam);
    if (r) return r;
    if (msg == win::WM_INITDIALOG) return win::FALSE;  // the procedure placed the focus
  }
  // The procedure hears of the destruction but its result is ignored, so DefDialog gets to free
  // the font and the state whatever it returns.
  if (d && d->dlgProc && msg == win::WM_NCDESTROY) d->dlgProc(hwnd, msg, wParam, lParam);
  return DefDialog(hwnd, msg, wParam, lParam);
}

}  // namespace user

namespace win {

// Only records the result and the end, so the window still exists when this returns and the
// procedure that called it can finish its message. A second call overwrites the result; a window
// without dialog state gives FALSE.
BOOL EndDialog(HWND dialog, int result) {
  user::DialogState* d = user::FindDialogState(dialog);
  if (!d) return FALSE;
  d->result = result;
  d->ended = true;
  // A modeless dialog is hidden here; its owner destroys it. A modal one is destroyed by
  // its loop, which notices the end.
  if (!d->modal) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

}  // namespace win
