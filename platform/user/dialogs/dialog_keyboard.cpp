// IsDialogMessage: the keyboard interface of dialogs. Tab and Shift+Tab go round the
// WS_TABSTOP controls, the arrow keys round the controls of a WS_GROUP, Alt+letter (or
// the letter alone where the focus takes no text) reaches the control whose text marks
// it, Enter presses the default button and Escape Cancel. A control keeps the keys its
// WM_GETDLGCODE asks for: an edit its letters and arrows, a dropped combo box all keys.
#include <algorithm>
#include <cctype>

#include "platform/user/controls/button_control.h"
#include "platform/user/paint/button_draw.h"
#include "platform/user/control_messages.h"
#include "platform/user/dialog.h"
#include "platform/user/dialogs/dialog_state.h"
#include "platform/user/paint/static_text_layout.h"
#include "platform/user/user.h"
#include "platform/user/windows/window.h"
#include "platform/user/windows/window_class.h"

namespace user {

namespace {

bool IsDescendant(win::HWND ancestor, win::HWND hwnd) {
  for (win::HWND h = hwnd; h; h = win::GetParent(h)) {
    if (h == ancestor) return true;
  }
  return false;
}

// The dialog's own child that holds hwnd (itself, or its ancestor).
win::HWND ControlOf(win::HWND dialog, win::HWND hwnd) {
  win::HWND h = hwnd;
  while (h && win::GetParent(h) != dialog) h = win::GetParent(h);
  return h;
}

win::LONG StyleOf(win::HWND c) { return win::GetWindowLong(c, win::GWL_STYLE); }

// Focus that arrives by keyboard selects an edit's whole text, as Windows does.
void FocusByKey(win::HWND dialog, win::HWND c) {
  FocusControl(dialog, c);
  if (DlgCode(c) & win::DLGC_HASSETSEL)
    win::SendMessage(c, win::EM_SETSEL, 0, win::MAKELPARAM(0, -1));
}

void MoveFocus(win::HWND dialog, bool backwards) {
  std::vector<win::HWND> stops;
  for (win::HWND c : DialogControls(dialog)) {
    if ((StyleOf(c) & win::WS_TABSTOP) && CanTakeFocus(c)) stops.push_back(c);
  }
  if (stops.empty()) return;
  win::HWND current = ControlOf(dialog, win::GetFocus());
  auto it = std::find(stops.begin(), stops.end(), current);
  size_t i;
  if (it == stops.end()) {
    i = backwards ? stops.size() - 1 : 0;
  } else {
    size_t at = static_cast<size_t>(it - stops.begin());
    i = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
  }
  FocusByKey(dialog, stops[i]);
}

// The controls of the group that holds c: from the WS_GROUP control at or before it up
// to the next WS_GROUP control.
std::vector<win::HWND> GroupOf(win::HWND dialog, win::HWND c) {
  std::vector<win::HWND> all = DialogControls(dialog);
  auto at = std::find(all.begin(), all.end(), c);
  if (at == all.end()) return {};
  auto first = at;
  while (first != all.begin() && !(StyleOf(*first) & win::WS_GROUP)) --first;
  auto last = at + 1;
  while (last != all.end() && !(StyleOf(*last) & win::WS_GROUP)) ++last;
  return std::vector<win::HWND>(first, last);
}

// Arrows: the next (or previous) control of the focus's group that can take the focus.
bool MoveInGroup(win::HWND dialog, bool backwards) {
  win::HWND current = ControlOf(dialog, win::GetFocus());
  std::vector<win::HWND> group = GroupOf(dialog, current);
  if (group.size() < 2) return false;
  auto at = std::find(group.begin(), group.end(), current);
  size_t i = static_cast<size_t>(at - group.begin());
  for (size_t k = 1; k < group.size(); ++k) {
    size_t j = backwards ? (i + group.size() - k) % group.size() : (i + k) % group.size();
    win::HWND c = group[j];
    if (!CanTakeFocus(c) || (DlgCode(c) & win::DLGC_STATIC)) continue;
    const Window* w = Find(c);
    if (w && w->cls == FindClass("STATIC")) continue;
    FocusByKey(dialog, c);
    return true;
  }
  return false;
}

// A static that shows its text as it is has no access letter.
bool ShowsTextAsIs(win::HWND c) {
  const Window* w = Find(c);
  return w && w->cls == FindClass("STATIC") && (w->style & SS_NOPREFIX);
}

// An access letter: the control whose text marks it is pressed (buttons) or the next
// control after it takes the focus (statics).
bool Mnemonic(win::HWND dialog, char key) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  std::vector<win::HWND> all = DialogControls(dialog);
  for (size_t i = 0; i < all.size(); ++i) {
    win::HWND c = all[i];
    if (!CanTakeFocus(c) || ShowsTextAsIs(c) || ParseAccel(WindowTextOf(c)).key != upper)
      continue;
    if (DlgCode(c) & DLGC_BUTTON) {
      FocusControl(dialog, c);
      win::SendMessage(c, win::WM_KEYDOWN, win::VK_SPACE, 0);
      win::SendMessage(c, win::WM_KEYUP, win::VK_SPACE, 0);
      return true;
    }
    for (size_t j = i + 1; j < all.size(); ++j) {
      if (CanTakeFocus(all[j]) && (StyleOf(all[j]) & win::WS_TABSTOP)) {
        FocusByKey(dialog, all[j]);
        return true;
      }
    }
  }
  return false;
}

win::LRESULT FocusCode(win::HWND dialog) {
  win::HWND f = win::GetFocus();
  return f && f != dialog && IsDescendant(dialog, f) ? DlgCode(f) : 0;
}

bool IsLetterOrDigit(win::WPARAM c) { return c < 0x80 && std::isalnum(static_cast<int>(c)); }

}  // namespace

}  // namespace user

namespace win {

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  const bool key = msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR;
  bool mine = msg->hwnd && user::IsDescendant(dialog, msg->hwnd);
  if (!mine && !(key && msg->hwnd == 0 && GetActiveWindow() == dialog)) return FALSE;

  const LRESULT code = key ? user::FocusCode(dialog) : 0;
  const bool wantsAll = (code & DLGC_WANTALLKEYS) != 0;
  if (msg->message == WM_KEYDOWN && !wantsAll) {
    switch (msg->wParam) {
      case VK_TAB:
        if (code & DLGC_WANTTAB) break;
        user::MoveFocus(dialog, GetKeyState(VK_SHIFT) < 0);
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        if (code & DLGC_WANTARROWS) break;
        user::MoveInGroup(dialog, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
        return TRUE;
      case VK_RETURN: {
        HWND focus = GetFocus();
        int id = focus && user::IsDescendant(dialog, focus) && user::IsPushButton(focus)
                     ? GetDlgCtrlID(focus)
                     : user::DefaultButtonId(dialog);
        user::PressDialogButton(dialog, id ? id : IDOK);
        return TRUE;
      }
      case VK_ESCAPE:
        user::PressDialogButton(dialog, IDCANCEL);
        return TRUE;
      default:
        break;
    }
  } else if (msg->message == WM_SYSKEYDOWN && !wantsAll) {
    if (msg->wParam == VK_F4) {
      user::PressDialogButton(dialog, IDCANCEL);
      return TRUE;
    }
    if (user::IsLetterOrDigit(msg->wParam) && user::Mnemonic(dialog, static_cast<char>(msg->wParam)))
      return TRUE;
  } else if (msg->message == WM_CHAR && !wantsAll) {
    char c = static_cast<char>(msg->wParam);
    if (c == '\r' || c == '\t' || c == 0x1B) return TRUE;
    // Where the focus takes no text, a letter alone is an access key.
    if (!(code & DLGC_WANTCHARS) && std::isalnum(static_cast<unsigned char>(c)) &&
        user::Mnemonic(dialog, c))
      return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

}  // namespace win
