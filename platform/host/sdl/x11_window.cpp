/*
 * Reaches the X11 window beneath an SDL window. Of takes the display and window id from SDL, and
 * the methods then make Xlib calls on that same connection, which stays SDL's. Pixels go through
 * an X11Upload, made when the visual stores them just as ours are laid out; without it Put writes
 * nothing. The calls that look for events count them and leave them queued, so that SDL still
 * reads them. Map, Withdraw, Bell and SetIconName flush themselves, since Xlib would otherwise
 * hold their requests in its buffer.
 */
#include "platform/host/sdl/x11_window.h"


#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include "platform/host/sdl/sdl_keys.h"

namespace host {
namespace {

void (*connectionLost)() = nullptr;

// once is set before the handler runs: if the handler touches the broken display and Xlib comes
// back here, the second call goes straight to _exit.
int OnIoError(Display*) {
  static bool once = false;
  if (!once && connectionLost) {
    once = true;
    connectionLost();
  }
  // Not exit: that would run static destructors, which might call Xlib again on the dead
  // connection.
  _exit(0);
}

}  // namespace

std::unique_ptr<X11Window> X11Window::Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills in the rest, so it has to be set first.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  std::unique_ptr<X11Window> w(new X11Window());
  Display* dpy = info.info.x11.display;
  w->display_ = dpy;
  w->window_ = info.info.x11.window;
  XWindowAttributes attrs;
  if (XGetWindowAttributes(dpy, w->window_, &attrs)) {
    w->visual_ = attrs.visual;
    w->depth_ = attrs.depth;
    // Our pixels are 0x00RRGGBB words: a 24-bit true-colour visual stored in 32 bits.
    int bitsPerPixel = 0;
    int formats = 0;
    if (XPixmapFormatValues* f = XListPixmapFormats(dpy, &formats)) {
      // Depth alone doesn't give a pixel's size in memory: depth 24 may be stored in 24 bits or in
      // 32.
      for (int i = 0; i < formats; ++i)
        if (f[i].depth == attrs.depth) bitsPerPixel = f[i].bits_per_pixel;
      XFree(f);
    }
    w->direct_ = attrs.visual->red_mask == 0xFF0000 && attrs.visual->green_mask == 0xFF00 &&
                 attrs.visual->blue_mask == 0xFF && bitsPerPixel == 32 &&
                 (attrs.depth == 24 || attrs.depth == 32);
  }
  w->gc_ = XCreateGC(dpy, w->window_, 0, nullptr);
  if (w->direct_) {
    w->upload_ = std::make_unique<X11Upload>(dpy, static_cast<uint32_t>(w->window_),
                                             static_cast<uint32_t>(XGContextFromGC(static_cast<GC>(w->gc_))),
                                             static_cast<uint8_t>(w->depth_));
  }
  return w;
}

// XFreeGC needs the display still open, so this object has to go before SDL closes its connection.
X11Window::~X11Window() {
  if (gc_) XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
}

size_t X11Window::Put(const gdi::Surface& pixels, const std::vector<Rect>& rects, int scale,
                      bool fresh) {
  if (!upload_) return 0;
  return upload_->Put(pixels, rects, scale, fresh);
}

void X11Window::SetIconName(const std::string& latin1) {
  Display* dpy = static_cast<Display*>(display_);
  XChangeProperty(dpy, window_, XA_WM_ICON_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()),
                  static_cast<int>(latin1.size()));
  const std::string utf8 = Utf8FromLatin1(latin1);
  XChangeProperty(dpy, window_, XInternAtom(dpy, "_NET_WM_ICON_NAME", False),
                  XInternAtom(dpy, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
  XFlush(dpy);
}

void X11Window::Map() {
  Display* dpy = static_cast<Display*>(display_);
  XMapRaised(dpy, window_);
  XFlush(dpy);
}

void X11Window::Withdraw() {
  Display* dpy = static_cast<Display*>(display_);
  // Besides unmapping, this sends the root window a made-up UnmapNotify, so that a window manager
  // learns of it even when the window was iconic and so already unmapped.
  XWithdrawWindow(dpy, window_, DefaultScreen(dpy));
  XFlush(dpy);
}

// Looks first and sleeps after: a timeout of 0 looks once, one of 12 looks at 0, 5, 10 and 15. The
// count is of sleeps, so the real wait runs a little longer.
bool X11Window::WaitMapped(int timeoutMs) const {
  Display* dpy = static_cast<Display*>(display_);
  // The window's state, asked of the server, leaves the events where SDL will read them.
  for (int waited = 0;; waited += 5) {
    XWindowAttributes attrs;
    if (XGetWindowAttributes(dpy, window_, &attrs) && attrs.map_state != IsUnmapped) return true;
    if (waited >= timeoutMs) return false;
    usleep(5000);
  }
}

void X11Window::Bell() {
  Display* dpy = static_cast<Display*>(display_);
  XBell(dpy, 0);
  XFlush(dpy);
}

int X11Window::ConnectionFd() const { return ConnectionNumber(static_cast<Display*>(display_)); }

bool X11Window::HoldsEvents() const {
  return XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0;
}

bool X11Window::EventsArrived() const {
  return XEventsQueued(static_cast<Display*>(display_), QueuedAfterReading) > 0;
}

// The serial number the next request will get, read without sending one; two equal readings mean
// nothing was sent in between.
unsigned long X11Window::RequestsSent() const {
  return NextRequest(static_cast<Display*>(display_));
}

bool X11Window::QueryPointer(int* x, int* y, uint32_t* sdlButtons) const {
  Display* dpy = static_cast<Display*>(display_);
  ::Window root = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  // False when the pointer is on another screen; the outputs are then left as they were.
  if (!XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rx, &ry, &wx, &wy, &mask))
    return false;
  *x = rx;
  *y = ry;
  *sdlButtons = ((mask & Button1Mask) ? SDL_BUTTON_LMASK : 0) |
                ((mask & Button2Mask) ? SDL_BUTTON_MMASK : 0) |
                ((mask & Button3Mask) ? SDL_BUTTON_RMASK : 0);
  return true;
}

bool X11Window::ButtonTime(const void* xevent, uint32_t* serverMs) {
  const auto* e = static_cast<const XEvent*>(xevent);
  if (e->type != ButtonPress && e->type != ButtonRelease) return false;
  if (e->xany.send_event) return false;  // ours, after a window manager's move: no time
  *serverMs = static_cast<uint32_t>(e->xbutton.time);
  return true;
}

bool X11Window::ButtonPlace(const void* xevent, int* rootX, int* rootY, int* x, int* y) {
  const auto* e = static_cast<const XEvent*>(xevent);
  if (e->type != ButtonPress && e->type != ButtonRelease) return false;
  *rootX = e->xbutton.x_root;
  *rootY = e->xbutton.y_root;
  *x = e->xbutton.x;
  *y = e->xbutton.y;
  return true;
}

void X11Window::SetTransientFor(const X11Window& owner) {
  Display* dpy = static_cast<Display*>(display_);
  XSetTransientForHint(dpy, window_, owner.window_);
}

void X11Window::OnConnectionLost(void (*handler)()) {
  connectionLost = handler;
  XSetIOErrorHandler(&OnIoError);
}

}  // namespace host
