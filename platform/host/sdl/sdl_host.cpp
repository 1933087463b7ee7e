#include "platform/host/sdl/sdl_host.h"
#include "platform/host/desktop_host.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/host/host_scale.h"
#include "platform/host/monitors.h"
#include "platform/host/sdl/sdl_keys.h"
#include "platform/host/sdl/x11_resources.h"
#include "platform/host/sdl/start_environment.h"
#include "platform/gdi/font.h"
#include "platform/kernel/memory_trim.h"
#include "platform/kernel/profile_cache.h"
#include "platform/host/sdl/x11_window.h"

namespace host {
namespace {

// SIGHUP ends the session like SIGTERM; SDL turns SIGTERM and SIGINT into SDL_QUIT.
void OnHangUp(int) { kill(getpid(), SIGTERM); }

// On X11 the loop looks for SDL's events only when some may have come, so SDL's own
// signal handling (noticed only while pumping) would leave SIGTERM unseen until the next
// input. There the signals end the session through our wake-up instead.
std::atomic<int> endRequested{0};
std::atomic<int> signalWakeFd{-1};
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr uint32_t kSettledMs = 1000;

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

}  // namespace

std::unique_ptr<SdlHost> SdlHost::Open(int scale, std::string* error) {
  // Our own caption, stacking, owned windows and position are X11's: always SDL's X11
  // driver, natively or through XWayland, never its Wayland one.
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    if (error) *error = "DISPLAY is not set";
    return nullptr;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  // Our own pixels through the window framebuffer: GL would cost a window 100 MB and a
  // thread per core on a machine without a GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // The first click on an inactive window is a click, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "Trelvio");
  // A dashboard must not keep the screen awake; SDL would otherwise suspend the screen
  // saver, over D-Bus too, and reset it every half minute.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  int failed = 0;
  {
    StartEnvironment quiet;
    failed = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (failed != 0) {
    if (error) *error = std::string("cannot open display ") + display;
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  std::unique_ptr<SdlHost> host(new SdlHost());
  SdlHost* self = host.get();
  host->dnd_ = XdndTarget::Open([self](unsigned long xwindow, int rootX, int rootY) {
    return self->DragWouldBeTaken(xwindow, rootX, rootY);
  });
  if (scale == 0) {
    const std::string dpi = X11Resource(host->dnd_ ? host->dnd_->Connection() : nullptr, "Xft.dpi");
    scale = DesktopScale(std::getenv("GDK_SCALE"), dpi.empty() ? nullptr : dpi.c_str());
  }
  host->TakeDesktopLayout(scale);
  host->wakeEvent_ = SDL_RegisterEvents(1);
  SDL_AddEventWatch(&SdlHost::QueuedBySdl, self);
  host->wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  host->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  // With our own drag target SDL must not offer itself as one.
  const int sdlDrops = host->dnd_ ? SDL_DISABLE : SDL_ENABLE;
  SDL_EventState(SDL_DROPFILE, sdlDrops);
  SDL_EventState(SDL_DROPBEGIN, sdlDrops);
  SDL_EventState(SDL_DROPCOMPLETE, sdlDrops);
  SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
  // The display's own events come too, for the X server's time of each press: SDL stamps
  // events when it reads them, which a busy moment (a menu being mapped) delays.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  if (driver && std::strcmp(driver, "x11") == 0 && host->wakeFd_ >= 0) {
    signalWakeFd.store(host->wakeFd_);
    for (int sig : kEndSignals) Handle(sig, OnEndSignal);
  } else {
    Handle(SIGHUP, OnHangUp);
  }
  return host;
}

SdlHost::~SdlHost() {
  SDL_DelEventWatch(&SdlHost::QueuedBySdl, this);
  for (auto& [id, w] : windows_) SDL_DestroyWindow(w.sdl);
  cursors_.Clear([](SDL_Cursor* c) { SDL_FreeCursor(c); });
  if (arrow_) SDL_FreeCursor(arrow_);
  if (signalWakeFd.load() == wakeFd_ && wakeFd_ >= 0) {
    for (int sig : kEndSignals) Handle(sig, SIG_DFL);
    signalWakeFd.store(-1);
  }
  if (wakeFd_ >= 0) close(wakeFd_);
  // Our drag target's connection closes before SDL's: SDL_Quit puts back the error
  // handler it found, which ends the program on any late error of that connection.
  dnd_.reset();
  SDL_Quit();
}

// The monitors as SDL lists them, the primary first, and our screen laid over them.
void SdlHost::TakeDesktopLayout(int scale) {
  std::vector<Monitor> display;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      display.push_back({r.x, r.y, r.w, r.h});
  }
  if (display.empty()) display.push_back({0, 0, 640, 480});
  map_ = MapFor(display, scale);
  monitors_ = OnOurScreen(display, map_);
}

int SdlHost::ScreenWidth() const { return monitors_.front().width; }

int SdlHost::ScreenHeight() const { return monitors_.front().height; }

std::vector<Monitor> SdlHost::Monitors() const { return monitors_; }

uint32_t SdlHost::NowMs() const { return SDL_GetTicks(); }

SdlHost::Window* SdlHost::Find(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowId SdlHost::IdOf(uint32_t sdlWindowId) const {
  return windows_.count(sdlWindowId) ? sdlWindowId : 0;
}

WindowId SdlHost::CreateWindow(const WindowParams& p) {
  uint32_t flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (p.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  // Popup menus are override-redirect: the window manager neither places nor decorates them.
  if (p.popupMenu) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
  if (p.modalDialog) flags |= SDL_WINDOW_SKIP_TASKBAR;
  SDL_Window* sdl =
      SDL_CreateWindow(p.title.c_str(), map_.ToHostX(p.x), map_.ToHostY(p.y),
                       map_.ToHost(std::max(1, p.width)), map_.ToHost(std::max(1, p.height)), flags);
  if (!sdl) return 0;
  WindowId id = SDL_GetWindowID(sdl);
  Window w;
  w.sdl = sdl;
  w.x = p.x;
  w.y = p.y;
  w.width = p.width;
  w.height = p.height;
  w.x11 = X11Window::Of(sdl);
  Window& stored = windows_[id] = std::move(w);
  if (stored.x11) stored.x11->SetIconName(p.title);
  if (const Window* owner = Find(p.owner); owner && owner->x11 && stored.x11)
    stored.x11->SetTransientFor(*owner->x11);
  return id;
}

void SdlHost::DestroyWindow(WindowId id) {
  if (Window* w = Find(id)) {
    SDL_DestroyWindow(w->sdl);
    windows_.erase(id);
  }
}

void SdlHost::MoveWindow(WindowId id, int x, int y, int width, int height) {
  Window* w = Find(id);
  if (!w) return;
  if (w->x != x || w->y != y) SDL_SetWindowPosition(w->sdl, map_.ToHostX(x), map_.ToHostY(y));
  if (w->width != width || w->height != height) {
    SDL_SetWindowSize(w->sdl, map_.ToHost(std::max(1, width)), map_.ToHost(std::max(1, height)));
    w->fullUpload = true;
  }
  w->x = x;
  w->y = y;
  w->width = width;
  w->height = height;
}

void SdlHost::SetShowState(WindowId id, ShowState state) {
  Window* w = Find(id);
  if (!w || w->state == state) return;
  switch (state) {
    case ShowState::Hidden:
      if (w->x11 && !(SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_SHOWN)) {
        w->x11->Withdraw();  // shown by us: SDL may not know yet
      } else {
        SDL_HideWindow(w->sdl);
      }
      w->mapAskedAt = 0;
      w->minimizeAskedAt = 0;
      break;
    case ShowState::Normal:
      if (w->state == ShowState::Minimized) SDL_RestoreWindow(w->sdl);
      w->minimizeAskedAt = 0;
      Show(*w);
      // Some window managers place a newly mapped window themselves: put it back.
      SDL_SetWindowPosition(w->sdl, map_.ToHostX(w->x), map_.ToHostY(w->y));
      w->fullUpload = true;
      break;
    case ShowState::Minimized:
      if (w->state == ShowState::Hidden) SDL_ShowWindow(w->sdl);
      SDL_MinimizeWindow(w->sdl);
      NoteMinimizeAsked(*w);
      break;
  }
  w->state = state;
}

// SDL's own show waits for the window manager to map the window, without end. A window
// manager that is still starting (an autostarted dashboard at login) can drop the
// request, and the program would hang unseen. On X11 we ask ourselves and wait as SDL
// does, but for two seconds at most; SDL learns of the mapping from its events, and the
// loop asks again each second until the window is mapped.
void SdlHost::Show(Window& w) {
  constexpr int kMapWaitMs = 2000;
  if (!w.x11 || (SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_SHOWN)) {
    SDL_ShowWindow(w.sdl);
    return;
  }
  w.x11->Map();
  w.mapAskedAt = w.x11->WaitMapped(kMapWaitMs) ? 0 : (SDL_GetTicks() | 1);
}

int SdlHost::RemapUnanswered() {
  constexpr uint32_t kAskAgainMs = 1000;
  int wait = -1;
  const uint32_t now = SDL_GetTicks();
  for (auto& [id, w] : windows_) {
    if (!w.mapAskedAt) continue;
    if (SDL_GetWindowFlags(w.sdl) & SDL_WINDOW_SHOWN) {
      w.mapAskedAt = 0;
      continue;
    }
    const uint32_t waited = now - w.mapAskedAt;
    if (waited >= kAskAgainMs) {
      w.x11->Map();
      w.mapAskedAt = now | 1;
      wait = static_cast<int>(kAskAgainMs);
    } else if (wait < 0 || static_cast<int>(kAskAgainMs - waited) < wait) {
      wait = static_cast<int>(kAskAgainMs - waited);
    }
  }
  return wait;
}

void SdlHost::SetTitle(WindowId id, const std::string& title) {
  Window* w = Find(id);
  if (!w) return;
  SDL_SetWindowTitle(w->sdl, title.c_str());
  // SDL sets the window's name only; a minimised window shows its icon name.
  if (w->x11) w->x11->SetIconName(title);
}

void SdlHost::SetTopmost(WindowId id, bool topmost) {
  if (Window* w = Find(id)) SDL_SetWindowAlwaysOnTop(w->sdl, topmost ? SDL_TRUE : SDL_FALSE);
}

void SdlHost::SetIcon(WindowId id, const Image& icon) {
  Window* w = Find(id);
  if (!w || icon.width <= 0) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(icon.argb.data()), icon.width, icon.height, 32, icon.width * 4,
      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  SDL_SetWindowIcon(w->sdl, s);
  SDL_FreeSurface(s);
}

void SdlHost::Raise(WindowId id) {
  Window* w = Find(id);
  if (!w) return;
  if (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(w->sdl);
  SDL_RaiseWindow(w->sdl);
}

void SdlHost::Upload(Window& w, const gdi::Surface& pixels, const gdi::Region& dirty) {
  std::vector<X11Window::Rect>& rects = uploadRects_;
  rects.clear();
  const int width = std::min(pixels.width, w.width);
  const int height = std::min(pixels.height, w.height);
  if (w.fullUpload) {
    rects.push_back({0, 0, width, height});
  } else {
    X11Upload::Gather(dirty, width, height, rects);
  }
  if (rects.empty()) return;
  const bool fresh = w.fullUpload;
  w.fullUpload = false;
  if (w.x11 && w.x11->TakesOurPixels()) {
    // What was drawn this tick goes up as it is: the painted parts are all that can have
    // changed, and the rows outside them are never looked at.
    X11Upload::Merge(rects);
    w.x11->Put(pixels, rects, map_.scale, fresh);
    // While it waits to write, the library reads whatever the server has sent, into a
    // queue that waiting on the connection can't see: one look moves it to where SDL finds
    // it, and the loop need not look again until something arrives or goes out.
    if (w.x11->EventsArrived()) unread_ = true;
    seenRequests_ = w.x11->RequestsSent();
    return;
  }
  const int n = map_.scale;
  SDL_Surface* target = SDL_GetWindowSurface(w.sdl);
  if (!target) return;
  SDL_LockSurface(target);
  std::vector<SDL_Rect> sdlRects;
  for (const auto& r : rects) {
    // In the framebuffer's pixels: each of ours an n x n block.
    const int rw = std::min(r.w * n, target->w - r.x * n), rh = std::min(r.h * n, target->h - r.y * n);
    if (rw <= 0 || rh <= 0) continue;
    sdlRects.push_back({r.x * n, r.y * n, rw, rh});
    const int bytes = target->format->BytesPerPixel;
    for (int y = r.y * n; y < r.y * n + rh; ++y) {
      const uint32_t* src = &pixels.pixels[static_cast<size_t>(y / n) * pixels.width];
      auto* row = static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(y) * target->pitch;
      for (int x = r.x * n; x < r.x * n + rw; ++x) {
        const uint32_t p = src[x / n];
        const uint32_t mapped =
            SDL_MapRGB(target->format, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        std::memcpy(row + static_cast<size_t>(x) * bytes, &mapped, bytes);
      }
    }
  }
  SDL_UnlockSurface(target);
  SDL_UpdateWindowSurfaceRects(w.sdl, sdlRects.data(), static_cast<int>(sdlRects.size()));
}

void SdlHost::Present(WindowId id, const gdi::Surface& pixels, const gdi::Region& dirty) {
  Window* w = Find(id);
  if (!w) return;
  w->lastPixels = &pixels;
  if (w->state == ShowState::Hidden) {
    w->fullUpload = true;
    return;
  }
  Upload(*w, pixels, dirty);
}

void SdlHost::AcceptDrops(WindowId id, bool accept) {
  Window* w = Find(id);
  if (!w) return;
  w->acceptsDrops = accept;
  // Without our own drag target, SDL takes drops on every window and the personality
  // routes them by the pointer.
  if (dnd_ && w->x11) dnd_->Accept(w->x11->Id(), accept);
}

bool SdlHost::DragWouldBeTaken(unsigned long xwindow, int rootX, int rootY) {
  for (auto& [id, w] : windows_) {
    if (!w.x11 || w.x11->Id() != xwindow) continue;
    if (!w.acceptsDrops || !dropQuery_ || w.state != ShowState::Normal) return false;
    return dropQuery_(id, map_.FromHostX(rootX) - w.x, map_.FromHostY(rootY) - w.y);
  }
  return false;
}

bool SdlHost::DropEvent(const XdndTarget::Drop& drop, Event* out) {
  for (auto& [id, w] : windows_) {
    if (!w.x11 || w.x11->Id() != drop.window) continue;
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

void SdlHost::SetCursor(const Image* cursor) {
  if (!cursor || cursor->width <= 0) {
    SDL_SetCursor(arrow_);
    return;
  }
  SDL_Cursor* c = cursors_.Find(*cursor);
  if (!c) {
    // Cursors grow with the windows, block by block.
    const Image big = ScaledImage(*cursor, map_.scale);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(big.argb.data()), big.width, big.height, 32, big.width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    c = s ? SDL_CreateColorCursor(s, big.hotX, big.hotY) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!c) return;
    cursors_.Add(*cursor, c);
  }
  if (SDL_GetCursor() != c) SDL_SetCursor(c);
}

void SdlHost::GrabMouse(WindowId, bool grab) { SDL_CaptureMouse(grab ? SDL_TRUE : SDL_FALSE); }

// The pointer as the X server has it now. SDL's global mouse state is a cache that only
// our own windows' events refresh, so a pointer moved by a drag source would be missed.
void SdlHost::Pointer(int* x, int* y, uint32_t* buttons) const {
  int hx = 0, hy = 0;
  bool asked = false;
  for (const auto& [id, w] : windows_)
    if (w.x11 && w.x11->QueryPointer(&hx, &hy, buttons)) {
      asked = true;
      break;
    }
  if (!asked) *buttons = SDL_GetGlobalMouseState(&hx, &hy);
  *x = map_.FromHostX(hx);
  *y = map_.FromHostY(hy);
}

void SdlHost::GetMouse(int* screenX, int* screenY, bool* leftDown) const {
  int x = 0, y = 0;
  uint32_t buttons = 0;
  Pointer(&x, &y, &buttons);
  if (screenX) *screenX = x;
  if (screenY) *screenY = y;
  if (leftDown) *leftDown = (buttons & SDL_BUTTON_LMASK) != 0;
}

void SdlHost::Beep() {
  for (auto& [id, w] : windows_) {
    if (w.x11) {
      w.x11->Bell();
      return;
    }
  }
  if (isatty(STDERR_FILENO)) (void)!write(STDERR_FILENO, "\a", 1);
}

// SDL hands a display event over just before the mouse event it makes of it: a button's
// X server time becomes the next mouse button event's time, on our clock.
void SdlHost::NoteDisplayEvent(const SDL_Event& e) {
  if (!e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  if (slots_) slots_->Note(&e.syswm.msg->msg.x11.event);
  uint32_t serverMs = 0;
  if (!X11Window::ButtonTime(&e.syswm.msg->msg.x11.event, &serverMs)) return;
  pressTime_ = pressClock_.Stamp(serverMs, SDL_GetTicks());
  PressPlace& p = pressPlace_;
  p.known = X11Window::ButtonPlace(&e.syswm.msg->msg.x11.event, &p.rootX, &p.rootY, &p.x, &p.y);
}

// A button event says exactly where it happened and so where its window was then. The
// pointer read now may have moved on, and news of a move the window manager made may still
// be on its way: a window found elsewhere is moved first, the button event held back.
bool SdlHost::PlaceButtonEvent(Event* out) {
  PressPlace p = pressPlace_;
  pressPlace_.known = false;
  if (!p.known) return false;
  out->screenX = map_.FromHostX(p.rootX);
  out->screenY = map_.FromHostY(p.rootY);
  Window* w = Find(out->window);
  const int x = map_.FromHostX(p.rootX - p.x), y = map_.FromHostY(p.rootY - p.y);
  if (!w || (x == w->x && y == w->y)) return false;
  w->x = x;
  w->y = y;
  held_ = *out;
  *out = Event{};
  out->type = EventType::Moved;
  out->window = held_->window;
  out->screenX = x;
  out->screenY = y;
  return true;
}

bool SdlHost::Translate(const SDL_Event& e, Event* out) {
  *out = Event{};
  auto place = [&](uint32_t sdlId, int x, int y) {
    out->window = IdOf(sdlId);
    out->x = map_.FromHost(x);
    out->y = map_.FromHost(y);
    // The pointer on the screen, from the X server: the window's position as SDL knows it
    // lags behind while the window is being moved, and the move loop follows the pointer.
    uint32_t buttons = 0;
    Pointer(&out->screenX, &out->screenY, &buttons);
  };
  auto modifiers = [&]() {
    SDL_Keymod m = SDL_GetModState();
    out->shift = (m & KMOD_SHIFT) != 0;
    out->ctrl = (m & KMOD_CTRL) != 0;
    out->alt = (m & KMOD_ALT) != 0;
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      out->type = EventType::MouseMove;
      place(e.motion.windowID, e.motion.x, e.motion.y);
      modifiers();
      return out->window != 0;
    case SDL_SYSWMEVENT:
      NoteDisplayEvent(e);
      return FollowWmState(e, out);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out->type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
      place(e.button.windowID, e.button.x, e.button.y);
      out->time = pressTime_;
      pressTime_ = 0;
      if (wmMoving_ && e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
        EndWindowManagerMove(true);
      if (e.button.button == SDL_BUTTON_LEFT) out->button = Button::Left;
      else if (e.button.button == SDL_BUTTON_RIGHT) out->button = Button::Right;
      else if (e.button.button == SDL_BUTTON_MIDDLE) out->button = Button::Middle;
      else return false;
      out->clicks = e.button.clicks;
      modifiers();
      if (out->window == 0) return false;
      PlaceButtonEvent(out);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out->type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
      out->window = IdOf(e.key.windowID);
      out->key = VirtualKeyOf(e.key.keysym.sym);
      modifiers();
      return out->key != 0;
    case SDL_TEXTINPUT: {
      out->type = EventType::Text;
      out->window = IdOf(e.text.windowID);
      out->text = Latin1FromUtf8(e.text.text);
      return !out->text.empty();
    }
    case SDL_WINDOWEVENT: {
      out->window = IdOf(e.window.windowID);
      Window* w = Find(out->window);
      if (!w) return false;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out->type = EventType::FocusGained;
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out->type = EventType::FocusLost;
          return true;
        case SDL_WINDOWEVENT_CLOSE:
          out->type = EventType::CloseRequested;
          return true;
        case SDL_WINDOWEVENT_MOVED: {
          const int x = map_.FromHostX(e.window.data1), y = map_.FromHostY(e.window.data2);
          if (x == w->x && y == w->y) return false;
          w->x = x;
          w->y = y;
          out->type = EventType::Moved;
          out->screenX = w->x;
          out->screenY = w->y;
          return true;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
          if (w->state == ShowState::Minimized) return false;
          w->state = ShowState::Minimized;
          out->type = EventType::Minimized;
          return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          w->fullUpload = true;
          if (w->state != ShowState::Minimized) {
            out->type = EventType::Exposed;
            return true;
          }
          w->state = ShowState::Normal;
          out->type = EventType::Restored;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          w->fullUpload = true;
          if (w->lastPixels && w->state != ShowState::Hidden) Upload(*w, *w->lastPixels, {});
          return false;
        default:
          return false;
      }
    }
    case SDL_DROPBEGIN:
      dropPaths_.clear();
      return false;
    case SDL_DROPFILE:
      if (e.drop.file) {
        dropPaths_.emplace_back(e.drop.file);
        SDL_free(e.drop.file);
      }
      return false;
    case SDL_DROPCOMPLETE: {
      if (dropPaths_.empty()) return false;
      out->type = EventType::Drop;
      out->window = IdOf(e.drop.windowID);
      Window* w = Find(out->window);
      if (!w) return false;
      // SDL gives no drop point: the pointer is still where the drop happened.
      int sx = 0, sy = 0;
      uint32_t buttons = 0;
      Pointer(&sx, &sy, &buttons);
      int wx = map_.ToHostX(w->x), wy = map_.ToHostY(w->y);
      SDL_GetWindowPosition(w->sdl, &wx, &wy);
      wx = map_.FromHostX(wx);
      wy = map_.FromHostY(wy);
      out->screenX = sx;
      out->screenY = sy;
      out->x = sx - wx;
      out->y = sy - wy;
      out->paths.swap(dropPaths_);
      return true;
    }
    case SDL_QUIT:
      out->type = EventType::SessionEnd;
      return true;
    default:
      if (e.type == wakeEvent_) {
        out->type = EventType::Wake;
        return true;
      }
      return false;
  }
}

const X11Window* SdlHost::Display() const {
  for (const auto& [id, w] : windows_)
    if (w.x11) return w.x11.get();
  return nullptr;
}

bool SdlHost::NoteInput() {
  lastInput_ = SDL_GetTicks();
  released_ = false;
  return true;
}

bool SdlHost::TakeEndRequest(Event* out) {
  if (!endRequested.exchange(0)) return false;
  *out = Event{};
  out->type = EventType::SessionEnd;
  return true;
}

bool SdlHost::WaitEvent(Event* out, int timeoutMs) {
  const X11Window* x11 = Display();
  const uint32_t start = SDL_GetTicks();
  for (;;) {
    if (PollEvent(out)) return true;
    int wait = -1;
    if (timeoutMs >= 0) {
      const uint32_t spent = SDL_GetTicks() - start;
      if (spent >= static_cast<uint32_t>(timeoutMs)) return false;
      wait = timeoutMs - static_cast<int>(spent);
    }
    // A quiet spell after start-up or after the user's last action: what start-up, menus
    // and dialogs left resident goes back before the long sleeps.
    if (!released_ && SDL_GetTicks() - lastInput_ >= kSettledMs) {
      gdi::ReleaseFontLookups();
      kernel::ReleaseUnusedPages();
      released_ = true;
    }
    if (!x11 || wakeFd_ < 0) {
      // Not on X11: SDL waits, and a Wake arrives as SDL's user event.
      SDL_Event e;
      const int got = SDL_WaitEventTimeout(&e, wait);
      lastPump_ = SDL_GetTicks();
      if (got && Translate(e, out)) return NoteInput();
      continue;
    }
    if (x11->HoldsEvents()) {
      unread_ = true;
      continue;
    }
    const int remap = RemapUnanswered();
    const bool remapFirst = remap >= 0 && (wait < 0 || remap < wait);
    if (remapFirst) wait = remap;
    // Sleep on the display's connection and on our wake-up: one wake-up per timer tick,
    // none at all in between.
    bool cut = false;
    wait = WindowManagerWait(wait, &cut);
    // And on the profiles' change watch, so that a look at a quiet watch (the clock's
    // settings each second) needs no system call of its own.
    kernel::ProfileCache& profiles = kernel::ProfileCache::Instance();
    const int watchFd = profiles.WatchWaitDescriptor();
    pollfd fds[4] = {{x11->ConnectionFd(), POLLIN, 0}, {wakeFd_, POLLIN, 0},
                     {dnd_ ? dnd_->ConnectionFd() : -1, POLLIN, 0}, {watchFd, POLLIN, 0}};
    const int ready = poll(fds, 4, wait);
    const bool news = ready > 0 && fds[3].revents != 0;
    if (ready >= 0 && watchFd >= 0) profiles.WatchSlept(news);
    if (ready == 0 && (remapFirst || cut)) continue;  // a map to ask again, or an answer due
    if (ready == 0) return false;  // the timer is due; nothing arrived
    if (ready < 0) continue;       // a signal: its handler has said what it wants
    if (ready == 1 && news) continue;  // for the next look at a profile, not for the loop
    if (fds[1].revents & POLLIN) {
      uint64_t n = 0;
      (void)!read(wakeFd_, &n, sizeof n);
      if (TakeEndRequest(out)) return true;
      *out = Event{};
      out->type = EventType::Wake;
      return true;
    }
    if (fds[0].revents) unread_ = true;
    if (fds[2].revents) dndReadable_ = true;
  }
}

bool SdlHost::EventsMayWait() {
  const X11Window* x11 = Display();
  if (!x11) {
    // Asking the display for new events costs several system calls and the loop polls
    // after every message: ask at most once a millisecond.
    const uint32_t now = SDL_GetTicks();
    if (now == lastPump_) return false;
    lastPump_ = now;
    return true;
  }
  // Nothing arrived and no request went out since the last look (a request's flush or
  // reply may read events into Xlib's queue, where waiting on the connection can't see
  // them): no event can be waiting.
  const unsigned long sent = x11->RequestsSent();
  if (!unread_ && sent == seenRequests_) return false;
  unread_ = false;
  seenRequests_ = sent;
  if (!x11->EventsArrived()) return false;
  unread_ = true;  // SDL's own requests while it pumps may read further events
  return true;
}

bool SdlHost::PollEvent(Event* out) {
  if (TakeEndRequest(out)) return true;
  if (held_) {
    *out = std::move(*held_);
    held_.reset();
    return NoteInput();
  }
  if (dndReadable_) {
    XdndTarget::Drop drop;
    // A drop ends the pass; the connection is looked at again on the next call.
    if (dnd_->Process(&drop)) {
      if (DropEvent(drop, out)) return NoteInput();
    } else {
      dndReadable_ = false;
    }
  }
  if (FollowWindowManager(out)) return NoteInput();
  SDL_Event e;
  for (;;) {
    if (!TakeQueued(&e)) {
      if (!EventsMayWait()) return false;
      SDL_PumpEvents();
      sdlQueued_ = true;
      if (!TakeQueued(&e)) return false;
    }
    if (Translate(e, out)) return NoteInput();
  }
}

bool SdlHost::TakeQueued(SDL_Event* e) {
  // Cleared before the look: an event queued after it sets the mark again.
  if (!sdlQueued_.exchange(false)) return false;
  if (SDL_PeepEvents(e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) return false;
  sdlQueued_ = true;  // others may wait behind it
  return true;
}

int SdlHost::QueuedBySdl(void* host, SDL_Event*) {
  // SDL calls its watches just before it queues the event. Queued on this thread, the
  // next look finds it; queued from another (a Wake without X11) just after a look,
  // SDL's own wait takes it.
  static_cast<SdlHost*>(host)->sdlQueued_ = true;
  return 1;
}

std::string SdlHost::DesktopSetting(const std::string& name) const {
  return X11DesktopSetting(name);
}

std::optional<PoolUse> SdlHost::WindowSystemPool() {
  if (!slotsLooked_) {
    for (const auto& [id, w] : windows_) {
      if (!w.x11) continue;
      slots_ = X11ClientSlots::Of(w.sdl);
      slotsLooked_ = true;
      unread_ = true;  // the first count's wait may have read events off the connection
      break;
    }
  }
  if (!slots_) return std::nullopt;
  bool waited = false;
  const std::optional<PoolUse> pool = slots_->Count(SDL_GetTicks(), &waited);
  if (waited) unread_ = true;  // the wait may have read events off the connection
  return pool;
}

void SdlHost::SetDisplayLostHandler(void (*handler)()) { X11Window::OnConnectionLost(handler); }

void SdlHost::Wake() {
  if (wakeFd_ >= 0) {
    const uint64_t one = 1;
    (void)!write(wakeFd_, &one, sizeof one);
    return;
  }
  SDL_Event e;
  SDL_zero(e);
  e.type = wakeEvent_;
  SDL_PushEvent(&e);
}

const char* const kDesktopNeeded = "an X server (under Wayland, XWayland)";

std::unique_ptr<Host> OpenDesktopHost(int scale, std::string* error) {
  return SdlHost::Open(scale, error);
}

}  // namespace host
