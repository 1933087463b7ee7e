// The window manager's own move of a window, as a title bar it drew would start it
// (_NET_WM_MOVERESIZE of the freedesktop window-manager hints).
#include "platform/host/sdl/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace host {

namespace {

constexpr long kMove = 8;     // _NET_WM_MOVERESIZE_MOVE
constexpr long kCancel = 11;  // _NET_WM_MOVERESIZE_CANCEL
constexpr long kLeftButton = 1;
constexpr long kFromApplication = 1;

// The message goes to the root window under both substructure masks, because a window manager
// listens there; the window field tells it which window is meant.
void SendMoveResize(Display* dpy, ::Window window, long x, long y, long action) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(dpy, "_NET_WM_MOVERESIZE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = x;
  e.xclient.data.l[1] = y;
  e.xclient.data.l[2] = action;
  e.xclient.data.l[3] = kLeftButton;
  e.xclient.data.l[4] = kFromApplication;
  XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &e);
  XFlush(dpy);
}

}  // namespace

// Looks for the atom in the list of hints published on the root window. The list is read anew on
// each call, and a missing one gives false.
bool X11Window::WindowManagerMoves() const {
  Display* dpy = static_cast<Display*>(display_);
  const Atom wanted = XInternAtom(dpy, "_NET_WM_MOVERESIZE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_SUPPORTED", False),
                         0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success && data) {
    if (format == 32) {
      // Xlib hands out format 32 items as longs, eight bytes each on 64-bit Linux, so the list is
      // read as Atom and not as 32-bit integers.
      const auto* atoms = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
    }
    XFree(data);
  }
  return found;
}

void X11Window::BeginWindowManagerMove(int rootX, int rootY) {
  Display* dpy = static_cast<Display*>(display_);
  // The press's own grab keeps the pointer from the window manager until let go.
  XUngrabPointer(dpy, CurrentTime);
  SendMoveResize(dpy, window_, rootX, rootY, kMove);
}

void X11Window::CancelWindowManagerMove() {
  SendMoveResize(static_cast<Display*>(display_), window_, 0, 0, kCancel);
}

void X11Window::SendLeftRelease(int rootX, int rootY) {
  Display* dpy = static_cast<Display*>(display_);
  int x = 0, y = 0;
  ::Window child = 0;
  // The event carries the point in the window's own coordinates too: with the window's corner at
  // 420,300, the root point 500,310 becomes 80,10.
  XTranslateCoordinates(dpy, DefaultRootWindow(dpy), window_, rootX, rootY, &x, &y, &child);
  XEvent e{};
  e.xbutton.type = ButtonRelease;
  e.xbutton.display = dpy;
  e.xbutton.window = window_;
  e.xbutton.root = DefaultRootWindow(dpy);
  e.xbutton.time = CurrentTime;
  e.xbutton.x = x;
  e.xbutton.y = y;
  e.xbutton.x_root = rootX;
  e.xbutton.y_root = rootY;
  // A button event's state is the one just before it, so the button being let go still counts as
  // held.
  e.xbutton.state = Button1Mask;
  e.xbutton.button = Button1;
  e.xbutton.same_screen = True;
  // Through the server, so it comes after every move the window manager reported.
  XSendEvent(dpy, window_, False, ButtonReleaseMask, &e);
  XFlush(dpy);
}

// Crossing events made by the end of a pointer grab carry NotifyUngrab; a pointer that merely
// moves in or out gives NotifyNormal and doesn't count.
bool X11Window::IsGrabEnd(const void* xevent) const {
  const auto* e = static_cast<const XEvent*>(xevent);
  return (e->type == EnterNotify || e->type == LeaveNotify) &&
         e->xcrossing.window == window_ && e->xcrossing.mode == NotifyUngrab;
}

// Translating the window's own corner gives its display position even when a window manager's
// frame is its parent.
bool X11Window::RootPosition(int* x, int* y) const {
  Display* dpy = static_cast<Display*>(display_);
  ::Window child = 0;
  return XTranslateCoordinates(dpy, window_, DefaultRootWindow(dpy), 0, 0, x, y, &child);
}

}  // namespace host
