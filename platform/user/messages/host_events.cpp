// What each host event does to the window table and the queue.
#include "platform/user/windows/monitor_placement.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace user {

namespace {
// Applies host events to the program's windows. ProcessHostEvent notes the activity, then switches
// on the event type: mouse and key events go on to the input handlers, while focus, size,
// exposure, drop and session events are dealt with here or by a direct call. Window events carry a
// host id, which is mapped to a top-level window and dropped if no such window is found.
DropHandler dropHandler = nullptr;
}

// Holds one handler at a time; a null one makes drops do nothing.
void SetDropHandler(DropHandler handler) { dropHandler = handler; }

void EndSession() {
  // A snapshot of the windows: the messages sent below can destroy some of them, so each handle is
  // looked up again before use.
  std::vector<win::HWND> tops = TopLevelOrder();
  std::vector<win::HWND> agreed;
  bool all = true;
  for (win::HWND h : tops) {
    if (!Find(h)) continue;
    // The first refusal ends the asking. With A, B and C, if B refuses, A alone is told that the
    // session goes on, and C hears nothing.
    if (!win::SendMessage(h, win::WM_QUERYENDSESSION, 0, 0)) {
      all = false;
      break;
    }
    agreed.push_back(h);
  }
  if (!all) {
    // The session goes on: those that agreed hear that it does not end.
    for (win::HWND h : agreed)
      if (Find(h)) win::SendMessage(h, win::WM_ENDSESSION, win::FALSE, 0);
    return;
  }
  for (win::HWND h : tops)
    if (Find(h)) win::SendMessage(h, win::WM_ENDSESSION, win::TRUE, 0);
  win::PostQuitMessage(0);
}

void ProcessHostEvent(const host::Event& e) {
  using host::EventType;
  NoteHostActivity(e);
  switch (e.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp:
      HandleMouseEvent(e);
      return;
    case EventType::KeyDown:
    case EventType::KeyUp:
    case EventType::Text:
      HandleKeyEvent(e);
      return;
    case EventType::FocusGained: {
      win::HWND top = WindowFromHost(e.window);
      Window* w = Find(top);
      if (!w || (w->exStyle & WS_EX_HOST_POPUPMENU)) return;
      // The target can be another window than the one focused, such as the modal dialog of a
      // disabled owner.
      if (win::HWND target = ActivationTarget(top)) {
        ActivateTopLevel(target, win::WA_ACTIVE, target != top);
      }
      return;
    }
    case EventType::FocusLost: {
      win::HWND top = WindowFromHost(e.window);
      // Another program has the keyboard: what the mouse was doing here ends, menus too.
      if (e.elsewhere) CancelMode();
      // Our own popup menu taking the focus leaves its owner active, as in Windows.
      if (top && top == win::GetActiveWindow() && (e.elsewhere || !PopupMenuShown()))
        DeactivateActive();
      return;
    }
    case EventType::InputTaken:
      CancelMode();
      return;
    case EventType::CloseRequested:
      // Posted, so the window closes from the message loop and not inside event handling.
      if (win::HWND top = WindowFromHost(e.window)) win::PostMessage(top, win::WM_CLOSE, 0, 0);
      return;
    case EventType::Moved:
      if (Window* w = Find(WindowFromHost(e.window))) MoveTopLevelFromHost(*w, e.screenX, e.screenY);
      return;
    case EventType::Minimized:
      if (Window* w = Find(WindowFromHost(e.window))) SetMinimized(*w, true);
      return;
    case EventType::Restored:
      if (Window* w = Find(WindowFromHost(e.window))) {
        if (!w->visible) return;
        SetMinimized(*w, false);
      }
      return;
    case EventType::Exposed:
      if (Window* w = Find(WindowFromHost(e.window)); w && w->surface)
        w->surface->dirty.Add(win::RECT{0, 0, static_cast<int16_t>(w->surface->width),
                                        static_cast<int16_t>(w->surface->height)});
      return;
    case EventType::Drop: {
      win::HWND top = WindowFromHost(e.window);
      Window* w = Find(top);
      if (!w || !dropHandler || e.paths.empty()) return;
      FrameInsets in = Insets(w->style, w->exStyle);
      // Host coordinates include the frame: x 50 with a left inset of 4 gives client x 46.
      win::POINT client{static_cast<int16_t>(e.x - in.left), static_cast<int16_t>(e.y - in.top)};
      std::vector<const char*> paths;
      // These pointers borrow the event's strings, so a handler that keeps a path must copy it.
      for (const std::string& p : e.paths) paths.push_back(p.c_str());
      dropHandler(top, client, paths.data(), static_cast<int>(paths.size()));
      return;
    }
    case EventType::SessionEnd:
      EndSession();
      return;
    case EventType::Wake:
      ServeRemoteRequests();
      return;
    case EventType::MonitorsChanged:
      FollowMonitorChange(e.screenX, e.screenY);
      return;
    case EventType::None:
      return;
  }
}

}  // namespace user
