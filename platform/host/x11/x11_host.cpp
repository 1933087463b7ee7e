#include "platform/host/x11/x11_host.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/randr.h>
#include <xcb/xcbext.h>  // xcb_poll_for_reply
#include <xcb/res.h>
#include <xcb/shm.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/host/desktop_host.h"
#include "platform/host/monitors.h"
#include "platform/host/x11/x11_resources.h"
#include "platform/host/x11/x11_virtual_keys.h"
#include "platform/kernel/latin1.h"

namespace host {
namespace {

// Signals that end the session wake the loop through the same descriptor as Wake().
std::atomic<int> endRequested{0};
std::atomic<int> signalWakeFd{-1};
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnEndSignal(int) {
  const int saved = errno;
  endRequested.store(1);
  const int fd = signalWakeFd.load();
  const uint64_t one = 1;
  if (fd >= 0) (void)!write(fd, &one, sizeof one);
  errno = saved;
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(signal, &sa, nullptr);
}

xcb_visualtype_t* VisualOf(xcb_screen_t* screen, xcb_visualid_t id) {
  for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == id) return v.data;
  return nullptr;
}

int BitsPerPixel(xcb_connection_t* c, uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == depth) return f.data->bits_per_pixel;
  return 0;
}

constexpr uint32_t kNormalState = 1, kIconicState = 3;

}  // namespace

std::unique_ptr<X11Host> X11Host::Open(int scale, std::string* error) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (error) *error = "DISPLAY is not set";
    return nullptr;
  }
  std::unique_ptr<X11Host> host(new X11Host());
  if (!host->Connect(scale, error)) {
    if (error && error->empty()) *error = std::string("cannot open display ") + display;
    return nullptr;
  }
  return host;
}

bool X11Host::Connect(int scale, std::string* error) {
  int screenNumber = 0;
  c_ = xcb_connect(nullptr, &screenNumber);
  if (!c_ || xcb_connection_has_error(c_)) return false;
  screenNumber_ = screenNumber;
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c_)); it.rem; xcb_screen_next(&it))
    if (screenNumber-- == 0) {
      screen_ = it.data;
      break;
    }
  if (!screen_) return false;
  // Everything start-up asks goes out at once and is answered in one round trip: the
  // extensions, the desktop's resources and the first batch of atoms.
  xcb_prefetch_extension_data(c_, &xcb_shm_id);
  xcb_prefetch_extension_data(c_, &xcb_randr_id);
  xcb_prefetch_extension_data(c_, &xcb_res_id);
  const xcb_window_t root = screen_->root;
  const auto resources = xcb_get_property(c_, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0,
                                          1u << 16);
  atoms_.InternEarly(c_);
  std::string database;
  if (xcb_get_property_reply_t* r = xcb_get_property_reply(c_, resources, nullptr)) {
    if (r->format == 8)
      database.assign(static_cast<const char*>(xcb_get_property_value(r)),
                      static_cast<size_t>(xcb_get_property_value_length(r)));
    std::free(r);
  }
  if (scale == 0) {
    const std::string dpi = ResourceValue(database, "Xft.dpi");
    scale = DesktopScale(std::getenv("GDK_SCALE"), dpi.empty() ? nullptr : dpi.c_str());
  }
  map_.scale = std::clamp(scale, 1, kMaxScale);

  // RandR: its version (1.5 lists monitors) and its news of changes.
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c_, &xcb_randr_id);
  if (randr && randr->present) {
    randrEvent_ = randr->first_event;
    xcb_randr_query_version_reply_t* v =
        xcb_randr_query_version_reply(c_, xcb_randr_query_version(c_, 1, 5), nullptr);
    randrMonitors_ = v && (v->major_version > 1 || (v->major_version == 1 && v->minor_version >= 5));
    std::free(v);
    xcb_randr_select_input(c_, root, XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE |
                                         XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                         XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE |
                                         XCB_RANDR_NOTIFY_MASK_RESOURCE_CHANGE);
  }
  // A monitor made or removed (xrandr --setmonitor) is told by a ConfigureNotify of the
  // root window alone.
  SetRootEvents(XCB_EVENT_MASK_STRUCTURE_NOTIFY);
  TakeMonitors(ReadMonitors(), false);

  // Our pixels are 0x00RRGGBB words: a true-colour visual of 24 bits stored in 32 takes
  // them as they are; another true-colour visual gets them converted.
  visual_ = screen_->root_visual;
  depth_ = screen_->root_depth;
  if (const xcb_visualtype_t* v = VisualOf(screen_, visual_)) {
    format_.red = v->red_mask;
    format_.green = v->green_mask;
    format_.blue = v->blue_mask;
    format_.bitsPerPixel = BitsPerPixel(c_, depth_);
    format_.direct = v->red_mask == 0xFF0000 && v->green_mask == 0xFF00 && v->blue_mask == 0xFF &&
                     format_.bitsPerPixel == 32;
    if (!format_.direct && format_.bitsPerPixel != 16 && format_.bitsPerPixel != 32) {
      if (error) *error = "the display's visual is neither 16 nor 32 bits a pixel";
      return false;
    }
  }
  gc_ = xcb_generate_id(c_);
  const uint32_t noExposures = 0;
  xcb_create_gc(c_, gc_, root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);

  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) == 0) hostName_ = name;
  keyboard_ = std::make_unique<X11Keyboard>(c_);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ >= 0) {
    signalWakeFd.store(wakeFd_);
    for (int sig : kEndSignals) Handle(sig, OnEndSignal);
  }
  // A write to a display that went away must not end the program before it saves.
  Handle(SIGPIPE, SIG_IGN);
  return true;
}

X11Host::~X11Host() {
  if (signalWakeFd.load() == wakeFd_ && wakeFd_ >= 0) {
    for (int sig : kEndSignals) Handle(sig, SIG_DFL);
    signalWakeFd.store(-1);
  }
  if (wakeFd_ >= 0) close(wakeFd_);
  if (!c_) return;
  std::free(peeked_);
  for (xcb_generic_event_t* e : kept_) std::free(e);
  clipboard_.reset();
  for (auto& [id, w] : windows_) {
    w.upload.reset();
    xcb_destroy_window(c_, w.xid);
  }
  cursors_.Clear([this](xcb_cursor_t cursor) { xcb_free_cursor(c_, cursor); });
  xcb_disconnect(c_);
}

bool X11Host::TakeEndRequest(Event* out) {
  if (!endRequested.exchange(0)) return false;
  *out = Event{};
  out->type = EventType::SessionEnd;
  return true;
}

uint32_t X11Host::NowMs() const {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint32_t>(static_cast<uint64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}

X11Host::Window* X11Host::Find(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

const X11Host::Window* X11Host::Find(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

X11Host::Window* X11Host::FindX(xcb_window_t xid) {
  for (auto& [id, w] : windows_)
    if (w.xid == xid) return &w;
  return nullptr;
}

WindowId X11Host::IdOfX(xcb_window_t xid) const {
  for (const auto& [id, w] : windows_)
    if (w.xid == xid) return id;
  return 0;
}

WindowId X11Host::CreateWindow(const WindowParams& p) {
  if (xcb_connection_has_error(c_)) return 0;
  const WindowId id = nextId_++;
  Window w;
  w.x = p.x;
  w.y = p.y;
  w.width = std::max(1, p.width);
  w.height = std::max(1, p.height);
  w.popup = p.popupMenu;
  w.box = p.modalDialog;
  w.topmost = p.topmost;
  w.owner = p.owner;
  w.title = p.title;
  Window& stored = windows_[id] = std::move(w);
  MakeXWindow(stored);
  return id;
}

void X11Host::MakeXWindow(Window& w) {
  w.xid = xcb_generate_id(c_);
  w.parent = screen_->root;
  w.netStateSet = false;
  // Value order follows the mask bits.
  uint32_t values[6];
  int n = 0;
  uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY;
  values[n++] = XCB_BACK_PIXMAP_NONE;  // no flash of a background before our pixels
  values[n++] = 0;
  values[n++] = XCB_GRAVITY_NORTH_WEST;
  if (w.popup) {
    mask |= XCB_CW_OVERRIDE_REDIRECT;  // menus: the window manager neither places nor frames them
    values[n++] = 1;
  }
  mask |= XCB_CW_EVENT_MASK;
  values[n++] = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_FOCUS_CHANGE |
                XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_KEY_PRESS |
                XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_ENTER_WINDOW |
                XCB_EVENT_MASK_LEAVE_WINDOW;
  if (cursor_) {
    mask |= XCB_CW_CURSOR;
    values[n++] = cursor_;
  }
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, w.xid, screen_->root,
                    static_cast<int16_t>(map_.ToHostX(w.x)), static_cast<int16_t>(map_.ToHostY(w.y)),
                    static_cast<uint16_t>(map_.ToHost(w.width)),
                    static_cast<uint16_t>(map_.ToHost(w.height)), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    XCB_COPY_FROM_PARENT, mask, values);
  auto prop = [&](xcb_atom_t name, xcb_atom_t type, uint8_t format, uint32_t count, const void* data) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w.xid, name, type, format, count, data);
  };
  static constexpr char kClass[] = "trelvio\0Trelvio";
  prop(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
  const xcb_atom_t protocols[] = {atoms_[Atom::WM_DELETE_WINDOW], atoms_[Atom::WM_TAKE_FOCUS],
                                  atoms_[Atom::NET_WM_PING]};
  prop(atoms_[Atom::WM_PROTOCOLS], XCB_ATOM_ATOM, 32, 3, protocols);
  // Who runs the window, for a window manager's ping and a desktop's "which program".
  const uint32_t pid = static_cast<uint32_t>(getpid());
  prop(atoms_[Atom::NET_WM_PID], XCB_ATOM_CARDINAL, 32, 1, &pid);
  prop(XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8, static_cast<uint32_t>(hostName_.size()),
       hostName_.data());
  const xcb_atom_t type = w.popup ? atoms_[Atom::NET_WM_WINDOW_TYPE_POPUP_MENU]
                                  : atoms_[Atom::NET_WM_WINDOW_TYPE_NORMAL];
  prop(atoms_[Atom::NET_WM_WINDOW_TYPE], XCB_ATOM_ATOM, 32, 1, &type);
  // Undecorated: every window draws its own frame and caption.
  const uint32_t motif[5] = {2, 0, 0, 0, 0};  // the decorations field alone, none
  prop(atoms_[Atom::MOTIF_WM_HINTS], atoms_[Atom::MOTIF_WM_HINTS], 32, 5, motif);
  if (const Window* owner = Find(w.owner)) prop(XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner->xid);
  if (lastServerTime_) prop(atoms_[Atom::NET_WM_USER_TIME], XCB_ATOM_CARDINAL, 32, 1, &lastServerTime_);
  if (!w.icon.empty())
    prop(atoms_[Atom::NET_WM_ICON], XCB_ATOM_CARDINAL, 32, static_cast<uint32_t>(w.icon.size()), w.icon.data());
  SetNames(w, w.title);
  SetSizeHints(w);
  SetWmHints(w, w.iconicHint);
  SetNetState(w);
}

// A window not mapped yet whose size or place changed: the X window it has goes, and one
// at its final size and place takes over, so that the window manager's first sight of it
// is the window as it will be (some, handed a resize around the first map, place the
// window themselves).
void X11Host::MakeAnew(WindowId id, Window& w) {
  w.changedUnmapped = false;
  w.upload.reset();
  w.fullUpload = true;
  xcb_destroy_window(c_, w.xid);
  MakeXWindow(w);
  // What belongs to it names the new one.
  for (auto& [otherId, other] : windows_)
    if (other.owner == id)
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, other.xid, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                          &w.xid);
  if (w.acceptsDrops && lateAtomsSent_) AcceptDrops(id, true);
}

void X11Host::DestroyWindow(WindowId id) {
  Window* w = Find(id);
  if (!w) return;
  if (grab_ == w->xid) {
    xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
    grab_ = 0;
  }
  if (wmMoving_ == id) wmMoving_ = 0;
  w->upload.reset();
  xcb_destroy_window(c_, w->xid);
  xcb_flush(c_);
  windows_.erase(id);
}

void X11Host::MoveWindow(WindowId id, int x, int y, int width, int height) {
  Window* w = Find(id);
  if (!w) return;
  width = std::max(1, width);
  height = std::max(1, height);
  const bool resized = w->width != width || w->height != height;
  const bool moved = w->x != x || w->y != y;
  w->x = x;
  w->y = y;
  w->width = width;
  w->height = height;
  if (!moved && !resized) return;
  if (!w->mappedOnce && !w->popup) {
    w->changedUnmapped = true;  // made anew at its first map
    return;
  }
  // The window manager holds a window to its size hints: they change first.
  if (resized) {
    SetSizeHints(*w);
    w->fullUpload = true;
  }
  const uint32_t values[] = {static_cast<uint32_t>(map_.ToHostX(x)), static_cast<uint32_t>(map_.ToHostY(y)),
                             static_cast<uint32_t>(map_.ToHost(width)),
                             static_cast<uint32_t>(map_.ToHost(height))};
  xcb_configure_window(c_, w->xid,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(c_);
}

void X11Host::Map(Window& w) {
  if (!w.mappedOnce && w.changedUnmapped) MakeAnew(IdOfX(w.xid), w);
  w.mappedOnce = true;
  xcb_map_window(c_, w.xid);
  w.mapAskedAt = NowMs() | 1;
  if (!lateAtomsSent_) {
    // What the first window needs is on its way; the rest of the atoms can follow, and
    // what waited for them.
    atoms_.SendLate(c_);
    lateAtomsSent_ = true;
    for (auto& [id, other] : windows_)
      if (other.acceptsDrops) AcceptDrops(id, true);
  }
}

ShowState X11Host::SetShowState(WindowId id, ShowState state) {
  Window* w = Find(id);
  if (!w) return ShowState::Hidden;
  // Shown while a minimise waits for its answer: shown is asked for again, as a restore.
  if (w->state == state && !(state == ShowState::Normal && w->minimizeAsked)) return state;
  const ShowState was = w->state;
  switch (state) {
    case ShowState::Hidden:
      xcb_unmap_window(c_, w->xid);
      if (!w->popup) {
        // Withdrawn, as the window manager is to hear it: a synthetic unmap on the root.
        xcb_unmap_notify_event_t u{};
        u.response_type = XCB_UNMAP_NOTIFY;
        u.event = screen_->root;
        u.window = w->xid;
        xcb_send_event(c_, 0, screen_->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&u));
      }
      w->minimizeAsked = false;
      w->mapAskedAt = 0;
      w->state = state;
      break;
    case ShowState::Normal:
      if (was == ShowState::Hidden) {
        SetWmHints(*w, false);
        SetNetState(*w);  // its owner may have been shown or hidden since
      }
      if (was != ShowState::Normal) Map(*w);
      if (was == ShowState::Minimized || w->minimizeAsked) {
        Activate(*w);
      } else if (!w->popup) {
        // Some window managers place a newly mapped window themselves: put it back.
        const uint32_t at[] = {static_cast<uint32_t>(map_.ToHostX(w->x)),
                               static_cast<uint32_t>(map_.ToHostY(w->y))};
        xcb_configure_window(c_, w->xid, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, at);
      }
      w->minimizeAsked = false;
      w->fullUpload = true;
      w->state = state;
      break;
    case ShowState::Minimized:
      // The window manager's answer is its WM_STATE (FollowWmState): until then the window
      // is on the screen and answers input, and one that refuses leaves it so.
      if (was == ShowState::Hidden) {
        SetWmHints(*w, true);
        SetNetState(*w);
        Map(*w);
        w->fullUpload = true;
      } else {
        SendToRoot(w->xid, atoms_[Atom::WM_CHANGE_STATE], kIconicState);
      }
      w->minimizeAsked = true;
      w->state = ShowState::Normal;
      break;
  }
  xcb_flush(c_);
  return w->state;
}

void X11Host::SetTitle(WindowId id, const std::string& title) {
  if (Window* w = Find(id)) {
    w->title = title;
    SetNames(*w, title);
    xcb_flush(c_);
  }
}

void X11Host::SetTopmost(WindowId id, bool topmost) {
  Window* w = Find(id);
  if (!w || w->topmost == topmost) return;
  w->topmost = topmost;
  // A window on the screen is the window manager's to change; one not yet mapped says it
  // in its property.
  if (w->state == ShowState::Hidden) SetNetState(*w);
  else ChangeNetState(*w, topmost, atoms_[Atom::NET_WM_STATE_ABOVE]);
  xcb_flush(c_);
}

void X11Host::SetIcon(WindowId id, const Image& icon) {
  Window* w = Find(id);
  if (!w || icon.width <= 0 || icon.height <= 0) return;
  std::vector<uint32_t>& data = w->icon;
  data.clear();
  data.reserve(2 + icon.argb.size());
  data.push_back(static_cast<uint32_t>(icon.width));
  data.push_back(static_cast<uint32_t>(icon.height));
  data.insert(data.end(), icon.argb.begin(), icon.argb.end());
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w->xid, atoms_[Atom::NET_WM_ICON], XCB_ATOM_CARDINAL,
                      32, static_cast<uint32_t>(data.size()), data.data());
  xcb_flush(c_);
}

void X11Host::Raise(WindowId id) {
  Window* w = Find(id);
  if (!w) return;
  if (w->state == ShowState::Minimized) Map(*w);
  Activate(*w);
  xcb_flush(c_);
}

void X11Host::Activate(Window& w) {
  const uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(c_, w.xid, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  if (WindowManagerSupports(atoms_[Atom::NET_ACTIVE_WINDOW])) {
    SendToRoot(w.xid, atoms_[Atom::NET_ACTIVE_WINDOW], 1, lastServerTime_, 0);
  } else {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_PARENT, w.xid, lastServerTime_);
  }
}

void X11Host::Present(WindowId id, const gdi::Surface& pixels, const gdi::Region& dirty) {
  Window* w = Find(id);
  if (!w) return;
  w->lastPixels = &pixels;
  if (w->state == ShowState::Hidden) {
    w->fullUpload = true;
    return;
  }
  Upload(*w, pixels, &dirty);
}

void X11Host::Upload(Window& w, const gdi::Surface& pixels, const gdi::Region* dirty) {
  std::vector<PixelRect>& rects = uploadRects_;
  rects.clear();
  const int width = std::min(pixels.width, w.width);
  const int height = std::min(pixels.height, w.height);
  if (w.fullUpload || !dirty) {
    rects.push_back({0, 0, width, height});
  } else {
    X11Upload::Gather(*dirty, width, height, rects);
  }
  if (rects.empty()) return;
  // Made at the first upload: it asks the server for its largest request, a round trip
  // the first map need not wait for.
  if (!w.upload) w.upload = std::make_unique<X11Upload>(c_, w.xid, gc_, depth_, format_);
  const bool fresh = w.fullUpload || !dirty;
  w.fullUpload = false;
  w.upload->Put(pixels, rects, map_.scale, fresh);
}

void X11Host::AcceptDrops(WindowId id, bool accept) {
  Window* w = Find(id);
  if (!w) return;
  w->acceptsDrops = accept;
  // Before the first map the atoms of drag and drop are not asked for yet: the first map
  // says it then.
  if (!lateAtomsSent_) return;
  if (!dnd_) {
    dnd_ = std::make_unique<XdndTarget>(
        c_, atoms_,
        [this](xcb_window_t window, int rootX, int rootY) { return DragWouldBeTaken(window, rootX, rootY); },
        hostName_);
  }
  dnd_->Accept(w->xid, accept);
  xcb_flush(c_);
}

bool X11Host::DragWouldBeTaken(xcb_window_t xid, int rootX, int rootY) {
  for (auto& [id, w] : windows_) {
    if (w.xid != xid) continue;
    if (!w.acceptsDrops || !dropQuery_ || w.state != ShowState::Normal) return false;
    return dropQuery_(id, map_.FromHostX(rootX) - w.x, map_.FromHostY(rootY) - w.y);
  }
  return false;
}

bool X11Host::DropEvent(const XdndTarget::Drop& drop, Event* out) {
  for (auto& [id, w] : windows_) {
    if (w.xid != drop.window) continue;
    *out = Event{};
    out->type = EventType::Drop;
    out->window = id;
    out->screenX = map_.FromHostX(drop.rootX);
    out->screenY = map_.FromHostY(drop.rootY);
    out->x = out->screenX - w.x;
    out->y = out->screenY - w.y;
    out->paths = drop.paths;
    return true;
  }
  return false;
}

void X11Host::GrabMouse(WindowId id, bool grab) {
  Window* w = Find(id);
  if (grab && w) {
    const uint16_t mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                          XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                          XCB_EVENT_MASK_LEAVE_WINDOW;
    // Every pointer event to the grabbing window, wherever the pointer is.
    if (grabAnswerDue_) xcb_discard_reply(c_, grabAsked_.sequence);
    grabAsked_ = xcb_grab_pointer(c_, 0, w->xid, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                                  XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME);
    grabAnswerDue_ = true;
    grab_ = w->xid;
  } else if (!grab && grab_ && (!w || w->xid == grab_)) {
    xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
    grab_ = 0;
  }
  xcb_flush(c_);
}

// Another program holds the pointer: our grab was refused (its answer is read as it comes,
// without a wait).
bool X11Host::GrabRefused(Event* out) {
  if (!grabAnswerDue_) return false;
  void* answer = nullptr;
  xcb_generic_error_t* error = nullptr;
  if (!xcb_poll_for_reply(c_, grabAsked_.sequence, &answer, &error)) return false;
  grabAnswerDue_ = false;
  auto* r = static_cast<xcb_grab_pointer_reply_t*>(answer);
  const bool refused = !r || r->status != XCB_GRAB_STATUS_SUCCESS;
  std::free(r);
  std::free(error);
  if (!refused || !grab_) return false;
  const xcb_window_t held = grab_;
  grab_ = 0;
  *out = Event{};
  out->type = EventType::InputTaken;
  out->window = IdOfX(held);
  return out->window != 0;
}

void X11Host::NoteInputTaken(xcb_window_t xid) {
  Event e;
  e.type = EventType::InputTaken;
  e.window = IdOfX(xid);
  if (e.window) ready_.push_back(e);
}

bool X11Host::FocusIsOurs() const {
  xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr);
  const xcb_window_t focus = r ? r->focus : XCB_NONE;
  std::free(r);
  // None and PointerRoot are nobody's.
  if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
  for (const auto& [id, w] : windows_)
    if (w.xid == focus || (w.parent == focus && w.parent != screen_->root)) return true;
  return false;
}

void X11Host::GetMouse(int* screenX, int* screenY, bool* leftDown) const {
  xcb_query_pointer_reply_t* r =
      xcb_query_pointer_reply(c_, xcb_query_pointer(c_, screen_->root), nullptr);
  const int x = r ? r->root_x : 0, y = r ? r->root_y : 0;
  if (screenX) *screenX = map_.FromHostX(x);
  if (screenY) *screenY = map_.FromHostY(y);
  if (leftDown) *leftDown = r && (r->mask & XCB_KEY_BUT_MASK_BUTTON_1);
  std::free(r);
}

void X11Host::Beep() {
  xcb_bell(c_, 0);
  xcb_flush(c_);
}

void X11Host::SetClipboardText(const std::string& text) {
  if (!clipboard_) {
    clipboard_ = std::make_unique<X11Clipboard>(c_, screen_->root, atoms_,
                                                [this](xcb_generic_event_t* e) { kept_.push_back(e); });
  }
  clipboard_->Set(kernel::Utf8FromLatin1(text), lastServerTime_);
}

std::string X11Host::GetClipboardText() {
  if (!clipboard_) {
    clipboard_ = std::make_unique<X11Clipboard>(c_, screen_->root, atoms_,
                                                [this](xcb_generic_event_t* e) { kept_.push_back(e); });
  }
  return Latin1FromUtf8(clipboard_->Get(lastServerTime_));
}

std::string X11Host::DesktopSetting(const std::string& name) const {
  return DesktopSettingOf(c_, screenNumber_, name);
}

std::optional<PoolUse> X11Host::WindowSystemPool() {
  if (!slots_) {
    // News of the root window's children: programs opening and closing windows.
    SetRootEvents(rootEvents_ | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    slots_ = X11ClientSlots::Of(c_, screen_->root, NowMs());
  }
  return slots_->Count(NowMs());
}

void X11Host::SetRootEvents(uint32_t mask) {
  rootEvents_ = mask;
  xcb_change_window_attributes(c_, screen_->root, XCB_CW_EVENT_MASK, &mask);
}

void X11Host::Wake() {
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  (void)!write(wakeFd_, &one, sizeof one);
}

const char* const kDesktopNeeded = "an X server (under Wayland, XWayland)";

std::unique_ptr<Host> OpenDesktopHost(int scale, std::string* error) {
  return X11Host::Open(scale, error);
}

}  // namespace host
