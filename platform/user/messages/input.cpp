// Host mouse and key events become messages: the window under the pointer (or the capture
// window) gets WM_SETCURSOR and then its mouse message, with Win16 lParam packing.
#include <cstdlib>

#include "platform/user/control_messages.h"
#include "platform/user/user.h"
#include "platform/user/windows/window_class.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {

struct InputState {
  win::POINT cursor;
  bool left = false, right = false, middle = false;
  struct Press {
    bool valid = false;
    uint32_t time = 0;
    win::HWND hwnd = 0;
    host::Button button = host::Button::Left;
    int x = 0, y = 0;
  } lastPress;
};

InputState& I() {
  static InputState s;
  return s;
}

win::WPARAM KeyFlags(const host::Event& e) {
  const InputState& s = I();
  win::WPARAM f = 0;
  if (s.left) f |= win::MK_LBUTTON;
  if (s.right) f |= win::MK_RBUTTON;
  if (s.middle) f |= win::MK_MBUTTON;
  if (e.shift) f |= win::MK_SHIFT;
  if (e.ctrl) f |= win::MK_CONTROL;
  return f;
}

// The client message for a mouse event; offsets from WM_LBUTTONDOWN give up, double click.
win::UINT ClientMessage(const host::Event& e, bool dbl) {
  if (e.type == host::EventType::MouseMove) return win::WM_MOUSEMOVE;
  win::UINT down = e.button == host::Button::Left    ? win::WM_LBUTTONDOWN
                   : e.button == host::Button::Right ? win::WM_RBUTTONDOWN
                                                     : win::WM_MBUTTONDOWN;
  if (e.type == host::EventType::MouseUp) return static_cast<win::UINT>(down + 1);
  return dbl ? static_cast<win::UINT>(down + 2) : down;
}

// Non-client messages exist for the left button and moves only.
win::UINT NonClientMessage(const host::Event& e, bool dbl) {
  if (e.type == host::EventType::MouseMove) return win::WM_NCMOUSEMOVE;
  if (e.button != host::Button::Left) return 0;
  if (e.type == host::EventType::MouseUp) return win::WM_NCLBUTTONUP;
  return dbl ? win::WM_NCLBUTTONDBLCLK : win::WM_NCLBUTTONDOWN;
}

// When an input event happened: the host's time for it, else now.
uint32_t EventTime(const host::Event& e) { return e.time ? e.time : host::Current().NowMs(); }

// An input message, stamped with when its event happened.
win::MSG InputMessage(const host::Event& e, win::HWND hwnd, win::UINT msg, win::WPARAM wParam,
                      win::LPARAM lParam) {
  win::MSG m = MakeMessage(hwnd, msg, wParam, lParam);
  m.time = EventTime(e);
  return m;
}

// Second press within the double-click time, on the same window with the same button and
// within the double-click distance: a double click. A third press starts anew.
bool IsDoubleClick(const host::Event& e, win::HWND target) {
  InputState& s = I();
  const uint32_t now = EventTime(e);
  const Window* w = Find(target);
  const bool classWants = w && w->cls && (w->cls->wc.style & win::CS_DBLCLKS);
  const auto& last = s.lastPress;
  bool dbl = classWants && last.valid && last.hwnd == target && last.button == e.button &&
             now - last.time <= win::GetDoubleClickTime() &&
             std::abs(e.screenX - last.x) <= win::GetSystemMetrics(win::SM_CXDOUBLECLK) &&
             std::abs(e.screenY - last.y) <= win::GetSystemMetrics(win::SM_CYDOUBLECLK);
  if (dbl) {
    s.lastPress.valid = false;
  } else {
    s.lastPress = InputState::Press{true, now, target, e.button, e.screenX, e.screenY};
  }
  return dbl;
}

void TrackButtons(const host::Event& e) {
  InputState& s = I();
  bool down = e.type == host::EventType::MouseDown;
  if (e.type == host::EventType::MouseMove) return;
  switch (e.button) {
    case host::Button::Left: s.left = down; break;
    case host::Button::Right: s.right = down; break;
    case host::Button::Middle: s.middle = down; break;
  }
}

}  // namespace

win::POINT LastCursorPos() { return I().cursor; }

void SetLastCursorPos(int screenX, int screenY) {
  I().cursor = win::POINT{static_cast<int16_t>(screenX), static_cast<int16_t>(screenY)};
}

void ResetInput() { I() = InputState{}; }

void NoteMouseEvent(const host::Event& e) {
  NoteHostActivity(e);
  SetLastCursorPos(e.screenX, e.screenY);
  TrackButtons(e);
}

void HandleMouseEvent(const host::Event& e) {
  SetLastCursorPos(e.screenX, e.screenY);
  TrackButtons(e);
  const bool press = e.type == host::EventType::MouseDown;
  const win::LPARAM screenPt = win::MAKELPARAM(e.screenX, e.screenY);

  if (win::HWND cap = CaptureWindow()) {
    win::POINT p{static_cast<int16_t>(e.screenX), static_cast<int16_t>(e.screenY)};
    win::ScreenToClient(cap, &p);
    bool dbl = press && IsDoubleClick(e, cap);
    Enqueue(InputMessage(e, cap, ClientMessage(e, dbl), KeyFlags(e), win::MAKELPARAM(p.x, p.y)));
    return;
  }

  const win::HWND top = WindowFromHost(e.window);
  Window* t = Find(top);
  if (!t || !t->visible || t->minimized) return;
  if (t->style & win::WS_DISABLED) {
    // The owner of a modal dialog: the press brings the dialog forward instead.
    if (press) {
      if (win::HWND dlg = ActivationTarget(top)) ActivateTopLevel(dlg, win::WA_ACTIVE, true);
    }
    return;
  }
  const win::POINT pt{static_cast<int16_t>(e.screenX), static_cast<int16_t>(e.screenY)};
  win::HWND target = DeepestWindowAt(top, pt, true);
  int hit = static_cast<int16_t>(win::SendMessage(target, win::WM_NCHITTEST, 0, screenPt));
  while (hit == win::HTTRANSPARENT) {
    Window* w = Find(target);
    if (!w || !w->IsChild()) break;
    target = w->parent;
    hit = static_cast<int16_t>(win::SendMessage(target, win::WM_NCHITTEST, 0, screenPt));
  }
  if (!Find(target)) return;

  // A press on an inactive window activates it before the press arrives.
  if (press && win::GetActiveWindow() != top && !(t->exStyle & WS_EX_HOST_POPUPMENU)) {
    ActivateTopLevel(top, win::WA_CLICKACTIVE, false);
    if (!Find(target)) return;
  }

  const bool dbl = press && IsDoubleClick(e, target);
  const win::UINT msg = hit == win::HTCLIENT ? ClientMessage(e, dbl) : NonClientMessage(e, dbl);
  win::SendMessage(target, win::WM_SETCURSOR, target,
                   win::MAKELPARAM(hit, msg ? msg : win::WM_MOUSEMOVE));
  if (!msg || !Find(target)) return;
  if (hit == win::HTCLIENT) {
    win::POINT p = pt;
    win::ScreenToClient(target, &p);
    Enqueue(InputMessage(e, target, msg, KeyFlags(e), win::MAKELPARAM(p.x, p.y)));
  } else {
    Enqueue(InputMessage(e, target, msg, static_cast<win::WPARAM>(hit), screenPt));
  }
}

void HandleKeyEvent(const host::Event& e) {
  NoteKeyEvent(e);
  win::HWND target = win::GetFocus();
  if (!target) target = win::GetActiveWindow();
  if (!target) target = WindowFromHost(e.window);
  if (!target) return;
  if (e.type == host::EventType::Text) {
    // With Alt held a letter is an access key (WM_SYSKEYDOWN), not typing.
    if (win::GetKeyState(win::VK_MENU) < 0) return;
    for (unsigned char c : TypedText(e))
      Enqueue(MakeMessage(target, win::WM_CHAR, c, 1));
    return;
  }
  const bool up = e.type == host::EventType::KeyUp;
  win::UINT msg = e.alt ? (up ? win::WM_SYSKEYUP : win::WM_SYSKEYDOWN)
                        : (up ? win::WM_KEYUP : win::WM_KEYDOWN);
  // Repeat count 1; a release also sets the previous-state and transition bits.
  win::LPARAM lParam = up ? static_cast<win::LPARAM>(0xC0000001u) : 1;
  Enqueue(MakeMessage(target, msg, static_cast<win::WPARAM>(e.key), lParam));
}

}  // namespace user
