// The host on a real desktop, through SDL2: one borderless SDL window per top-level window,
// our own pixels uploaded through the window framebuffer (never OpenGL), input and focus
// turned into host events, and a loop that sleeps until the next input or timer.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/cursor_cache.h"
#include "platform/host/host.h"
#include "platform/host/host_scale.h"
#include "platform/host/press_clock.h"

#include "platform/host/sdl/x11_dnd.h"
#include "platform/host/sdl/x11_client_slots.h"
#include "platform/host/sdl/x11_window.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace host {

class SdlHost : public Host {
 public:
  // Opens the X display, with each of our pixels shown as scale x scale (0: the scale the
  // desktop asks for); on failure returns null and says why in *error.
  static std::unique_ptr<SdlHost> Open(int scale, std::string* error);
  ~SdlHost() override;

  int ScreenWidth() const override;
  int ScreenHeight() const override;
  std::vector<Monitor> Monitors() const override;
  uint32_t NowMs() const override;

  WindowId CreateWindow(const WindowParams& params) override;
  void DestroyWindow(WindowId id) override;
  void MoveWindow(WindowId id, int x, int y, int width, int height) override;
  void SetShowState(WindowId id, ShowState state) override;
  void SetTitle(WindowId id, const std::string& title) override;
  void SetTopmost(WindowId id, bool topmost) override;
  void SetIcon(WindowId id, const Image& icon) override;
  void Raise(WindowId id) override;
  void Present(WindowId id, const gdi::Surface& pixels, const gdi::Region& dirty) override;
  void AcceptDrops(WindowId id, bool accept) override;
  void SetDropQuery(DropQuery query) override { dropQuery_ = query; }

  bool BeginWindowManagerMove(WindowId id, int screenX, int screenY) override;
  void SetCursor(const Image* cursor) override;
  void GrabMouse(WindowId id, bool grab) override;
  void GetMouse(int* screenX, int* screenY, bool* leftDown) const override;
  void Beep() override;
  void SetClipboardText(const std::string& text) override;
  std::string GetClipboardText() override;
  std::string DesktopSetting(const std::string& name) const override;

  bool WaitEvent(Event* out, int timeoutMs) override;
  bool PollEvent(Event* out) override;
  void Wake() override;
  void SetDisplayLostHandler(void (*handler)()) override;
  // On X11: the server's client slots, counted again only when they may have changed.
  std::optional<PoolUse> WindowSystemPool() override;

 private:
  struct Window {
    SDL_Window* sdl = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    ShowState state = ShowState::Hidden;
    bool fullUpload = true;  // the SDL framebuffer lost our pixels
    const gdi::Surface* lastPixels = nullptr;
    std::unique_ptr<X11Window> x11;  // when SDL runs on X11
    bool acceptsDrops = false;
    uint32_t mapAskedAt = 0;  // asked to be mapped then, and not mapped yet; 0: not waiting
    uint32_t minimizeAskedAt = 0;    // a minimise waits for the window manager's answer
  };

  SdlHost() = default;
  void TakeDesktopLayout(int scale);
  void Show(Window& w);
  // Asks again for windows whose map request the window manager has not answered; the
  // longest the loop may sleep before looking again (-1: no limit).
  int RemapUnanswered();
  // XDND: whether files dropped at a display point over one of our X windows would be
  // taken, and the host event for a drop that was.
  bool DragWouldBeTaken(unsigned long xwindow, int rootX, int rootY);
  bool DropEvent(const XdndTarget::Drop& drop, Event* out);
  Window* Find(WindowId id);
  WindowId IdOf(uint32_t sdlWindowId) const;
  // Turns one SDL event into ours; false for events we don't pass on.
  bool Translate(const SDL_Event& e, Event* out);
  void NoteDisplayEvent(const SDL_Event& e);
  bool PlaceButtonEvent(Event* out);
  void Upload(Window& w, const gdi::Surface& pixels, const gdi::Region& dirty);
  void Pointer(int* x, int* y, uint32_t* buttons) const;
  // The display connection of our windows on X11, else null.
  const X11Window* Display() const;
  // Whether SDL should be asked to read the display's events now.
  bool EventsMayWait();
  // The next event in SDL's own queue, false when it holds none. SDL tells QueuedBySdl
  // of every event it queues, so an empty queue is not asked again (its lock and its
  // code, several times a tick) before something has been queued.
  bool TakeQueued(SDL_Event* e);
  static int QueuedBySdl(void* host, SDL_Event* e);
  // An event went out to USER: input has not settled yet. True, for the caller to return.
  bool NoteInput();
  // The window manager's side (sdl_host_wm.cpp): a refused minimise or a changed
  // minimised state as an event; the end of its move of a window; how long the loop may
  // sleep before one of those needs a look (*cut when that is sooner than wait).
  bool FollowWindowManager(Event* out);
  bool FollowWmState(const SDL_Event& e, Event* out);
  void NoteMinimizeAsked(Window& w);
  void EndWindowManagerMove(bool released);
  int WindowManagerWait(int wait, bool* cut) const;
  // A SIGTERM, SIGINT or SIGHUP caught since the last call, as a session end.
  static bool TakeEndRequest(Event* out);

  ScreenMap map_;
  std::vector<Monitor> monitors_;  // on our screen, the primary first
  std::map<WindowId, Window> windows_;
  CursorCache<SDL_Cursor*> cursors_;
  SDL_Cursor* arrow_ = nullptr;
  uint32_t wakeEvent_ = 0;
  std::vector<std::string> dropPaths_;  // files of the drop under way
  uint32_t lastPump_ = 0;                // when SDL last asked the display for events
  std::atomic<bool> sdlQueued_{true};    // SDL's queue may hold events
  // The connection was readable, or SDL's pump may have left events behind.
  bool unread_ = true;
  unsigned long seenRequests_ = 0;  // the display's request count at the last look
  // Idle memory goes back once input has settled, and again after each burst of use.
  uint32_t lastInput_ = 0;
  bool released_ = false;
  // Button events' X server times, turned into our clock's.
  PressClock pressClock_;
  uint32_t pressTime_ = 0;  // of the button event SDL hands over next
  std::vector<PixelRect> uploadRects_;  // kept between uploads
  // Where that button event happened, from the display's own event.
  struct PressPlace {
    bool known = false;
    int rootX = 0, rootY = 0, x = 0, y = 0;
  } pressPlace_;
  // A button event held back while the window's move that it revealed goes first.
  std::optional<Event> held_;
  int wakeFd_ = -1;                      // Wake() from other threads, beside the display
  std::unique_ptr<XdndTarget> dnd_;      // drags from file managers, when on X11
  bool dndReadable_ = false;
  DropQuery dropQuery_ = nullptr;
  std::unique_ptr<X11ClientSlots> slots_;  // once a window showed the display
  bool slotsLooked_ = false;
  WindowId wmMoving_ = 0;                // the window manager is moving this window
  uint32_t moveCheckedAt_ = 0;
  bool moveGrabEnded_ = false;           // its grab has ended: look at the button now
};

}  // namespace host
