// The host's loop: it sleeps on the X connection, the wake-up descriptor and the profiles'
// change watch, and turns what the X server sends into host events.
#include <poll.h>
#include <unistd.h>
#include <xcb/randr.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/host/x11/x11_host.h"
#include "platform/kernel/profile_cache.h"

namespace host {

namespace {

// The core protocol's modifier bits in an input event's state.
constexpr uint16_t kShift = XCB_MOD_MASK_SHIFT, kControl = XCB_MOD_MASK_CONTROL,
                   kAlt = XCB_MOD_MASK_1;

void Modifiers(uint16_t state, Event* out) {
  out->shift = state & kShift;
  out->ctrl = state & kControl;
  out->alt = state & kAlt;
}

}  // namespace

void X11Host::NoteTime(uint32_t serverTime) {
  if (serverTime) lastServerTime_ = serverTime;
}

void X11Host::CheckConnection() {
  if (lostHandled_ || !xcb_connection_has_error(c_)) return;
  // The display is gone for good: the program saves what it would save at a logout, and
  // ends.
  lostHandled_ = true;
  if (displayLost_) displayLost_();
  std::fflush(nullptr);
  _exit(0);
}

bool X11Host::Queued(Event* out) {
  if (ready_.empty()) return false;
  *out = std::move(ready_.front());
  ready_.pop_front();
  return true;
}

xcb_generic_event_t* X11Host::NextXEvent(bool read) {
  if (peeked_) {
    xcb_generic_event_t* e = peeked_;
    peeked_ = nullptr;
    return e;
  }
  if (!kept_.empty()) {
    xcb_generic_event_t* e = kept_.front();
    kept_.pop_front();
    return e;
  }
  return read ? xcb_poll_for_event(c_) : xcb_poll_for_queued_event(c_);
}

bool X11Host::PollEvent(Event* out) {
  if (TakeEndRequest(out)) return true;
  // What arrived before the display went away is handed over before the loss is.
  if (Queued(out)) return true;
  if (GrabRefused(out)) return true;
  FollowWindowManagerMove();
  // The looks between a timer's wake and the next wait (its message, its paint; 2 ms at
  // most) do not read the connection that the wait found quiet: that wait reads it first.
  const bool read = !quiet_ || NowMs() - quietAt_ > 1;
  while (xcb_generic_event_t* e = NextXEvent(read)) {
    const bool translated = Translate(e, out);
    std::free(e);
    if (translated) return true;
    if (Queued(out)) return true;
  }
  CheckConnection();
  return false;
}

bool X11Host::WaitEvent(Event* out, int timeoutMs) {
  const uint32_t start = NowMs();
  quiet_ = false;
  for (;;) {
    if (PollEvent(out)) return true;
    int wait = -1;
    if (timeoutMs >= 0) {
      const uint32_t spent = NowMs() - start;
      if (spent >= static_cast<uint32_t>(timeoutMs)) return false;
      wait = timeoutMs - static_cast<int>(spent);
    }
    RemapUnanswered();
    bool cut = false;
    wait = WindowManagerWait(wait, &cut);
    // Everything asked has gone out, and nothing read waits in XCB's queue: the
    // connection's descriptor tells the truth.
    xcb_flush(c_);
    if (xcb_generic_event_t* e = xcb_poll_for_queued_event(c_)) {
      peeked_ = e;
      continue;
    }
    // The profiles' change watch too, so that a look at a quiet watch (the clock's
    // settings each second) needs no system call of its own.
    kernel::ProfileCache& profiles = kernel::ProfileCache::Instance();
    const int watchFd = profiles.WatchWaitDescriptor();
    pollfd fds[3] = {{xcb_get_file_descriptor(c_), POLLIN, 0}, {wakeFd_, POLLIN, 0},
                     {watchFd, POLLIN, 0}};
    const int ready = poll(fds, 3, wait);
    const bool news = ready > 0 && fds[2].revents != 0;
    if (ready >= 0 && watchFd >= 0) profiles.WatchSlept(news);
    if (ready == 0 && cut) continue;  // a look at the window manager is due
    if (ready == 0) {  // the timer is due; nothing arrived
      quiet_ = true;
      quietAt_ = NowMs();
      return false;
    }
    if (ready < 0) continue;          // a signal: its handler has said what it wants
    if (fds[1].revents & POLLIN) {
      uint64_t n = 0;
      (void)!read(wakeFd_, &n, sizeof n);
      if (TakeEndRequest(out)) return true;
      *out = Event{};
      out->type = EventType::Wake;
      return true;
    }
  }
}

bool X11Host::TranslatePointer(xcb_generic_event_t* e, Event* out) {
  const uint8_t type = e->response_type & 0x7F;
  const bool synthetic = e->response_type & 0x80;
  if (type == XCB_MOTION_NOTIFY) {
    const auto* m = reinterpret_cast<const xcb_motion_notify_event_t*>(e);
    // Only the latest of a run of motions matters.
    if (!peeked_) peeked_ = xcb_poll_for_queued_event(c_);
    if (peeked_ && (peeked_->response_type & 0x7F) == XCB_MOTION_NOTIFY &&
        reinterpret_cast<const xcb_motion_notify_event_t*>(peeked_)->event == m->event)
      return false;
    out->type = EventType::MouseMove;
    out->window = IdOfX(m->event);
    out->x = map_.FromHost(m->event_x);
    out->y = map_.FromHost(m->event_y);
    out->screenX = map_.FromHostX(m->root_x);
    out->screenY = map_.FromHostY(m->root_y);
    Modifiers(m->state, out);
    NoteTime(m->time);
    return out->window != 0;
  }
  const auto* b = reinterpret_cast<const xcb_button_press_event_t*>(e);
  const bool press = type == XCB_BUTTON_PRESS;
  if (wmMoving_ && !press && b->detail == 1) EndWindowManagerMove(true);
  switch (b->detail) {
    case 1: out->button = Button::Left; break;
    case 2: out->button = Button::Middle; break;
    case 3: out->button = Button::Right; break;
    default: return false;  // the wheel and other buttons
  }
  out->type = press ? EventType::MouseDown : EventType::MouseUp;
  out->window = IdOfX(b->event);
  Window* w = Find(out->window);
  if (!w) return false;
  out->x = map_.FromHost(b->event_x);
  out->y = map_.FromHost(b->event_y);
  out->screenX = map_.FromHostX(b->root_x);
  out->screenY = map_.FromHostY(b->root_y);
  Modifiers(b->state, out);
  // Ours after a window manager's move carries no time of its own.
  if (!synthetic) {
    out->time = pressClock_.Stamp(b->time, NowMs());
    NoteTime(b->time);
  }
  // A button event says exactly where its window was: news of a move the window manager
  // made may still be on its way. A window found elsewhere is moved first. Not ours, sent
  // after such a move: it was placed from what we knew then.
  const int x = map_.FromHostX(b->root_x - b->event_x), y = map_.FromHostY(b->root_y - b->event_y);
  if (!synthetic && (x != w->x || y != w->y)) {
    w->x = x;
    w->y = y;
    Queue(*out);
    *out = Event{};
    out->type = EventType::Moved;
    out->window = ready_.back().window;
    out->screenX = x;
    out->screenY = y;
  }
  return true;
}

bool X11Host::TranslateKey(xcb_generic_event_t* e, Event* out) {
  const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(e);
  const bool press = (e->response_type & 0x7F) == XCB_KEY_PRESS;
  const WindowId id = IdOfX(k->event);
  if (!id) return false;
  NoteTime(k->time);
  const X11Keyboard::Key key = keyboard_->Translate(k->detail, press);
  if (key.vk) {
    out->type = press ? EventType::KeyDown : EventType::KeyUp;
    out->window = id;
    out->key = key.vk;
    Modifiers(k->state, out);
  }
  if (!key.text.empty()) {
    Event text;
    text.type = EventType::Text;
    text.window = id;
    text.text = key.text;
    Modifiers(k->state, &text);
    if (!key.vk) {
      *out = std::move(text);
      return true;
    }
    Queue(text);
  }
  return key.vk != 0;
}

bool X11Host::TranslateConfigure(xcb_generic_event_t* e, Event* out) {
  const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
  Window* w = FindX(c->window);
  if (!w || c->event != c->window) return false;
  int rootX = c->x, rootY = c->y;
  const bool synthetic = e->response_type & 0x80;
  if (!synthetic && w->parent != screen_->root) {
    // Placed inside the window manager's frame: where that is on the screen.
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, w->xid, screen_->root, 0, 0), nullptr);
    if (!t) return false;
    rootX = t->dst_x;
    rootY = t->dst_y;
    std::free(t);
  }
  const int x = map_.FromHostX(rootX), y = map_.FromHostY(rootY);
  if (x == w->x && y == w->y) return false;
  w->x = x;
  w->y = y;
  out->type = EventType::Moved;
  out->window = IdOfX(w->xid);
  out->screenX = x;
  out->screenY = y;
  return true;
}

bool X11Host::TranslateClientMessage(xcb_generic_event_t* e, Event* out) {
  auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
  if (m->format != 32 || m->type != atoms_[Atom::WM_PROTOCOLS]) return false;
  Window* w = FindX(m->window);
  if (!w) return false;
  const xcb_atom_t protocol = m->data.data32[0];
  if (protocol == atoms_[Atom::WM_DELETE_WINDOW]) {
    out->type = EventType::CloseRequested;
    out->window = IdOfX(w->xid);
    return true;
  }
  if (protocol == atoms_[Atom::WM_TAKE_FOCUS]) {
    NoteTime(m->data.data32[1]);
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w->xid, m->data.data32[1]);
    xcb_flush(c_);
    return false;
  }
  if (protocol == atoms_[Atom::NET_WM_PING]) {
    // Alive: the message goes back to the root window.
    m->window = screen_->root;
    xcb_send_event(c_, 0, screen_->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(m));
    xcb_flush(c_);
  }
  return false;
}

bool X11Host::Translate(xcb_generic_event_t* e, Event* out) {
  *out = Event{};
  if (slots_) slots_->Note(e);
  const uint8_t type = e->response_type & 0x7F;
  if (type == 0) return false;  // an error: a window gone meanwhile, a source that left
  if (clipboard_ && clipboard_->Handle(e)) return false;
  if (dnd_) {
    XdndTarget::Drop drop;
    bool dropped = false;
    if (dnd_->Handle(e, &drop, &dropped)) return dropped && DropEvent(drop, out);
  }
  if (randrEvent_ && (type == randrEvent_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
                      type == randrEvent_ + XCB_RANDR_NOTIFY)) {
    if (type == randrEvent_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY) {
      const auto* s = reinterpret_cast<const xcb_randr_screen_change_notify_event_t*>(e);
      screen_->width_in_pixels = s->width;
      screen_->height_in_pixels = s->height;
    }
    TakeMonitors(ReadMonitors(), true);
    return false;
  }
  if (keyboard_->EventBase() && type == keyboard_->EventBase()) {
    keyboard_->Handle(e);
    return false;
  }
  switch (type) {
    case XCB_MOTION_NOTIFY:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
      return TranslatePointer(e, out);
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
      return TranslateKey(e, out);
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY: {
      const auto* c = reinterpret_cast<const xcb_enter_notify_event_t*>(e);
      const Window* moving = Find(wmMoving_);
      if (moving && c->event == moving->xid && c->mode == XCB_NOTIFY_MODE_UNGRAB) moveGrabEnded_ = true;
      // Our grab ended after it began, and not by our letting go: someone else ended it.
      if (grab_ && c->event == grab_ && c->mode == XCB_NOTIFY_MODE_UNGRAB &&
          static_cast<int32_t>(e->full_sequence - grabAsked_.sequence) >= 0) {
        const xcb_window_t held = grab_;
        grab_ = 0;
        NoteInputTaken(held);
      }
      return false;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
      const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
      if (f->detail == XCB_NOTIFY_DETAIL_POINTER || f->detail == XCB_NOTIFY_DETAIL_INFERIOR ||
          f->detail > XCB_NOTIFY_DETAIL_POINTER)
        return false;
      // A grab's passing focus (a window manager's key binding, another program's menu)
      // changes no focus, but what the mouse was doing here ends.
      if (f->mode == XCB_NOTIFY_MODE_GRAB && type == XCB_FOCUS_OUT) {
        out->window = IdOfX(f->event);
        out->type = EventType::InputTaken;
        return out->window != 0;
      }
      if (f->mode == XCB_NOTIFY_MODE_GRAB || f->mode == XCB_NOTIFY_MODE_UNGRAB) return false;
      out->window = IdOfX(f->event);
      out->type = type == XCB_FOCUS_IN ? EventType::FocusGained : EventType::FocusLost;
      // Gone to another program, or to none, rather than to a box or window of ours.
      if (out->window && type == XCB_FOCUS_OUT) out->elsewhere = !FocusIsOurs();
      return out->window != 0;
    }
    case XCB_EXPOSE: {
      const auto* x = reinterpret_cast<const xcb_expose_event_t*>(e);
      Window* w = FindX(x->window);
      if (!w) return false;
      w->fullUpload = true;
      if (x->count != 0) return false;  // the last of the run shows them all
      if (w->lastPixels && w->state != ShowState::Hidden) {
        Upload(*w, *w->lastPixels, nullptr);
        return false;
      }
      out->type = EventType::Exposed;
      out->window = IdOfX(w->xid);
      return true;
    }
    case XCB_CONFIGURE_NOTIFY:
      if (reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window == screen_->root) {
        const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
        screen_->width_in_pixels = c->width;
        screen_->height_in_pixels = c->height;
        TakeMonitors(ReadMonitors(), true);
        return false;
      }
      return TranslateConfigure(e, out);
    case XCB_REPARENT_NOTIFY: {
      const auto* r = reinterpret_cast<const xcb_reparent_notify_event_t*>(e);
      if (Window* w = FindX(r->window); w && r->event == r->window) w->parent = r->parent;
      return false;
    }
    case XCB_MAP_NOTIFY: {
      const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(e);
      if (Window* w = FindX(m->window); w && m->event == m->window) w->mapAskedAt = 0;
      return false;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
      NoteTime(p->time);
      Window* w = FindX(p->window);
      // Before the first map no window manager has said anything: our own properties.
      if (!w || !lateAtomsSent_ || (p->atom != atoms_[Atom::WM_STATE] && p->atom != atoms_[Atom::NET_WM_STATE]))
        return false;
      return FollowWmState(*w, out);
    }
    case XCB_CLIENT_MESSAGE:
      return TranslateClientMessage(e, out);
    default:
      return false;
  }
}

}  // namespace host
