// A window manager that never lets a program move its own window, and offers no move of
// its own (_NET_SUPPORTED lists no _NET_WM_MOVERESIZE), as some tiling and compositing
// window managers behave. It maps what asks to be mapped, leaves a window where it was
// first placed, gives a newly shown window the focus, and answers a refused move with the synthetic ConfigureNotify ICCCM asks
// for; with --silent it does not even answer, as XWayland's window manager in weston
// leaves such moves. Sizes are granted. xdotool windowmove is refused as well.
// With --unmapped-to-margin a change asked of a window never mapped is answered as that
// window manager answers it: the size granted, the window put at its frame's margin (32, 32),
// where it is then shown.
//      usage: fixed_wm [--silent] [--unmapped-to-margin]        (until it is ended)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace {

bool otherWindowManager = false;

int OnError(Display*, XErrorEvent* e) {
  // A window may be gone by the time we answer for it; only the start's redirect matters.
  if (e->error_code == BadAccess) otherWindowManager = true;
  return 0;
}

void AnnounceSelf(Display* dpy, Window root) {
  const Window check = XCreateSimpleWindow(dpy, root, -10, -10, 1, 1, 0, 0, 0);
  const Atom checkAtom = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
  XChangeProperty(dpy, root, checkAtom, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&check), 1);
  XChangeProperty(dpy, check, checkAtom, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&check), 1);
  const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  const char name[] = "fixed_wm";
  XChangeProperty(dpy, check, XInternAtom(dpy, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(name), sizeof name - 1);
  const Atom supported[] = {checkAtom, XInternAtom(dpy, "_NET_CLIENT_LIST", False)};
  XChangeProperty(dpy, root, XInternAtom(dpy, "_NET_SUPPORTED", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(supported), 2);
}

// The windows it maps, for _NET_CLIENT_LIST (the suite waits on that list).
void ListClients(Display* dpy, Window root) {
  Window parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(dpy, root, &root, &parent, &children, &count)) return;
  unsigned shown = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable &&
        !a.override_redirect) {
      children[shown++] = children[i];
    }
  }
  XChangeProperty(dpy, root, XInternAtom(dpy, "_NET_CLIENT_LIST", False), XA_WINDOW, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(children),
                  static_cast<int>(shown));
  if (children) XFree(children);
}

// ICCCM 4.1.5: a move that is not granted is answered with where the window really is.
void RefuseMove(Display* dpy, const XConfigureRequestEvent& r, bool silent) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, r.window, &a)) return;
  if (r.value_mask & (CWWidth | CWHeight)) {
    XWindowChanges c{};
    c.width = r.value_mask & CWWidth ? r.width : a.width;
    c.height = r.value_mask & CWHeight ? r.height : a.height;
    XConfigureWindow(dpy, r.window, CWWidth | CWHeight, &c);
    a.width = c.width;
    a.height = c.height;
  }
  if (silent) return;
  XEvent e{};
  e.xconfigure.type = ConfigureNotify;
  e.xconfigure.event = r.window;
  e.xconfigure.window = r.window;
  e.xconfigure.x = a.x;
  e.xconfigure.y = a.y;
  e.xconfigure.width = a.width;
  e.xconfigure.height = a.height;
  e.xconfigure.border_width = a.border_width;
  XSendEvent(dpy, r.window, False, StructureNotifyMask, &e);
}

// The frame's margin, where the window sits inside it.
constexpr int kMargin = 32;

void PutAtMargin(Display* dpy, const XConfigureRequestEvent& r) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, r.window, &a)) return;
  XWindowChanges c{};
  c.x = kMargin;
  c.y = kMargin;
  c.width = r.value_mask & CWWidth ? r.width : a.width;
  c.height = r.value_mask & CWHeight ? r.height : a.height;
  XConfigureWindow(dpy, r.window, CWX | CWY | CWWidth | CWHeight, &c);
}

bool NeverMapped(Display* dpy, Window w) {
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom mark = XInternAtom(dpy, "_FIXED_WM_MAPPED", False);
  XGetWindowProperty(dpy, w, mark, 0, 1, False, AnyPropertyType, &type, &format, &n, &after, &data);
  if (data) XFree(data);
  return type == None;
}

}  // namespace

int main(int argc, char** argv) {
  bool silent = false, unmappedToMargin = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--silent") == 0) silent = true;
    if (std::strcmp(argv[i], "--unmapped-to-margin") == 0) unmappedToMargin = true;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "fixed_wm: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(OnError);
  const Window root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(dpy, False);
  if (otherWindowManager) {
    std::fprintf(stderr, "fixed_wm: another window manager runs\n");
    return 1;
  }
  AnnounceSelf(dpy, root);
  XFlush(dpy);
  for (;;) {
    XEvent e;
    XNextEvent(dpy, &e);
    switch (e.type) {
      case MapRequest: {
        // Marked, so that a window once mapped is told from one never mapped.
        const long one = 1;
        XChangeProperty(dpy, e.xmaprequest.window, XInternAtom(dpy, "_FIXED_WM_MAPPED", False), XA_CARDINAL,
                        32, PropModeReplace, reinterpret_cast<const unsigned char*>(&one), 1);
        XMapWindow(dpy, e.xmaprequest.window);
        break;
      }
      case ConfigureRequest:
        if (unmappedToMargin && NeverMapped(dpy, e.xconfigurerequest.window)) {
          PutAtMargin(dpy, e.xconfigurerequest);
        } else {
          RefuseMove(dpy, e.xconfigurerequest, silent);
        }
        break;
      case MapNotify:
        // A newly shown window gets the focus, as window managers give it.
        if (e.xmap.event == root && !e.xmap.override_redirect)
          XSetInputFocus(dpy, e.xmap.window, RevertToPointerRoot, CurrentTime);
        ListClients(dpy, root);
        break;
      case UnmapNotify:
      case DestroyNotify:
        ListClients(dpy, root);
        break;
      default:
        break;
    }
    XFlush(dpy);
  }
}
