#include "platform/host/sdl/x11_dnd.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/host/uri_list.h"

namespace host {

namespace {

constexpr long kVersion = 5;
constexpr long kWantPositions = 2;

struct Atoms {
  Atom aware, proxy, enter, position, status, leave, drop, finished, selection, typeList,
      uriList, actionCopy, transfer;
};

Atoms atoms;

// Xlib's error handler is one for the whole process, and the one in place ends it. A drag
// source may close its window at any moment, so requests about it can fail: such errors
// on our connection are expected and dropped; any other connection's go on as before.
Display* ourDisplay = nullptr;
XErrorHandler previousHandler = nullptr;

int OnError(Display* dpy, XErrorEvent* e) {
  if (dpy == ourDisplay) return 0;
  return previousHandler ? previousHandler(dpy, e) : 0;
}

}  // namespace

// One drag from its XdndEnter to its XdndLeave or XdndDrop.
struct XdndTarget::Drag {
  ::Window source = 0;
  ::Window target = 0;  // our window the pointer is over
  bool offersFiles = false;
  enum class Data { NotAsked, Asked, Known } data = Data::NotAsked;
  std::vector<std::string> files;
  int rootX = 0, rootY = 0;
  bool positionUnanswered = false;
  bool accepted = false;  // what the last status said
  bool dropWaiting = false;
};

std::unique_ptr<XdndTarget> XdndTarget::Open(Query query) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return nullptr;
  std::unique_ptr<XdndTarget> t(new XdndTarget());
  t->display_ = dpy;
  ourDisplay = dpy;
  previousHandler = XSetErrorHandler(&OnError);
  t->query_ = std::move(query);
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) == 0) t->hostName_ = name;
  const char* names[] = {"XdndAware",     "XdndProxy",      "XdndEnter",     "XdndPosition",
                         "XdndStatus",    "XdndLeave",      "XdndDrop",      "XdndFinished",
                         "XdndSelection", "XdndTypeList",   "text/uri-list", "XdndActionCopy",
                         "TRELVIO_XDND"};
  Atom got[13];
  XInternAtoms(dpy, const_cast<char**>(names), 13, False, got);
  atoms = Atoms{got[0], got[1], got[2], got[3], got[4],  got[5], got[6],
                got[7], got[8], got[9], got[10], got[11], got[12]};
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  t->proxy_ = XCreateWindow(dpy, DefaultRootWindow(dpy), -100, -100, 1, 1, 0, 0, InputOnly,
                            CopyFromParent, CWOverrideRedirect, &attrs);
  const long version = kVersion;
  XChangeProperty(dpy, t->proxy_, atoms.aware, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&version), 1);
  // A proxy names itself, so that sources know it is one on purpose.
  XChangeProperty(dpy, t->proxy_, atoms.proxy, XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&t->proxy_), 1);
  XFlush(dpy);
  return t;
}

XdndTarget::~XdndTarget() {
  Display* dpy = static_cast<Display*>(display_);
  XDestroyWindow(dpy, proxy_);
  XCloseDisplay(dpy);
  // Back to the handler before ours, unless another replaced ours meanwhile.
  const XErrorHandler current = XSetErrorHandler(previousHandler);
  if (current != &OnError) XSetErrorHandler(current);
  ourDisplay = nullptr;
}

void XdndTarget::Accept(unsigned long window, bool accept) {
  Display* dpy = static_cast<Display*>(display_);
  if (accept) {
    // The window itself says it takes drags (some sources look there), and where to send them.
    const long version = kVersion;
    XChangeProperty(dpy, window, atoms.aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    XChangeProperty(dpy, window, atoms.proxy, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&proxy_), 1);
  } else {
    XDeleteProperty(dpy, window, atoms.aware);
    XDeleteProperty(dpy, window, atoms.proxy);
  }
  // Waits until the server has done it: this connection is not the one the window is
  // destroyed on, and the server may serve that one first (a window stops taking drops
  // just before it goes). An error for a window already gone is then ours to drop.
  XSync(dpy, False);
}

int XdndTarget::ConnectionFd() const { return ConnectionNumber(static_cast<Display*>(display_)); }

bool XdndTarget::Process(Drop* drop) {
  Display* dpy = static_cast<Display*>(display_);
  while (XPending(dpy) > 0) {
    XEvent e;
    XNextEvent(dpy, &e);
    if (Handle(&e, drop)) return true;
  }
  return false;
}

void XdndTarget::SendToSource(unsigned long type, long l1, long l2, long l3, long l4) {
  Display* dpy = static_cast<Display*>(display_);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.display = dpy;
  e.xclient.window = drag_->source;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(drag_->target);
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(dpy, drag_->source, False, NoEventMask, &e);
  XFlush(dpy);
}

// The status for the last position: taken only where a window accepts files, and only
// when the drag carries at least one local file.
void XdndTarget::Answer() {
  Drag& d = *drag_;
  d.positionUnanswered = false;
  d.accepted = d.offersFiles && !d.files.empty() && query_ &&
               query_(d.target, d.rootX, d.rootY);
  SendToSource(atoms.status, (d.accepted ? 1 : 0) | kWantPositions, 0, 0,
               d.accepted ? static_cast<long>(atoms.actionCopy) : 0);
}

// Ends the drag on its XdndDrop; true when the files were taken.
bool XdndTarget::Finish(Drop* drop) {
  Drag& d = *drag_;
  const bool taken = d.accepted && !d.files.empty() && query_ && query_(d.target, d.rootX, d.rootY);
  SendToSource(atoms.finished, taken ? 1 : 0, taken ? static_cast<long>(atoms.actionCopy) : 0, 0, 0);
  if (taken) {
    drop->window = d.target;
    drop->rootX = d.rootX;
    drop->rootY = d.rootY;
    drop->paths = std::move(d.files);
  }
  drag_.reset();
  return taken;
}

bool XdndTarget::Handle(const void* xevent, Drop* drop) {
  Display* dpy = static_cast<Display*>(display_);
  const XEvent& e = *static_cast<const XEvent*>(xevent);
  if (e.type == SelectionNotify) {
    if (!drag_ || drag_->data != Drag::Data::Asked || e.xselection.selection != atoms.selection)
      return false;
    Drag& d = *drag_;
    d.data = Drag::Data::Known;
    if (e.xselection.property != None) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(dpy, proxy_, e.xselection.property, 0, 1 << 20, True,
                             AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
          data && format == 8)
        d.files = LocalFilesOf(std::string(reinterpret_cast<char*>(data), count), hostName_);
      if (data) XFree(data);
    }
    if (d.dropWaiting) return Finish(drop);
    if (d.positionUnanswered) Answer();
    return false;
  }
  if (e.type != ClientMessage || e.xclient.format != 32) return false;
  const XClientMessageEvent& m = e.xclient;
  const ::Window source = static_cast<::Window>(m.data.l[0]);
  if (m.message_type == atoms.enter) {
    drag_ = std::make_unique<Drag>();
    drag_->source = source;
    drag_->target = m.window;
    std::vector<Atom> types;
    if (m.data.l[1] & 1) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(dpy, source, atoms.typeList, 0, 1024, False, XA_ATOM, &type,
                             &format, &count, &after, &data) == Success &&
          data && format == 32) {
        const long* list = reinterpret_cast<const long*>(data);
        types.assign(list, list + count);
      }
      if (data) XFree(data);
    } else {
      for (int i = 2; i <= 4; ++i)
        if (m.data.l[i]) types.push_back(static_cast<Atom>(m.data.l[i]));
    }
    drag_->offersFiles = std::find(types.begin(), types.end(), atoms.uriList) != types.end();
    return false;
  }
  if (!drag_ || source != drag_->source) return false;
  Drag& d = *drag_;
  if (m.message_type == atoms.position) {
    d.target = m.window;
    d.rootX = static_cast<int16_t>((m.data.l[2] >> 16) & 0xFFFF);
    d.rootY = static_cast<int16_t>(m.data.l[2] & 0xFFFF);
    d.positionUnanswered = true;
    if (d.offersFiles && d.data == Drag::Data::NotAsked) {
      // Whether the list holds a local file decides; a web link is a uri-list too.
      d.data = Drag::Data::Asked;
      XConvertSelection(dpy, atoms.selection, atoms.uriList, atoms.transfer, proxy_,
                        static_cast<Time>(m.data.l[3]));
      XFlush(dpy);
      return false;
    }
    if (d.data != Drag::Data::Asked) Answer();
    return false;
  }
  if (m.message_type == atoms.leave) {
    drag_.reset();
    return false;
  }
  if (m.message_type == atoms.drop) {
    if (d.data == Drag::Data::Asked) {
      d.dropWaiting = true;
      return false;
    }
    return Finish(drop);
  }
  return false;
}

}  // namespace host
