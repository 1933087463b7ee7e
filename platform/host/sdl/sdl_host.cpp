#include "platform/host/sdl/sdl_host.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "platform/host/sdl/sdl_keys.h"

namespace host {
namespace {

// SIGHUP ends the session like SIGTERM; SDL turns SIGTERM and SIGINT into SDL_QUIT.
void OnHangUp(int) { kill(getpid(), SIGTERM); }

// What runs when the X connection breaks: the program saves, then the process ends, as
// Xlib allows no way back.
void (*displayLost)() = nullptr;

int OnDisplayLost(void*) {
  static bool once = false;
  if (!once && displayLost) {
    once = true;
    displayLost();
  }
  _exit(0);
}

// The pointer as the X server has it now. SDL's global mouse state is a cache that only
// our own windows' events refresh, so a pointer moved by a drag source is missed.
bool QueryPointer(SDL_Window* any, int* x, int* y, uint32_t* buttons) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (any && SDL_GetWindowWMInfo(any, &info) && info.subsystem == SDL_SYSWM_X11) {
    using QueryFn = int (*)(void*, unsigned long, unsigned long*, unsigned long*, int*, int*,
                            int*, int*, unsigned*);
    using RootFn = unsigned long (*)(void*);
    auto query = reinterpret_cast<QueryFn>(dlsym(RTLD_DEFAULT, "XQueryPointer"));
    auto root = reinterpret_cast<RootFn>(dlsym(RTLD_DEFAULT, "XDefaultRootWindow"));
    if (query && root) {
      void* display = info.info.x11.display;
      unsigned long rootReturn = 0, child = 0;
      int rx = 0, ry = 0, wx = 0, wy = 0;
      unsigned mask = 0;
      if (query(display, root(display), &rootReturn, &child, &rx, &ry, &wx, &wy, &mask)) {
        *x = rx;
        *y = ry;
        // Button1Mask, Button2Mask, Button3Mask.
        *buttons = ((mask & 0x100) ? SDL_BUTTON_LMASK : 0) |
                   ((mask & 0x200) ? SDL_BUTTON_MMASK : 0) |
                   ((mask & 0x400) ? SDL_BUTTON_RMASK : 0);
        return true;
      }
    }
  }
  *buttons = SDL_GetGlobalMouseState(x, y);
  return true;
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::Open(std::string* error) {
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
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlHost> host(new SdlHost());
  host->wakeEvent_ = SDL_RegisterEvents(1);
  host->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  SDL_EventState(SDL_DROPBEGIN, SDL_ENABLE);
  SDL_EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
  SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
  struct sigaction sa {};
  sa.sa_handler = OnHangUp;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGHUP, &sa, nullptr);
  return host;
}

SdlHost::~SdlHost() {
  for (auto& [id, w] : windows_) SDL_DestroyWindow(w.sdl);
  for (auto& [key, c] : cursors_) SDL_FreeCursor(c);
  if (arrow_) SDL_FreeCursor(arrow_);
  SDL_Quit();
}

int SdlHost::ScreenWidth() const {
  SDL_DisplayMode mode;
  return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 640;
}

int SdlHost::ScreenHeight() const {
  SDL_DisplayMode mode;
  return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 480;
}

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
  SDL_Window* sdl = SDL_CreateWindow(p.title.c_str(), p.x, p.y, std::max(1, p.width),
                                     std::max(1, p.height), flags);
  if (!sdl) return 0;
  WindowId id = SDL_GetWindowID(sdl);
  Window w;
  w.sdl = sdl;
  w.x = p.x;
  w.y = p.y;
  w.width = p.width;
  w.height = p.height;
  windows_[id] = w;
  SetIconTitle(windows_[id], p.title);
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
  if (w->x != x || w->y != y) SDL_SetWindowPosition(w->sdl, x, y);
  if (w->width != width || w->height != height) {
    SDL_SetWindowSize(w->sdl, std::max(1, width), std::max(1, height));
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
      SDL_HideWindow(w->sdl);
      break;
    case ShowState::Normal:
      if (w->state == ShowState::Minimized) SDL_RestoreWindow(w->sdl);
      SDL_ShowWindow(w->sdl);
      // Some window managers place a newly mapped window themselves: put it back.
      SDL_SetWindowPosition(w->sdl, w->x, w->y);
      w->fullUpload = true;
      break;
    case ShowState::Minimized:
      if (w->state == ShowState::Hidden) SDL_ShowWindow(w->sdl);
      SDL_MinimizeWindow(w->sdl);
      break;
  }
  w->state = state;
}

void SdlHost::SetTitle(WindowId id, const std::string& title) {
  Window* w = Find(id);
  if (!w) return;
  SDL_SetWindowTitle(w->sdl, title.c_str());
  SetIconTitle(*w, title);
}

// SDL sets the window's name only; the icon title of a minimised window is its icon
// name, set here through the Xlib that SDL already loaded.
void SdlHost::SetIconTitle(Window& w, const std::string& title) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w.sdl, &info) || info.subsystem != SDL_SYSWM_X11) return;
  using InternFn = unsigned long (*)(void*, const char*, int);
  using ChangeFn = int (*)(void*, unsigned long, unsigned long, unsigned long, int, int,
                           const unsigned char*, int);
  auto intern = reinterpret_cast<InternFn>(dlsym(RTLD_DEFAULT, "XInternAtom"));
  auto change = reinterpret_cast<ChangeFn>(dlsym(RTLD_DEFAULT, "XChangeProperty"));
  if (!intern || !change) return;
  void* display = info.info.x11.display;
  const unsigned long window = info.info.x11.window;
  const unsigned long kString = 31, kWmIconName = 37;  // predefined atoms STRING, WM_ICON_NAME
  const int kReplace = 0;
  const std::string utf8 = Utf8FromLatin1(title);
  change(display, window, kWmIconName, kString, 8, kReplace,
         reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  change(display, window, intern(display, "_NET_WM_ICON_NAME", 0),
         intern(display, "UTF8_STRING", 0), 8, kReplace,
         reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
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
  SDL_Surface* target = SDL_GetWindowSurface(w.sdl);
  if (!target) return;
  const int width = std::min(pixels.width, target->w);
  const int height = std::min(pixels.height, target->h);
  std::vector<SDL_Rect> rects;
  if (w.fullUpload) {
    rects.push_back({0, 0, width, height});
  } else {
    for (const auto& r : dirty.Rects()) {
      int l = std::max<int>(0, r.left), t = std::max<int>(0, r.top);
      int rr = std::min<int>(width, r.right), b = std::min<int>(height, r.bottom);
      if (l < rr && t < b) rects.push_back({l, t, rr - l, b - t});
    }
  }
  if (rects.empty()) return;
  SDL_LockSurface(target);
  const bool direct = target->format->format == SDL_PIXELFORMAT_RGB888 ||
                      target->format->format == SDL_PIXELFORMAT_ARGB8888;
  for (const auto& r : rects) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      const uint32_t* src = &pixels.pixels[static_cast<size_t>(y) * pixels.width + r.x];
      auto* row = static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(y) * target->pitch;
      if (direct) {
        std::memcpy(row + static_cast<size_t>(r.x) * 4, src, static_cast<size_t>(r.w) * 4);
      } else {
        for (int x = 0; x < r.w; ++x) {
          uint32_t p = src[x];
          uint32_t mapped =
              SDL_MapRGB(target->format, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
          std::memcpy(row + static_cast<size_t>(r.x + x) * target->format->BytesPerPixel,
                      &mapped, target->format->BytesPerPixel);
        }
      }
    }
  }
  SDL_UnlockSurface(target);
  SDL_UpdateWindowSurfaceRects(w.sdl, rects.data(), static_cast<int>(rects.size()));
  w.fullUpload = false;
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

void SdlHost::AcceptDrops(WindowId, bool) {
  // SDL takes drops on every window; the personality routes them by the pointer.
}

void SdlHost::SetCursor(const Image* cursor) {
  if (!cursor || cursor->width <= 0) {
    SDL_SetCursor(arrow_);
    return;
  }
  const void* key = cursor->argb.data();
  auto it = cursors_.find(key);
  if (it == cursors_.end()) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(cursor->argb.data()), cursor->width, cursor->height, 32,
        cursor->width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* c = s ? SDL_CreateColorCursor(s, cursor->hotX, cursor->hotY) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!c) return;
    it = cursors_.emplace(key, c).first;
  }
  if (SDL_GetCursor() != it->second) SDL_SetCursor(it->second);
}

void SdlHost::GrabMouse(WindowId, bool grab) { SDL_CaptureMouse(grab ? SDL_TRUE : SDL_FALSE); }

void SdlHost::GetMouse(int* screenX, int* screenY, bool* leftDown) const {
  int x = 0, y = 0;
  uint32_t buttons = 0;
  QueryPointer(windows_.empty() ? nullptr : windows_.begin()->second.sdl, &x, &y, &buttons);
  if (screenX) *screenX = x;
  if (screenY) *screenY = y;
  if (leftDown) *leftDown = (buttons & SDL_BUTTON_LMASK) != 0;
}

void SdlHost::Beep() {
  // The X server's bell, reached through the library SDL already loaded.
  for (auto& [id, w] : windows_) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(w.sdl, &info) && info.subsystem == SDL_SYSWM_X11) {
      using BellFn = int (*)(void*, int);
      using FlushFn = int (*)(void*);
      auto bell = reinterpret_cast<BellFn>(dlsym(RTLD_DEFAULT, "XBell"));
      auto flush = reinterpret_cast<FlushFn>(dlsym(RTLD_DEFAULT, "XFlush"));
      if (bell) {
        bell(info.info.x11.display, 0);
        if (flush) flush(info.info.x11.display);
        return;
      }
    }
    break;
  }
  if (isatty(STDERR_FILENO)) (void)!write(STDERR_FILENO, "\a", 1);
}

bool SdlHost::Translate(const SDL_Event& e, Event* out) {
  *out = Event{};
  auto place = [&](uint32_t sdlId, int x, int y) {
    out->window = IdOf(sdlId);
    out->x = x;
    out->y = y;
    // The pointer on the screen, from the X server: the window's position as SDL knows it
    // lags behind while the window is being moved, and the move loop follows the pointer.
    uint32_t buttons = 0;
    Window* w = Find(out->window);
    QueryPointer(w ? w->sdl : nullptr, &out->screenX, &out->screenY, &buttons);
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
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out->type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
      place(e.button.windowID, e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) out->button = Button::Left;
      else if (e.button.button == SDL_BUTTON_RIGHT) out->button = Button::Right;
      else if (e.button.button == SDL_BUTTON_MIDDLE) out->button = Button::Middle;
      else return false;
      out->clicks = e.button.clicks;
      modifiers();
      return out->window != 0;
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
        case SDL_WINDOWEVENT_MOVED:
          if (e.window.data1 == w->x && e.window.data2 == w->y) return false;
          w->x = e.window.data1;
          w->y = e.window.data2;
          out->type = EventType::Moved;
          out->screenX = w->x;
          out->screenY = w->y;
          return true;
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
      QueryPointer(w->sdl, &sx, &sy, &buttons);
      int wx = w->x, wy = w->y;
      SDL_GetWindowPosition(w->sdl, &wx, &wy);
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

bool SdlHost::WaitEvent(Event* out, int timeoutMs) {
  const uint32_t start = SDL_GetTicks();
  for (;;) {
    SDL_Event e;
    int wait = timeoutMs;
    if (timeoutMs >= 0) {
      const uint32_t spent = SDL_GetTicks() - start;
      if (spent >= static_cast<uint32_t>(timeoutMs)) return PollEvent(out);
      wait = timeoutMs - static_cast<int>(spent);
    }
    if (!SDL_WaitEventTimeout(&e, wait)) {
      if (timeoutMs >= 0 && SDL_GetTicks() - start >= static_cast<uint32_t>(timeoutMs))
        return false;
      continue;
    }
    if (Translate(e, out)) return true;
  }
}

bool SdlHost::PollEvent(Event* out) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (Translate(e, out)) return true;
  return false;
}

void SdlHost::SetDisplayLostHandler(void (*handler)()) {
  displayLost = handler;
  using SetHandlerFn = void* (*)(int (*)(void*));
  if (auto set = reinterpret_cast<SetHandlerFn>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler")))
    set(&OnDisplayLost);
}

void SdlHost::Wake() {
  SDL_Event e;
  SDL_zero(e);
  e.type = wakeEvent_;
  SDL_PushEvent(&e);
}

}  // namespace host
