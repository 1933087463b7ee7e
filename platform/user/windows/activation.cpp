// The active top-level window and the focus window.
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

// Kept as handles rather than pointers, so a window freed meanwhile shows up as null from Find; 0
// means none.
struct ActivationState {
  win::HWND active = 0;
  win::HWND focus = 0;
};

ActivationState& A() {
  static ActivationState a;
  return a;
}

bool CanBeActive(const Window* w) {
  return w && !w->IsChild() && w->visible && !w->destroying &&
         !(w->exStyle & WS_EX_HOST_POPUPMENU) && !(w->style & win::WS_DISABLED);
}

bool IsWithin(win::HWND hwnd, win::HWND ancestor) {
  // Climbs parent links and stops at the first window that is no child, so a popup is not within
  // its owner.
  for (Window* w = Find(hwnd); w; w = w->IsChild() ? Find(w->parent) : nullptr)
    if (w->hwnd == ancestor) return true;
  return false;
}

// The window that takes over when the active one goes: its owner, else the next one.
win::HWND Successor(win::HWND leaving) {
  Window* w = Find(leaving);
  if (w && w->owner) {
    Window* o = Find(w->owner);
    if (CanBeActive(o) && !o->minimized) return o->hwnd;
  }
  for (win::HWND h : TopLevelOrder()) {
    Window* c = Find(h);
    if (h != leaving && CanBeActive(c) && !c->minimized) return h;
  }
  return 0;
}

}  // namespace

void ActivateTopLevel(win::HWND top, win::WPARAM how, bool raiseHost) {
  Window* t = Find(top);
  if (!t || t->IsChild() || (t->exStyle & WS_EX_HOST_POPUPMENU)) return;
  // Comes before the test below, so a window that is already active still gets its host window
  // raised.
  if (raiseHost) host::Current().Raise(t->hostId);
  if (A().active == top) return;
  const win::HWND old = A().active;
  // Stored before any message goes out: a handler that asks for the active window gets top, and a
  // nested call for top returns at the test above instead of recursing.
  A().active = top;
  if (Find(old)) {
    win::SendMessage(old, win::WM_NCACTIVATE, win::FALSE, 0);
    win::SendMessage(old, win::WM_ACTIVATE, win::WA_INACTIVE,
                     win::MAKELPARAM(top, win::IsIconic(old)));
  }
  // The old window's handlers may have destroyed top or activated another window, and then top
  // must not be told it is active.
  if (!Find(top) || A().active != top) return;
  win::SendMessage(top, win::WM_NCACTIVATE, win::TRUE, 0);
  win::SendMessage(top, win::WM_ACTIVATE, how, win::MAKELPARAM(old, win::IsIconic(top)));
}

void DeactivateActive() {
  const win::HWND old = A().active;
  if (!old) return;
  A().active = 0;
  if (Find(old)) {
    win::SendMessage(old, win::WM_NCACTIVATE, win::FALSE, 0);
    win::SendMessage(old, win::WM_ACTIVATE, win::WA_INACTIVE,
                     win::MAKELPARAM(0, win::IsIconic(old)));
  }
  // The handlers above may have moved the focus, so it is read afresh and dropped only if still
  // inside the old window.
  if (A().focus && IsWithin(A().focus, old)) win::SetFocus(0);
}

void ForgetActivationOf(win::HWND hwnd) {
  ActivationState& a = A();
  if (a.focus && IsWithin(a.focus, hwnd)) {
    Window* w = Find(hwnd);
    win::HWND old = a.focus;
    // Cleared first, so the WM_KILLFOCUS handler sees no focus window. If hwnd is gone or being
    // destroyed, neither this message nor the inactive ones below are sent.
    a.focus = 0;
    if (w && !w->destroying) win::SendMessage(old, win::WM_KILLFOCUS, 0, 0);
  }
  if (a.active == hwnd) {
    Window* w = Find(hwnd);
    a.active = 0;
    if (w && !w->destroying) {
      win::SendMessage(hwnd, win::WM_NCACTIVATE, win::FALSE, 0);
      win::SendMessage(hwnd, win::WM_ACTIVATE, win::WA_INACTIVE, 0);
    }
    if (win::HWND next = Successor(hwnd)) ActivateTopLevel(next, win::WA_ACTIVE, true);
  }
}

void ResetActivation() { A() = ActivationState{}; }

// Host focus for a window that cannot take it (the owner of a modal dialog) goes to the
// enabled window it owns.
win::HWND ActivationTarget(win::HWND top) {
  Window* t = Find(top);
  if (!t) return 0;
  if (!(t->style & win::WS_DISABLED)) return top;
  for (win::HWND h : TopLevelOrder()) {
    Window* c = Find(h);
    if (c && c->owner == top && CanBeActive(c)) return h;
  }
  return 0;
}

bool PopupMenuShown() {
  for (win::HWND h : TopLevelOrder()) {
    Window* w = Find(h);
    if (w && w->visible && (w->exStyle & WS_EX_HOST_POPUPMENU)) return true;
  }
  return false;
}

}  // namespace user

namespace win {

HWND GetActiveWindow() { return user::A().active; }

HWND SetActiveWindow(HWND hwnd) {
  HWND old = user::A().active;
  HWND top = user::TopLevel(hwnd);
  if (top) user::ActivateTopLevel(top, WA_ACTIVE, true);
  return old;
}

HWND GetFocus() { return user::A().focus; }

HWND SetFocus(HWND hwnd) {
  user::ActivationState& a = user::A();
  const HWND old = a.focus;
  if (hwnd == old) return old;
  if (hwnd) {
    user::Window* w = user::Find(hwnd);
    // A refusal returns 0 and leaves the focus where it was; hwnd 0 skips these checks and clears
    // the focus.
    if (!w || w->destroying || (w->style & WS_DISABLED)) return 0;
    HWND top = user::TopLevel(hwnd);
    if (top != a.active) user::ActivateTopLevel(top, WA_ACTIVE, true);
    // Activation sends messages, and their handlers may have destroyed hwnd.
    if (!user::Find(hwnd)) return 0;
  }
  a.focus = hwnd;
  if (user::Find(old)) SendMessage(old, WM_KILLFOCUS, hwnd, 0);
  // The WM_KILLFOCUS handler may have moved the focus on or destroyed hwnd, which then must not
  // hear that it has the focus.
  if (hwnd && a.focus == hwnd && user::Find(hwnd)) SendMessage(hwnd, WM_SETFOCUS, old, 0);
  return old;
}

}  // namespace win
