// The modal loop that moves a window with the mouse after a press on its caption. It
// keeps painting and firing timers, leaves the cursor alone, and ends on the release,
// which it then posts to the window as WM_LBUTTONUP so that the window's own button-up
// handling sees it.
//
// Once the pointer really moves, a top-level window's move is offered to the window
// manager, as toolkits with their own title bars do: some window managers ignore a
// program's own moves, and a window manager's move snaps and clamps as the desktop does.
// The window then goes where the window manager puts it (its Moved events) and the loop
// only waits for the release. A press and release without moving stays a click.
//
// Input that arrives in one burst (a remote desktop, an input stack that merges events)
// may hold the motion and the release before the loop has begun: a window manager handed
// the move then would find no button held and do nothing, so the loop moves the window
// itself, by the whole distance, whenever the button is already up, and when the window
// manager, handed the move as the button went up, never moved it.
#include <cstdlib>

#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {
// How far the pointer goes, in either direction, before the window manager gets the move:
// a hand's jitter during a click is no move.
constexpr int kMoveStartDistance = 3;

bool ButtonStillDown(host::Host& host) {
  bool down = false;
  host.GetMouse(nullptr, nullptr, &down);
  return down;
}
}  // namespace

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
  bool handedOver = false;  // the window manager is moving the window
  win::RECT handedFrom = r0;  // where the window was then
  // Already up: the release is queued, and what comes before it is all there is.
  const bool upAlready = !down;

  GrabForLoop(hwnd, true);
  for (;;) {
    host::Event e;
    bool got = host.PollEvent(&e);
    if (!got && upAlready) break;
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
      got = host.WaitEvent(&e, WaitTimeout());
      if (!got) continue;
    }
    const bool mouse = e.type == host::EventType::MouseMove ||
                       e.type == host::EventType::MouseDown ||
                       e.type == host::EventType::MouseUp;
    if (!mouse) {
      ProcessHostEvent(e);
      if (!Find(hwnd)) break;
      // Another program took the pointer: the window stays where the drag had it. The
      // window manager's own grab, for the move it was handed, takes nothing.
      if (!handedOver && TakesInputAway(e)) break;
      continue;
    }
    if ((w = Find(hwnd)) == nullptr) break;
    NoteMouseEvent(e);
    release = win::POINT{static_cast<int16_t>(e.screenX), static_cast<int16_t>(e.screenY)};
    const bool released = e.type == host::EventType::MouseUp && e.button == host::Button::Left;
    const int dx = e.screenX - start.x, dy = e.screenY - start.y;
    if (!handedOver && !released && !upAlready && !w->IsChild() &&
        (std::abs(dx) >= kMoveStartDistance || std::abs(dy) >= kMoveStartDistance) &&
        ButtonStillDown(host)) {
      GrabForLoop(hwnd, false);
      handedOver = host.BeginWindowManagerMove(w->hostId, start.x, start.y);
      if (!handedOver) GrabForLoop(hwnd, true);
      handedFrom = w->rect;
    }
    if (!handedOver) {
      win::MoveWindow(hwnd, r0.left + dx, r0.top + dy, r0.right - r0.left,
                      r0.bottom - r0.top, win::FALSE);
    }
    if ((w = Find(hwnd)) == nullptr) break;
    if (released) break;
  }
  GrabForLoop(hwnd, false);
  if ((w = Find(hwnd)) == nullptr) return;
  // The button went up before the window manager took the move, and it never moved the
  // window: the program moves it by the whole distance.
  const int dx = release.x - start.x, dy = release.y - start.y;
  if (handedOver && w->rect == handedFrom &&
      (std::abs(dx) >= kMoveStartDistance || std::abs(dy) >= kMoveStartDistance)) {
    win::MoveWindow(hwnd, r0.left + dx, r0.top + dy, r0.right - r0.left, r0.bottom - r0.top,
                    win::FALSE);
    if (!Find(hwnd)) return;
  }
  win::POINT p = release;
  win::ScreenToClient(hwnd, &p);
  Enqueue(MakeMessage(hwnd, win::WM_LBUTTONUP, 0, win::MAKELPARAM(p.x, p.y)));
}

}  // namespace user
