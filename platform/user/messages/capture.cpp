// Mouse capture: while a window holds it, it gets every mouse message wherever the pointer
// is, and the host grabs the mouse for it.
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {
win::HWND capture = 0;
host::WindowId grabbed = 0;

void Grab(host::WindowId id) {
  host::Host& host = host::Current();
  if (grabbed && grabbed != id) host.GrabMouse(grabbed, false);
  if (id && id != grabbed) host.GrabMouse(id, true);
  grabbed = id;
}
}  // namespace

win::HWND CaptureWindow() { return Find(capture) ? capture : 0; }

void ForgetCaptureOf(win::HWND hwnd) {
  if (capture == hwnd) win::ReleaseCapture();
}

// Grabs for a modal loop that tracks the mouse without a capture window (the move loop),
// and gives the grab back to the capture window afterwards.
void GrabForLoop(win::HWND hwnd, bool grab) {
  if (grab) {
    Grab(HostWindow(hwnd));
  } else {
    Grab(capture ? HostWindow(capture) : 0);
  }
}

void CancelMode() {
  const win::HWND held = CaptureWindow();
  if (!held) return;
  win::SendMessage(held, win::WM_CANCELMODE, 0, 0);
  // The pointer is another program's now, whatever the window made of the message.
  if (CaptureWindow() == held) win::ReleaseCapture();
  // A modal loop waiting for its next message (a menu's, a scroll bar's) wakes to see it.
  if (Find(held)) win::PostMessage(held, win::WM_NULL, 0, 0);
}

bool TakesInputAway(const host::Event& e) {
  return e.type == host::EventType::InputTaken ||
         (e.type == host::EventType::FocusLost && e.elsewhere);
}

void ResetCapture() {
  capture = 0;
  grabbed = 0;
}

}  // namespace user

namespace win {

HWND SetCapture(HWND hwnd) {
  HWND old = user::CaptureWindow();
  if (hwnd && !user::Find(hwnd)) return old;
  user::capture = hwnd;
  user::Grab(hwnd ? user::HostWindow(hwnd) : 0);
  return old;
}

void ReleaseCapture() {
  user::capture = 0;
  user::Grab(0);
}

HWND GetCapture() { return user::CaptureWindow(); }

}  // namespace win
