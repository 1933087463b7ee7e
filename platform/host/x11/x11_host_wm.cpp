// What the host tells the window manager of its windows (names, size, state, owner) and
// what it learns from it: whether a minimise really happened, the window manager's own move
// of a window, a map request it dropped.
#include <cstdlib>

#include "platform/host/x11/x11_host.h"
#include "platform/kernel/latin1.h"

namespace host {

namespace {
// While the window manager moves a window its grab keeps the release from us. The end of
// its grab is told by a crossing event, where the pointer is over the window then; the
// pointer is also looked at this often, for a grab that ends elsewhere. Seldom enough that
// a held drag leaves the program and the server idle most of the time.
constexpr uint32_t kMovePollMs = 250;
constexpr uint32_t kAskAgainMs = 1000;

constexpr uint32_t kMoveResizeMove = 8, kMoveResizeCancel = 11;
constexpr uint32_t kIconicState = 3;
// Size hints' flags: user-given position and size, program-given ones, minimum and
// maximum size, gravity.
constexpr uint32_t kSizeFlags = 1 | 2 | 4 | 8 | 16 | 32 | 512;
}  // namespace

void X11Host::SetNames(const Window& w, const std::string& latin1) {
  const std::string utf8 = kernel::Utf8FromLatin1(latin1);
  const auto size = static_cast<uint32_t>(latin1.size());
  const auto utf8Size = static_cast<uint32_t>(utf8.size());
  // A minimised window shows its icon name: both carry the title.
  for (xcb_atom_t name : {static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME), static_cast<xcb_atom_t>(XCB_ATOM_WM_ICON_NAME)})
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.xid, name, XCB_ATOM_STRING, 8, size, latin1.data());
  for (Atom name : {Atom::NET_WM_NAME, Atom::NET_WM_ICON_NAME})
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.xid, atoms_[name], atoms_[Atom::UTF8_STRING], 8,
                        utf8Size, utf8.data());
}

void X11Host::SetSizeHints(const Window& w) {
  // Our windows have the size the program gives them, and no other.
  const uint32_t width = static_cast<uint32_t>(map_.ToHost(w.width));
  const uint32_t height = static_cast<uint32_t>(map_.ToHost(w.height));
  const uint32_t hints[18] = {kSizeFlags,
                              static_cast<uint32_t>(map_.ToHostX(w.x)),
                              static_cast<uint32_t>(map_.ToHostY(w.y)),
                              width, height,
                              width, height,  // minimum
                              width, height,  // maximum
                              0, 0, 0, 0, 0, 0, 0, 0,
                              1};  // north-west gravity
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.xid, XCB_ATOM_WM_NORMAL_HINTS,
                      XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
}

void X11Host::SetWmHints(Window& w, bool iconic) {
  w.iconicHint = iconic;
  // Input and initial state given: it takes the keyboard focus, shown or as an icon.
  const uint32_t hints[9] = {1 | 2, 1, iconic ? kIconicState : 1, 0, 0, 0, 0, 0, 0};
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.xid, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                      hints);
}

void X11Host::SetNetState(const Window& w) {
  // Boxes and menus have no task bar entry of their own, but a box that belongs to no
  // window on the screen (a second copy's note, a box shown during start-up) is found there.
  const Window* owner = Find(w.owner);
  const bool skipTaskbar = w.popup || (w.box && owner && owner->state != ShowState::Hidden);
  // A plain window says nothing: its first map needs no state atoms.
  if (!w.topmost && !skipTaskbar && !w.netStateSet) return;
  w.netStateSet = true;
  xcb_atom_t states[3];
  uint32_t n = 0;
  if (w.topmost) states[n++] = atoms_[Atom::NET_WM_STATE_ABOVE];
  if (skipTaskbar) {
    states[n++] = atoms_[Atom::NET_WM_STATE_SKIP_TASKBAR];
    states[n++] = atoms_[Atom::NET_WM_STATE_SKIP_PAGER];
  }
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.xid, atoms_[Atom::NET_WM_STATE], XCB_ATOM_ATOM, 32, n,
                      states);
}

void X11Host::SendToRoot(xcb_window_t window, xcb_atom_t type, uint32_t l0, uint32_t l1, uint32_t l2,
                         uint32_t l3, uint32_t l4) {
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = window;
  m.type = type;
  m.data.data32[0] = l0;
  m.data.data32[1] = l1;
  m.data.data32[2] = l2;
  m.data.data32[3] = l3;
  m.data.data32[4] = l4;
  xcb_send_event(c_, 0, screen_->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
}

void X11Host::ChangeNetState(const Window& w, bool add, xcb_atom_t state) {
  SendToRoot(w.xid, atoms_[Atom::NET_WM_STATE], add ? 1 : 0, state, 0, 1);
}

bool X11Host::WindowManagerSupports(xcb_atom_t hint) const {
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c_, xcb_get_property(c_, 0, screen_->root, atoms_[Atom::NET_SUPPORTED], XCB_ATOM_ATOM, 0, 4096),
      nullptr);
  bool found = false;
  if (r && r->format == 32) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
    const int n = xcb_get_property_value_length(r) / 4;
    for (int i = 0; i < n && !found; ++i) found = atoms[i] == hint;
  }
  std::free(r);
  return found;
}

X11Host::WmState X11Host::ReadWmState(const Window& w) const {
  // Three questions, one round trip.
  const auto attrs = xcb_get_window_attributes(c_, w.xid);
  const xcb_atom_t wmState = atoms_[Atom::WM_STATE];
  const auto state = xcb_get_property(c_, 0, w.xid, wmState, wmState, 0, 2);
  const auto net = xcb_get_property(c_, 0, w.xid, atoms_[Atom::NET_WM_STATE], XCB_ATOM_ATOM, 0, 64);
  WmState s;
  if (xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c_, attrs, nullptr)) {
    s.viewable = a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
  }
  if (xcb_get_property_reply_t* r = xcb_get_property_reply(c_, state, nullptr)) {
    if (r->format == 32 && xcb_get_property_value_length(r) >= 4 &&
        static_cast<const uint32_t*>(xcb_get_property_value(r))[0] == kIconicState)
      s.iconic = true;
    std::free(r);
  }
  if (xcb_get_property_reply_t* r = xcb_get_property_reply(c_, net, nullptr)) {
    if (r->format == 32) {
      const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
      const int n = xcb_get_property_value_length(r) / 4;
      for (int i = 0; i < n; ++i)
        if (atoms[i] == atoms_[Atom::NET_WM_STATE_HIDDEN]) s.iconic = true;
    }
    std::free(r);
  }
  return s;
}

bool X11Host::BeginWindowManagerMove(WindowId id, int screenX, int screenY) {
  Window* w = Find(id);
  if (!w || w->popup || !WindowManagerSupports(atoms_[Atom::NET_WM_MOVERESIZE])) return false;
  // The press's own grab keeps the pointer from the window manager until let go.
  xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
  grab_ = 0;
  SendToRoot(w->xid, atoms_[Atom::NET_WM_MOVERESIZE], static_cast<uint32_t>(map_.ToHostX(screenX)),
             static_cast<uint32_t>(map_.ToHostY(screenY)), kMoveResizeMove, 1, 1);
  xcb_flush(c_);
  wmMoving_ = id;
  moveGrabEnded_ = false;
  moveCheckedAt_ = NowMs();
  return true;
}

void X11Host::EndWindowManagerMove(bool released) {
  Window* w = Find(wmMoving_);
  wmMoving_ = 0;
  if (!w) return;
  if (!released) {
    // The window manager's grab kept the release from us: the program hears it all the
    // same, through the server, so that it comes after every move reported before it.
    xcb_query_pointer_reply_t* p =
        xcb_query_pointer_reply(c_, xcb_query_pointer(c_, screen_->root), nullptr);
    if (p) {
      xcb_button_release_event_t e{};
      e.response_type = XCB_BUTTON_RELEASE;
      e.detail = 1;
      e.root = screen_->root;
      e.event = w->xid;
      e.root_x = p->root_x;
      e.root_y = p->root_y;
      e.event_x = static_cast<int16_t>(p->root_x - map_.ToHostX(w->x));
      e.event_y = static_cast<int16_t>(p->root_y - map_.ToHostY(w->y));
      e.state = XCB_BUTTON_MASK_1;
      e.same_screen = 1;
      xcb_send_event(c_, 0, w->xid, XCB_EVENT_MASK_BUTTON_RELEASE, reinterpret_cast<const char*>(&e));
      std::free(p);
    }
  }
  // Should the window manager have started after the button went up, it would wait for a
  // release that has already been.
  SendToRoot(w->xid, atoms_[Atom::NET_WM_MOVERESIZE], 0, 0, kMoveResizeCancel, 1, 1);
  xcb_flush(c_);
}

void X11Host::FollowWindowManagerMove() {
  const uint32_t now = NowMs();
  if (wmMoving_ && (moveGrabEnded_ || now - moveCheckedAt_ >= kMovePollMs)) {
    moveGrabEnded_ = false;
    moveCheckedAt_ = now;
    xcb_query_pointer_reply_t* p =
        xcb_query_pointer_reply(c_, xcb_query_pointer(c_, screen_->root), nullptr);
    if (!Find(wmMoving_)) {
      wmMoving_ = 0;
    } else if (p && !(p->mask & XCB_KEY_BUT_MASK_BUTTON_1)) {
      EndWindowManagerMove(false);
    }
    std::free(p);
  }
}

int X11Host::WindowManagerWait(int wait, bool* cut) const {
  const uint32_t now = NowMs();
  int limit = -1;
  auto least = [&](int left) { limit = limit < 0 ? left : std::min(limit, left); };
  if (wmMoving_) {
    const uint32_t spent = now - moveCheckedAt_;
    least(moveGrabEnded_ || spent >= kMovePollMs ? 0 : static_cast<int>(kMovePollMs - spent));
  }
  for (const auto& [id, w] : windows_) {
    if (w.mapAskedAt) {
      const uint32_t spent = now - w.mapAskedAt;
      least(spent >= kAskAgainMs ? 0 : static_cast<int>(kAskAgainMs - spent));
    }
  }
  *cut = limit >= 0 && (wait < 0 || limit < wait);
  return *cut ? limit : wait;
}

int X11Host::RemapUnanswered() {
  const uint32_t now = NowMs();
  int asked = 0;
  for (auto& [id, w] : windows_) {
    if (!w.mapAskedAt || now - w.mapAskedAt < kAskAgainMs) continue;
    xcb_map_window(c_, w.xid);
    w.mapAskedAt = now | 1;
    ++asked;
  }
  if (asked) xcb_flush(c_);
  return asked;
}

bool X11Host::FollowWmState(Window& w, Event* out) {
  if (w.state == ShowState::Hidden) return false;
  const WmState real = ReadWmState(w);
  *out = Event{};
  out->window = IdOfX(w.xid);
  // An iconic window has been answered: a map asked for is not to be asked again, which
  // would restore it.
  if (real.iconic) w.mapAskedAt = 0;
  if (real.iconic && w.state == ShowState::Normal) {
    w.state = ShowState::Minimized;
    w.minimizeAsked = false;
    out->type = EventType::Minimized;
    return true;
  }
  if (!real.iconic && real.viewable && w.state == ShowState::Minimized) {
    w.state = ShowState::Normal;
    w.fullUpload = true;
    out->type = EventType::Restored;
    return true;
  }
  return false;
}

}  // namespace host
