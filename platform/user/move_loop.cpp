// The modal loop that moves a window with the mouse after a press on its caption. It
// keeps painting and firing timers, leaves the cursor alone, and ends on the release,
// which it then posts to the window as WM_LBUTTONUP so that the window's own button-up
// handling sees it.
#include "platform/user/user.h"
#include "platform/user/wm.h"

namespace user {

void RunMoveLoop(win::HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  host::Host& host = host::Current();
  int mx = 0, my = 0;
  bool down = false;
  host.GetMouse(&mx, &my, &down);
  const win::POINT start = LastCursorPos();
  const win::RECT r0 = w->rect;
  win::POINT release = start;

  if (down) {
    GrabForLoop(hwnd, true);
    for (;;) {
      host::Event e;
      bool got = host.PollEvent(&e);
      if (!got) {
        win::MSG m;
        if (FetchMessage(&m, 0, 0, 0, true, false)) {
          if (m.message == win::WM_QUIT) {
            win::PostQuitMessage(static_cast<int16_t>(m.wParam));
            break;
          }
          win::TranslateMessage(&m);
          win::DispatchMessage(&m);
          if (!Find(hwnd)) break;
          continue;
        }
        PresentAll();
        got = host.WaitEvent(&e, MsUntilNextTimer());
        if (!got) continue;
      }
      const bool mouse = e.type == host::EventType::MouseMove ||
                         e.type == host::EventType::MouseDown ||
                         e.type == host::EventType::MouseUp;
      if (!mouse) {
        ProcessHostEvent(e);
        if (!Find(hwnd)) break;
        continue;
      }
      NoteMouseEvent(e);
      release = win::POINT{static_cast<int16_t>(e.screenX), static_cast<int16_t>(e.screenY)};
      const int dx = e.screenX - start.x, dy = e.screenY - start.y;
      win::MoveWindow(hwnd, r0.left + dx, r0.top + dy, r0.right - r0.left, r0.bottom - r0.top,
                      win::FALSE);
      if (!Find(hwnd)) break;
      if (e.type == host::EventType::MouseUp && e.button == host::Button::Left) break;
    }
    GrabForLoop(hwnd, false);
  }
  if (!Find(hwnd)) return;
  win::POINT p = release;
  win::ScreenToClient(hwnd, &p);
  Enqueue(MakeMessage(hwnd, win::WM_LBUTTONUP, 0, win::MAKELPARAM(p.x, p.y)));
}

}  // namespace user
