// The host on Windows: one real top-level window per top-level window of the personality
// (a popup without the system's caption: the personality draws its own), our pixels shown
// with SetDIBitsToDevice, the window's messages turned into host events, and a loop that
// sleeps in MsgWaitForMultipleObjects until the next input or timer.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/cursor_cache.h"
#include "platform/host/host.h"
#include "platform/host/host_scale.h"

namespace host {

class Win32Host : public Host {
 public:
  static std::unique_ptr<Win32Host> Open(int scale, std::string* error);
  ~Win32Host() override;

  int ScreenWidth() const override;
  int ScreenHeight() const override;
  std::vector<Monitor> Monitors() const override;
  uint32_t NowMs() const override;

  WindowId CreateWindow(const WindowParams& params) override;
  void DestroyWindow(WindowId id) override;
  void MoveWindow(WindowId id, int x, int y, int width, int height) override;
  ShowState SetShowState(WindowId id, ShowState state) override;
  void SetTitle(WindowId id, const std::string& title) override;
  void SetTopmost(WindowId id, bool topmost) override;
  void SetIcon(WindowId id, const Image& icon) override;
  void Raise(WindowId id) override;
  void Present(WindowId id, const gdi::Surface& pixels, const gdi::Region& dirty) override;
  void AcceptDrops(WindowId id, bool accept) override;
  void SetDropQuery(DropQuery query) override { dropQuery_ = query; }

  void SetCursor(const Image* cursor) override;
  void GrabMouse(WindowId id, bool grab) override;
  void GetMouse(int* screenX, int* screenY, bool* leftDown) const override;
  void Beep() override;
  void SetClipboardText(const std::string& text) override;
  std::string GetClipboardText() override;

  bool WaitEvent(Event* out, int timeoutMs) override;
  bool PollEvent(Event* out) override;
  void Wake() override;
  void SetDisplayLostHandler(void (*handler)()) override;

  // The window procedure's way in; not for other callers.
  intptr_t Handle(void* hwnd, unsigned message, uintptr_t wParam, intptr_t lParam, bool* done);
  // The system's window (HWND) of one of ours, for tests; null when there is none.
  void* SystemWindow(WindowId id) const;

 private:
  struct Window {
    void* hwnd = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    ShowState state = ShowState::Hidden;
    bool popupMenu = false;
    bool owned = false;  // a menu's or a dialog's: it has an owner
    const gdi::Surface* lastPixels = nullptr;
    void* bigIcon = nullptr;
    void* smallIcon = nullptr;
    void* dropTarget = nullptr;  // the IDropTarget registered while it takes drops
  };

  Win32Host() = default;
  Window* Find(WindowId id);
  WindowId IdOf(void* hwnd) const;
  // Reads the system's waiting messages into events; false when none came.
  bool Pump();
  void Push(Event e);
  void Blit(Window& w, const gdi::Surface& pixels, int left, int top, int right, int bottom);
  // Whether a drop at a screen point of the system's would be taken by the window.
  bool TakesDrop(WindowId id, int screenX, int screenY);
  // The scale a window would show at on a monitor of that DPI.
  int ScaleAt(const Window& w, int dpi) const;
  // WM_DPICHANGED: the window at the scale, its corner at the display's (left, top).
  void FollowDpi(WindowId id, int scale, int left, int top);

  // Our 96-dpi pixels on the display's: each shown as scale x scale.
  ScreenMap map_;
  std::vector<uint32_t> scaled_;  // a scaled band, kept between presents
  std::map<WindowId, Window> windows_;
  WindowId nextId_ = 1;
  std::deque<Event> events_;
  void* wakeWindow_ = nullptr;  // a message-only window: Wake() posts to it
  CursorCache<void*> cursors_;  // made at the present scale
  void* cursor_ = nullptr;      // what the pointer shows over our windows
  std::optional<Image> shownCursor_;  // its picture; none for the arrow
  void (*displayLost_)() = nullptr;
  DropQuery dropQuery_ = nullptr;
  bool ole_ = false;  // OleInitialize succeeded
  bool fixedScale_ = false;  // given on the command line: the same on every monitor
  // The system's queue was found empty and no wait has ended for input since.
  bool drained_ = false;
};

}  // namespace host
