// Showing, hiding, minimising and restoring windows; their text and enabled state.
#include <algorithm>
#include <cstring>

#include "platform/user/windows/monitor_placement.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

// Reports the client size in WM_SIZE, except for a minimised window, which gets the icon metrics
// instead. The handler may destroy w, so a caller must look the window up again afterwards.
void SendSize(Window& w, win::WPARAM kind) {
  win::RECT c;
  win::GetClientRect(w.hwnd, &c);
  if (kind == win::SIZE_MINIMIZED) {
    c.right = static_cast<int16_t>(win::GetSystemMetrics(win::SM_CXICON));
    c.bottom = static_cast<int16_t>(win::GetSystemMetrics(win::SM_CYICON));
  }
  win::SendMessage(w.hwnd, win::WM_SIZE, kind, win::MAKELPARAM(c.right, c.bottom));
}

// A host popup menu is shown without taking activation, whatever the show command asks for.
bool Activates(const Window& w) { return !(w.exStyle & WS_EX_HOST_POPUPMENU); }

}  // namespace

// An unchanged state returns early, so no second WM_SIZE goes out. The flag is set before the
// message so that its handler already sees the new state.
void SetMinimized(Window& w, bool minimized) {
  if (w.minimized == minimized) return;
  const win::HWND hwnd = w.hwnd;
  w.minimized = minimized;
  SendSize(w, minimized ? win::SIZE_MINIMIZED : win::SIZE_RESTORED);
  if (Window* x = Find(hwnd); x && !minimized) InvalidateWhole(*x);
}

}  // namespace user

namespace win {

using user::Find;
using user::Window;

// Returns whether the window was visible before the call, not whether the call succeeded. Sent
// messages run program code that may destroy the window, so w is fetched again after each such
// step and a null ends the call.
BOOL ShowWindow(HWND hwnd, int cmd) {
  if (user::IsRemoteWindow(hwnd)) return user::RemoteShowWindow(hwnd, cmd);
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasVisible = w->visible ? TRUE : FALSE;
  host::Host& host = host::Current();

  if (cmd == SW_HIDE) {
    if (!w->visible) return wasVisible;
    SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if ((w = Find(hwnd)) == nullptr) return wasVisible;
    // Cleared only after WM_SHOWWINDOW, so the handler still finds the window visible.
    w->visible = false;
    if (w->IsChild()) {
      if (Window* p = Find(w->parent)) user::ExposeInParent(*p, w->rect);
    } else {
      host.SetShowState(w->hostId, host::ShowState::Hidden);
    }
    user::ForgetActivationOf(hwnd);
    return wasVisible;
  }

  const bool minimize = cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE;
  // SW_SHOWMAXIMIZED counts as a plain restore, in keeping with IsZoomed. SW_SHOW is neither
  // minimise nor restore, so it leaves a minimised window minimised.
  const bool restore = cmd == SW_SHOWNORMAL || cmd == SW_RESTORE || cmd == SW_SHOWMAXIMIZED ||
                       cmd == SW_SHOWNOACTIVATE;
  bool activate = !(cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWMINNOACTIVE ||
                    cmd == SW_MINIMIZE);

  if (!w->visible && !w->IsChild() && !w->shownOnce) {
    // Its place is checked as it first appears, with what set-up did to it since.
    w->shownOnce = true;
    // shownOnce is already set, so a ShowWindow reached from inside this call does not place the
    // window again.
    user::PlaceOnFirstShow(hwnd, w->rescued);
    if ((w = Find(hwnd)) == nullptr) return wasVisible;
  }
  if (!w->visible) {
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if ((w = Find(hwnd)) == nullptr) return wasVisible;
    w->visible = true;
    user::InvalidateWhole(*w);
  }
  if (w->IsChild()) return wasVisible;  // children are neither minimised nor activated

  if (minimize) {
    // Minimised once the desktop has done it: at once, or when its window manager answers
    // (a Minimized event), which may never come; meanwhile the window is shown and works.
    if (host.SetShowState(w->hostId, host::ShowState::Minimized) != host::ShowState::Minimized)
      return wasVisible;
    user::SetMinimized(*w, true);
    if ((w = Find(hwnd)) == nullptr) return wasVisible;
    // SW_MINIMIZE hands activation on; the other two keep or give it.
    if (cmd == SW_MINIMIZE && GetActiveWindow() == hwnd) user::DeactivateActive();
  } else {
    // For a minimised window, SW_SHOW (5) has restore false and asks the host for Minimized again,
    // while SW_RESTORE (9) asks for Normal.
    host.SetShowState(w->hostId, w->minimized && !restore ? host::ShowState::Minimized
                                                          : host::ShowState::Normal);
    if (restore) {
      user::SetMinimized(*w, false);
      if ((w = Find(hwnd)) == nullptr) return wasVisible;
    }
  }
  if (activate && user::Activates(*w) && !w->destroying)
    user::ActivateTopLevel(hwnd, WA_ACTIVE, true);
  return wasVisible;
}

BOOL IsIconic(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && w->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND) { return FALSE; }

// Every ancestor must be visible too: a visible button in a hidden dialog answers FALSE. The last
// look-up turns an unknown handle, for which the loop never runs, into FALSE.
BOOL IsWindowVisible(HWND hwnd) {
  // A minimised window is still visible (as its icon).
  for (Window* w = Find(hwnd); w; w = w->IsChild() ? Find(w->parent) : nullptr)
    if (!w->visible) return FALSE;
  return Find(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Enabling an enabled window compares 1 with !0, returns FALSE and sends no WM_ENABLE.
  if (enable == !wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    HWND focus = GetFocus();
    // The focus may be on a descendant, so the walk climbs from it towards hwnd. It stops at the
    // first window that is not a child, so an owned popup keeps its focus when its owner is
    // disabled.
    for (HWND f = focus; f; f = GetParent(f)) {
      if (f == hwnd) {
        SetFocus(0);
        break;
      }
      if (!Find(f) || !Find(f)->IsChild()) break;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
  }
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

void SetWindowText(HWND hwnd, const char* text) {
  if (!Find(hwnd)) return;
  // The copy keeps the characters alive and unchanged until the handler returns, even if text
  // points into storage that the handler replaces.
  std::string copy = text ? text : "";
  user::PointerParam token(copy.c_str());
  SendMessage(hwnd, WM_SETTEXT, 0, token.token());
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  Window* w = Find(hwnd);
  if (!buffer || size <= 0) return 0;
  if (!w) {
    buffer[0] = '\0';
    return 0;
  }
  // One byte is kept for the terminator: "Hello" with size 4 copies "Hel" and returns 3.
  int n = std::min<int>(static_cast<int>(w->text.size()), size - 1);
  std::memcpy(buffer, w->text.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

int GetWindowTextLength(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? static_cast<int>(w->text.size()) : 0;
}

}  // namespace win
