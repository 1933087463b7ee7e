// Whether the window manager really minimised a window. A minimise is only a request: a
// tiling window manager may leave the window on the screen as it was.
#include "platform/host/sdl/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace host {

namespace {

constexpr long kIconicState = 3;  // ICCCM's WM_STATE value for an iconified window

Atom AtomOf(Display* dpy, const char* name) { return XInternAtom(dpy, name, False); }

}  // namespace

X11Window::WmState X11Window::ReadWmState() const {
  Display* dpy = static_cast<Display*>(display_);
  WmState state;
  XWindowAttributes attrs;
  if (XGetWindowAttributes(dpy, window_, &attrs)) state.viewable = attrs.map_state == IsViewable;

  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom wmState = AtomOf(dpy, "WM_STATE");
  if (XGetWindowProperty(dpy, window_, wmState, 0, 2, False, wmState, &type, &format, &count,
                         &after, &data) == Success && data) {
    if (format == 32 && count >= 1 && reinterpret_cast<long*>(data)[0] == kIconicState)
      state.iconic = true;
    XFree(data);
  }
  data = nullptr;
  const Atom hidden = AtomOf(dpy, "_NET_WM_STATE_HIDDEN");
  if (XGetWindowProperty(dpy, window_, AtomOf(dpy, "_NET_WM_STATE"), 0, 64, False, XA_ATOM,
                         &type, &format, &count, &after, &data) == Success && data) {
    if (format == 32) {
      const auto* atoms = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count; ++i)
        if (atoms[i] == hidden) state.iconic = true;
    }
    XFree(data);
  }
  return state;
}

bool X11Window::IsWmStateChange(const void* xevent) const {
  const auto* e = static_cast<const XEvent*>(xevent);
  if (e->type != PropertyNotify || e->xproperty.window != window_) return false;
  Display* dpy = static_cast<Display*>(display_);
  return e->xproperty.atom == AtomOf(dpy, "WM_STATE") ||
         e->xproperty.atom == AtomOf(dpy, "_NET_WM_STATE");
}

}  // namespace host
