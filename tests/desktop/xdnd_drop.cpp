// A minimal XDND drag source for the desktop tests: drops files at a screen point the way a
// file manager does (text/uri-list, action copy), and reports whether the target took them.
// With --text it offers the words as text/plain only, as an editor or a browser's selected
// text does; with --uri the items are URIs as given (a web link). It follows XdndProxy as
// real sources do, and prints the target's last status: "accepted" or "refused". With
// --vanish its window is gone before the target answers, as when a file manager is closed
// or crashes mid-drag: it offers text, sends its first position and ends. With --direct it
// sends straight to the window that says it takes drags, whatever proxy that window names,
// as some sources do. A status that names another window than the one the messages name is
// an error, as it is to Qt, which drops such a status; so is one whose flags GTK and Qt
// read differently.
//
//   xdnd_drop [--direct] [--text|--uri|--vanish] X Y ITEM...
//   exit 0: dropped and accepted, 1: refused, 2: no target, 3: error
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

Display* dpy;
Atom aAware, aProxy, aEnter, aPosition, aStatus, aDrop, aFinished, aLeave, aSelection, aUriList,
    aActionCopy, aTextPlain;

std::string Encode(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : path) {
    if (isalnum(c) || strchr("/-_.~", c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

// The deepest window under the point that carries XdndAware, searching from the root.
Window FindTarget(int x, int y, long* version) {
  Window root = DefaultRootWindow(dpy), w = root, child = 0;
  Window found = 0;
  int lx, ly;
  while (true) {
    if (!XTranslateCoordinates(dpy, root, w, x, y, &lx, &ly, &child)) break;
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (w != root &&
        XGetWindowProperty(dpy, w, aAware, 0, 1, False, AnyPropertyType, &type, &format, &n,
                           &after, &data) == Success &&
        data && n == 1) {
      found = w;
      *version = *reinterpret_cast<long*>(data);
    }
    if (data) XFree(data);
    if (!child) break;
    w = child;
  }
  return found;
}

// Where the target's messages go: its XdndProxy when it names one, else the target.
Window Recipient(Window target) {
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  Window to = target;
  if (XGetWindowProperty(dpy, target, aProxy, 0, 1, False, XA_WINDOW, &type, &format, &n,
                         &after, &data) == Success &&
      data && n == 1)
    to = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return to;
}

Window recipient;

void SendClient(Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  // Through a proxy the message still names the target window.
  e.xclient.window = target;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(dpy, recipient, False, NoEventMask, &e);
  XFlush(dpy);
}

// Waits up to ms for an event; false on timeout.
bool NextEvent(XEvent* e, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (true) {
    if (XPending(dpy)) {
      XNextEvent(dpy, e);
      return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::microseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    int fd = ConnectionNumber(dpy);
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timeval tv{static_cast<time_t>(left.count() / 1000000),
               static_cast<suseconds_t>(left.count() % 1000000)};
    select(fd + 1, &set, nullptr, nullptr, &tv);
  }
}

}  // namespace

int main(int argc, char** argv) {
  enum class Offer { Files, Uris, Text } offer = Offer::Files;
  int first = 1;
  bool vanish = false, direct = false;
  for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
    if (std::strcmp(argv[first], "--text") == 0) offer = Offer::Text;
    else if (std::strcmp(argv[first], "--uri") == 0) offer = Offer::Uris;
    else if (std::strcmp(argv[first], "--vanish") == 0) vanish = true, offer = Offer::Text;
    else if (std::strcmp(argv[first], "--direct") == 0) direct = true;
    else break;
  }
  if (argc < first + 3) {
    std::fprintf(stderr, "usage: %s [--direct] [--text|--uri|--vanish] X Y ITEM...\n", argv[0]);
    return 3;
  }
  const int x = std::atoi(argv[first]), y = std::atoi(argv[first + 1]);
  std::string uris;
  for (int i = first + 2; i < argc; ++i) {
    if (offer == Offer::Text) {
      uris += std::string(uris.empty() ? "" : " ") + argv[i];
    } else {
      uris += (offer == Offer::Uris ? std::string(argv[i]) : Encode(argv[i])) + "\r\n";
    }
  }

  dpy = XOpenDisplay(nullptr);
  if (!dpy) return 3;
  aAware = XInternAtom(dpy, "XdndAware", False);
  aProxy = XInternAtom(dpy, "XdndProxy", False);
  aTextPlain = XInternAtom(dpy, "text/plain", False);
  aEnter = XInternAtom(dpy, "XdndEnter", False);
  aPosition = XInternAtom(dpy, "XdndPosition", False);
  aStatus = XInternAtom(dpy, "XdndStatus", False);
  aDrop = XInternAtom(dpy, "XdndDrop", False);
  aFinished = XInternAtom(dpy, "XdndFinished", False);
  aLeave = XInternAtom(dpy, "XdndLeave", False);
  aSelection = XInternAtom(dpy, "XdndSelection", False);
  aUriList = XInternAtom(dpy, "text/uri-list", False);
  aActionCopy = XInternAtom(dpy, "XdndActionCopy", False);

  Window source = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), -10, -10, 1, 1, 0, 0, 0);
  XSetSelectionOwner(dpy, aSelection, source, CurrentTime);
  // The target reads the drop point from the pointer as well as from the message.
  XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, x, y);
  XSync(dpy, False);

  long version = 0;
  Window target = FindTarget(x, y, &version);
  if (!target) {
    std::fprintf(stderr, "xdnd_drop: no drop target at %d,%d\n", x, y);
    return 2;
  }
  if (version > 5) version = 5;
  recipient = direct ? target : Recipient(target);
  if (vanish) {
    XDestroyWindow(dpy, source);
    XSync(dpy, False);
  }
  const Atom offered = offer == Offer::Text ? aTextPlain : aUriList;
  SendClient(target, aEnter, static_cast<long>(source), version << 24, static_cast<long>(offered),
             0, 0);
  SendClient(target, aPosition, static_cast<long>(source), 0, (static_cast<long>(x) << 16) | y,
             CurrentTime, static_cast<long>(aActionCopy));

  if (vanish) {
    XCloseDisplay(dpy);
    return 1;
  }

  bool accepted = false, dropped = false, finished = false;
  XEvent e;
  while (!finished && NextEvent(&e, 5000)) {
    if (e.type == ClientMessage && e.xclient.message_type == aStatus && !dropped) {
      if (static_cast<Window>(e.xclient.data.l[0]) != target) {
        std::printf("status names 0x%lx, not 0x%lx\n", e.xclient.data.l[0], target);
        XCloseDisplay(dpy);
        return 3;
      }
      // GTK reads the first flag alone, Qt takes any flag for "accepted": a status the two
      // read differently shows copy in one and "no drop" in the other.
      const long flags = e.xclient.data.l[1];
      if (((flags & 1) != 0) != (flags != 0)) {
        std::printf("status flags 0x%lx: accepted to Qt, refused to GTK\n", flags);
        XCloseDisplay(dpy);
        return 3;
      }
      accepted = flags != 0;
      std::printf("%s\n", accepted ? "accepted" : "refused");
      if (!accepted) {
        SendClient(target, aLeave, static_cast<long>(source), 0, 0, 0, 0);
        break;
      }
      dropped = true;
      SendClient(target, aDrop, static_cast<long>(source), 0, CurrentTime, 0, 0);
    } else if (e.type == SelectionRequest) {
      XSelectionRequestEvent& r = e.xselectionrequest;
      XEvent reply{};
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = r.requestor;
      reply.xselection.selection = r.selection;
      reply.xselection.target = r.target;
      reply.xselection.time = r.time;
      reply.xselection.property = None;
      if (r.target == offered) {
        XChangeProperty(dpy, r.requestor, r.property, offered, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uris.data()),
                        static_cast<int>(uris.size()));
        reply.xselection.property = r.property;
      }
      XSendEvent(dpy, r.requestor, False, NoEventMask, &reply);
      XFlush(dpy);
    } else if (e.type == ClientMessage && e.xclient.message_type == aFinished) {
      finished = true;
    }
  }
  XCloseDisplay(dpy);
  if (!accepted) return 1;
  return finished ? 0 : 1;
}
