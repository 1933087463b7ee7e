// The host on an X server (natively, or XWayland under Wayland), spoken to through XCB: one
// undecorated X window per top-level window, our own pixels uploaded as they change
// (through shared memory where the server has it), input, focus and the window manager's
// doings turned into host events, and a loop that sleeps on the connection until the next
// input or timer.
#pragma once

#include <xcb/xcb.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/cursor_cache.h"
#include "platform/host/host.h"
#include "platform/host/host_scale.h"
#include "platform/host/press_clock.h"
#include "platform/host/x11/x11_atoms.h"
#include "platform/host/x11/x11_client_slots.h"
#include "platform/host/x11/x11_clipboard.h"
#include "platform/host/x11/x11_dnd.h"
#include "platform/host/x11/x11_keyboard.h"
#include "platform/host/x11/x11_upload.h"

namespace host {

class X11Host : public Host {
 public:
  // Connects to DISPLAY, with each of our pixels shown as scale x scale (0: the scale the
  // desktop asks for); on failure returns null and says why in *error.
  static std::unique_ptr<X11Host> Open(int scale, std::string* error);
  ~X11Host() override;

  int ScreenWidth() const override { return monitors_.front().width; }
  int ScreenHeight() const override { return monitors_.front().height; }
  std::vector<Monitor> Monitors() const override { return monitors_; }
  uint32_t NowMs() const override;

  WindowId CreateWindow(const WindowParams& params) override;
  void DestroyWindow(WindowId id) override;
  void MoveWindow(WindowId id, int x, int y, int width, int height) override;
  ShowState SetShowState(WindowId id, ShowState state) override;
  void SetTitle(WindowId id, const std::string& title) override;
  void SetTopmost(WindowId id, bool topmost) override;
  void SetIcon(WindowId id, const Image& icon) override;
  void Raise(WindowId id) override;
  void Present(WindowId id, const gdi::Surface& pixels, const gdi::Region& dirty) override;
  void AcceptDrops(WindowId id, bool accept) override;
  void SetDropQuery(DropQuery query) override { dropQuery_ = query; }
  bool BeginWindowManagerMove(WindowId id, int screenX, int screenY) override;
  void SetCursor(const Image* cursor) override;
  void GrabMouse(WindowId id, bool grab) override;
  void GetMouse(int* screenX, int* screenY, bool* leftDown) const override;
  void Beep() override;
  void SetClipboardText(const std::string& text) override;
  std::string GetClipboardText() override;
  bool WaitEvent(Event* out, int timeoutMs) override;
  bool PollEvent(Event* out) override;
  void Wake() override;
  std::string DesktopSetting(const std::string& name) const override;
  std::optional<PoolUse> WindowSystemPool() override;
  void SetDisplayLostHandler(void (*handler)()) override { displayLost_ = handler; }

 private:
  struct Window {
    xcb_window_t xid = 0;
    int x = 0, y = 0, width = 1, height = 1;  // ours: our screen's pixels
    ShowState state = ShowState::Hidden;
    bool popup = false, box = false, topmost = false;
    WindowId owner = 0;  // the window it belongs to (a box's, a menu's)
    mutable bool netStateSet = false;  // it has a _NET_WM_STATE of ours
    bool fullUpload = true;  // the window's pixels are lost or unknown
    const gdi::Surface* lastPixels = nullptr;
    std::unique_ptr<X11Upload> upload;
    xcb_window_t parent = 0;  // the window manager's frame, or the root
    bool acceptsDrops = false;
    bool minimizeAsked = false;  // shown, until the window manager minimises it
    uint32_t mapAskedAt = 0;  // asked to be mapped then, and not mapped yet; 0: not waiting
    // Before the first map its size and place are only noted: the window is made anew at
    // them as it is first mapped, and the window manager never sees a change of either.
    bool mappedOnce = false;
    bool changedUnmapped = false;
    bool iconicHint = false;  // the WM_HINTS initial state said iconic
    std::string title;  // Latin-1
    std::vector<uint32_t> icon;  // _NET_WM_ICON as set
  };

  X11Host() = default;
  bool Connect(int scale, std::string* error);
  // Asks for the monitors (RandR 1.5's list, else its outputs, else the screen), in
  // display pixels, the primary first.
  std::vector<Monitor> ReadMonitors();
  // Takes a new monitor layout: our screen over it, and a MonitorsChanged event (and a
  // Moved for each window whose place on our screen changed with the origin).
  void TakeMonitors(const std::vector<Monitor>& display, bool announce);
  // Asks for the window to be mapped (the window manager may drop the request while it is
  // still starting: the loop asks again each second until the window is mapped).
  void Map(Window& w);
  // The X window of a window of ours, with every property we give it.
  void MakeXWindow(Window& w);
  void MakeAnew(WindowId id, Window& w);
  int RemapUnanswered();
  // Brings the window forward with the focus, through the window manager where it offers it.
  void Activate(Window& w);
  Window* Find(WindowId id);
  const Window* Find(WindowId id) const;
  Window* FindX(xcb_window_t xid);
  WindowId IdOfX(xcb_window_t xid) const;
  bool FocusIsOurs() const;
  bool GrabRefused(Event* out);
  void NoteInputTaken(xcb_window_t xid);

  // Properties and messages (x11_host_wm.cpp).
  void SetNames(const Window& w, const std::string& latin1);
  void SetSizeHints(const Window& w);
  void SetWmHints(Window& w, bool iconic);
  void SetNetState(const Window& w);
  void SendToRoot(xcb_window_t window, xcb_atom_t type, uint32_t l0, uint32_t l1 = 0,
                  uint32_t l2 = 0, uint32_t l3 = 0, uint32_t l4 = 0);
  void ChangeNetState(const Window& w, bool add, xcb_atom_t state);
  bool WindowManagerSupports(xcb_atom_t hint) const;
  struct WmState {
    bool viewable = false;
    bool iconic = false;
  };
  WmState ReadWmState(const Window& w) const;
  void FollowWindowManagerMove();
  bool FollowWmState(Window& w, Event* out);
  void EndWindowManagerMove(bool released);
  int WindowManagerWait(int wait, bool* cut) const;

  // Events (x11_host_events.cpp): the next X event, from what has been read or from the
  // connection; and one X event as ours, false for one we don't pass on.
  xcb_generic_event_t* NextXEvent(bool read);
  bool Translate(xcb_generic_event_t* e, Event* out);
  bool TranslatePointer(xcb_generic_event_t* e, Event* out);
  bool TranslateKey(xcb_generic_event_t* e, Event* out);
  bool TranslateClientMessage(xcb_generic_event_t* e, Event* out);
  bool TranslateConfigure(xcb_generic_event_t* e, Event* out);
  bool Queued(Event* out);
  void Queue(const Event& e) { ready_.push_back(e); }
  void NoteTime(uint32_t serverTime);
  bool TakeEndRequest(Event* out);
  void CheckConnection();
  bool lostHandled_ = false;
  bool DropEvent(const XdndTarget::Drop& drop, Event* out);
  bool DragWouldBeTaken(xcb_window_t window, int rootX, int rootY);

  void Upload(Window& w, const gdi::Surface& pixels, const gdi::Region* dirty);
  void ApplyCursor(xcb_window_t window) const;
  void SetRootEvents(uint32_t mask);

  xcb_connection_t* c_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  int screenNumber_ = 0;
  xcb_visualid_t visual_ = 0;
  uint8_t depth_ = 24;
  X11Upload::Format format_;  // how the visual takes our 0x00RRGGBB words
  bool lateAtomsSent_ = false;
  xcb_gcontext_t gc_ = 0;
  X11Atoms atoms_;
  ScreenMap map_;
  std::vector<Monitor> display_;   // display pixels, the primary first
  std::vector<Monitor> monitors_;  // on our screen
  uint8_t randrEvent_ = 0;         // RandR's first event code; 0 without RandR
  bool randrMonitors_ = false;     // the server lists monitors (RandR 1.5)
  uint32_t rootEvents_ = 0;        // what we hear of the root window
  std::map<WindowId, Window> windows_;
  WindowId nextId_ = 1;
  std::deque<Event> ready_;        // events made ahead of being asked for
  xcb_generic_event_t* peeked_ = nullptr;  // read ahead, not handled yet
  // A wait ended with nothing to read (a timer fell due) at quietAt_: until the next wait,
  // and for 2 ms at most, the looks for events take XCB's queue without reading the
  // connection again (a failed read each). What arrives meanwhile is read by the next
  // wait's first look, before it flushes and sleeps.
  bool quiet_ = false;
  uint32_t quietAt_ = 0;
  std::deque<xcb_generic_event_t*> kept_;  // read while a transfer was waited for
  std::unique_ptr<X11Keyboard> keyboard_;
  std::unique_ptr<X11Clipboard> clipboard_;
  std::unique_ptr<XdndTarget> dnd_;
  DropQuery dropQuery_ = nullptr;
  std::unique_ptr<X11ClientSlots> slots_;
  CursorCache<xcb_cursor_t> cursors_;
  xcb_cursor_t cursor_ = 0;  // on every window of ours; 0: the desktop's arrow
  uint32_t renderFormat_ = 0;  // XRender's ARGB32 picture format, once looked up
  bool renderLooked_ = false;
  PressClock pressClock_;
  uint32_t lastServerTime_ = 0;  // of the last input or property event
  xcb_window_t grab_ = 0;
  // The pointer grab asked for last: its answer is looked at as it comes, for a grab
  // refused, and crossing events after it tell of one another program ended.
  xcb_grab_pointer_cookie_t grabAsked_{0};
  bool grabAnswerDue_ = false;
  WindowId wmMoving_ = 0;
  uint32_t moveCheckedAt_ = 0;
  bool moveGrabEnded_ = false;
  int wakeFd_ = -1;
  void (*displayLost_)() = nullptr;
  std::string hostName_;
  std::vector<PixelRect> uploadRects_;  // kept between uploads
};

}  // namespace host
