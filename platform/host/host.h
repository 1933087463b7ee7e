// The one seam between the personality and the real desktop. USER turns host events
// into messages and hands the host its top-level windows' pixels; a desktop host (X11,
// Win32) shows them on a screen, the headless host keeps them in memory for tests and
// snapshots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace host {

// A host window: one per top-level window of the personality. 0 is none.
using WindowId = uint32_t;

enum class ShowState { Hidden, Normal, Minimized };

struct WindowParams {
  int x = 0, y = 0, width = 1, height = 1;  // outer rectangle, screen pixels
  std::string title;
  bool topmost = false;
  bool popupMenu = false;  // a transient window: menus, no taskbar entry
  bool modalDialog = false;
  WindowId owner = 0;
};

// A cursor or icon picture: ARGB pixels (alpha 0 transparent), with its hot spot.
struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  int hotX = 0, hotY = 0;
};

enum class EventType {
  None,
  MouseMove,
  MouseDown,
  MouseUp,
  KeyDown,
  KeyUp,
  Text,          // typed characters, single-byte
  FocusGained,
  FocusLost,       // elsewhere: to another program, or to none, not to a window of ours
  // Another program has taken the pointer or the keyboard from our windows (a grab of its
  // own; ours refused or ended): open menus close and tracking with the mouse ends.
  InputTaken,
  CloseRequested,  // the window manager asked a window to close
  Moved,           // the window manager moved a window: screenX, screenY is its corner now
  Minimized,
  Restored,
  Exposed,         // the host lost the window's pixels: present them all again
  Drop,            // files dropped on a window
  SessionEnd,      // SIGTERM, SIGHUP, the session ending, the display going away
  Wake,            // Wake() was called (another thread has work for the loop)
  // The desktop's monitors changed (one added, removed, moved, a new primary): Monitors()
  // answers the new layout, the primary first with its corner at (0, 0). screenX, screenY
  // say how far the coordinates of a point that stayed put on the display changed with it
  // (a monitor added left of the primary moves the primary's corner 1280 display pixels
  // right: -1280, in our pixels), 0, 0 when our origin did not move. Windows that stayed
  // where they were get no Moved event for it.
  MonitorsChanged,
};

enum class Button { Left = 1, Middle = 2, Right = 3 };

// One monitor's rectangle in screen coordinates; the primary monitor's corner is (0, 0).
struct Monitor {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

// Asked while a drag passes over a window: would a drop at this point, relative to the
// window's outer top-left corner, be taken?
using DropQuery = bool (*)(WindowId window, int x, int y);

// A pool of the window system that running programs use up, and its hard limit.
struct PoolUse {
  uint64_t used = 0;
  uint64_t limit = 0;
};

struct Event {
  EventType type = EventType::None;
  WindowId window = 0;
  int x = 0, y = 0;              // relative to the window's outer top-left corner
  int screenX = 0, screenY = 0;  // screen coordinates
  Button button = Button::Left;
  int clicks = 1;                // 2 for the second press of a double click
  // When the input happened, on NowMs's clock; 0 when the host can't tell (then it is now).
  // Double clicks are timed by it, so a busy moment between two presses doesn't part them.
  uint32_t time = 0;
  int key = 0;                   // a win::VK_* code for KeyDown/KeyUp
  bool shift = false, ctrl = false, alt = false;
  std::string text;              // Text
  std::vector<std::string> paths;  // Drop: absolute paths
  bool elsewhere = false;        // FocusLost: the focus left the program
};

class Host {
 public:
  virtual ~Host() = default;

  // The primary monitor's size, which Windows reports as the screen's.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // Every monitor, the primary first.
  virtual std::vector<Monitor> Monitors() const { return {{0, 0, ScreenWidth(), ScreenHeight()}}; }
  // Milliseconds on a monotonic clock.
  virtual uint32_t NowMs() const = 0;

  virtual WindowId CreateWindow(const WindowParams& params) = 0;
  virtual void DestroyWindow(WindowId id) = 0;
  virtual void MoveWindow(WindowId id, int x, int y, int width, int height) = 0;
  // Returns the state the window is in as the call returns. A window manager answers a
  // minimise in its own time: until it has minimised the window it stays Normal, taking
  // input, and a Minimized event follows when it has (none when it refuses, as a tiling
  // one does).
  virtual ShowState SetShowState(WindowId id, ShowState state) = 0;
  virtual void SetTitle(WindowId id, const std::string& title) = 0;
  virtual void SetTopmost(WindowId id, bool topmost) = 0;
  virtual void SetIcon(WindowId id, const Image& icon) = 0;
  virtual void Raise(WindowId id) = 0;  // bring forward and give it the focus
  // Shows the window's pixels; only the dirty part has changed since the last call.
  virtual void Present(WindowId id, const gdi::Surface& pixels, const gdi::Region& dirty) = 0;
  virtual void AcceptDrops(WindowId id, bool accept) = 0;
  // Where a window accepts drops, the host asks this whether a drag over it may be taken.
  virtual void SetDropQuery(DropQuery query) { (void)query; }

  // Hands the move of a window with the pointer to the window manager, as a press on a
  // title bar it drew would, with the left button held at the screen point. True when the
  // window manager takes it: it then moves the window itself (Moved events follow) until
  // the button goes up, which arrives as the left button's MouseUp. False when the move is
  // the program's to make.
  virtual bool BeginWindowManagerMove(WindowId id, int screenX, int screenY) {
    (void)id, (void)screenX, (void)screenY;
    return false;
  }

  virtual void SetCursor(const Image* cursor) = 0;  // null: the default arrow
  // While grabbed, every mouse event goes to the grabbing window, wherever the pointer is.
  virtual void GrabMouse(WindowId id, bool grab) = 0;
  virtual void GetMouse(int* screenX, int* screenY, bool* leftDown) const = 0;
  virtual void Beep() = 0;

  // The desktop's clipboard as text (in the personality's strings); "" when it holds no
  // text.
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string GetClipboardText() = 0;

  // Waits until an event arrives or timeoutMs passes (-1: no limit). Returns false on
  // timeout. Never spins: an idle program sleeps here.
  virtual bool WaitEvent(Event* out, int timeoutMs) = 0;
  // Returns at once: an event if one is queued.
  virtual bool PollEvent(Event* out) = 0;
  // Thread-safe: makes WaitEvent return a Wake event.
  virtual void Wake() = 0;

  // A string setting the desktop publishes to its programs (XSETTINGS), such as
  // "Net/IconThemeName"; empty when the desktop sets none.
  virtual std::string DesktopSetting(const std::string& name) const {
    (void)name;
    return "";
  }

  // The window system's own scarce pool, the one whose end keeps new programs from opening
  // a window: on X the clients connected to the server against its client limit. Nothing
  // when the host can't tell. Called every second: it must be cheap when nothing changed.
  virtual std::optional<PoolUse> WindowSystemPool() { return std::nullopt; }

  // Called once, synchronously, when the display goes away for good: the program can no
  // longer show anything but can still save. The process ends when the handler returns.
  virtual void SetDisplayLostHandler(void (*handler)()) { (void)handler; }
};

// The host in use; the loader installs one before WinMain.
Host& Current();
void Install(Host* host);  // not owned

}  // namespace host
