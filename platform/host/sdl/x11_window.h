// The X11 side of an SDL window, when SDL runs on X11: what SDL doesn't do, or does at a cost
// an idle program can't pay. Pixels go up as PutImage requests and a flush, without SDL's
// XSync after every update, which costs a second wake-up each tick.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/host/sdl/x11_upload.h"

struct SDL_Window;

namespace host {

class X11Window {
 public:
  using Rect = PixelRect;

  // Null when the window is not an X11 window.
  static std::unique_ptr<X11Window> Of(SDL_Window* window);
  ~X11Window();

  // False when the window's visual doesn't take our pixels as they are (then SDL's
  // framebuffer does the work).
  bool TakesOurPixels() const { return direct_; }
  unsigned long Id() const { return window_; }
  // Shows the rectangles of our pixels, each pixel as a scale x scale block. Returns the
  // bytes written (see X11Upload::Put).
  size_t Put(const gdi::Surface& pixels, const std::vector<Rect>& rects, int scale = 1,
             bool fresh = false);
  void SetIconName(const std::string& latin1);
  // Asks for the window to be shown, or withdrawn, without waiting for the window manager.
  void Map();
  void Withdraw();
  // Waits up to timeoutMs for the window to be mapped; false when it is not by then.
  bool WaitMapped(int timeoutMs) const;
  void Bell();
  // The connection to the display, to wait on; and whether Xlib already holds events read
  // from it that SDL hasn't taken yet (then waiting on the connection would miss them).
  int ConnectionFd() const;
  bool HoldsEvents() const;
  // Whether events are waiting anywhere: in Xlib's queue, in the queue below it (a flush or
  // a reply may have read events off the connection) or on the connection. One read at
  // most, where pumping SDL's events costs several.
  bool EventsArrived() const;
  // How many requests have gone out on the connection: any of them may have read events.
  unsigned long RequestsSent() const;
  // The pointer as the X server has it now, with SDL's button mask.
  bool QueryPointer(int* x, int* y, uint32_t* sdlButtons) const;

  // The X server's time of a button press or release (an XEvent), in milliseconds.
  static bool ButtonTime(const void* xevent, uint32_t* serverMs);
  // Where a button press or release happened: on the screen, and in the window it went to.
  static bool ButtonPlace(const void* xevent, int* rootX, int* rootY, int* x, int* y);

  // The window belongs to owner's: the window manager keeps it above and with it.
  void SetTransientFor(const X11Window& owner);

  // What the window manager really did with the window (x11_wm_state.cpp): minimised
  // when it says the window is iconic (WM_STATE) or hidden (_NET_WM_STATE_HIDDEN).
  struct WmState {
    bool viewable = false;  // mapped and shown on the screen
    bool iconic = false;
  };
  WmState ReadWmState() const;
  // Whether an XEvent says that one of those two properties of this window changed.
  bool IsWmStateChange(const void* xevent) const;

  // The window manager's own move (x11_move_resize.cpp): whether it offers it, handing it
  // the move of this window with the left button held at a root point, calling it off,
  // and telling the program's toolkit that the button went up (the window manager's grab
  // kept the release from it).
  bool WindowManagerMoves() const;
  void BeginWindowManagerMove(int rootX, int rootY);
  void CancelWindowManagerMove();
  void SendLeftRelease(int rootX, int rootY);
  // Whether an XEvent is the crossing into or out of this window that the server sends
  // when another client's pointer grab ends, as the window manager's does with its move.
  bool IsGrabEnd(const void* xevent) const;
  // The window's outer top-left on the screen, as the X server has it now.
  bool RootPosition(int* x, int* y) const;

  // Runs handler when the connection to the display breaks; Xlib ends the process after.
  static void OnConnectionLost(void (*handler)());

 private:
  X11Window() = default;
  void* display_ = nullptr;
  unsigned long window_ = 0;
  void* gc_ = nullptr;
  void* visual_ = nullptr;
  int depth_ = 0;
  bool direct_ = false;
  std::unique_ptr<X11Upload> upload_;
};

}  // namespace host
