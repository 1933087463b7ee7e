// A host without a display: windows, pixels, the clock and input all live in memory. Tests
// and snapshots run the real window code on it: they queue input, move the fake clock and
// read what a person would see.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace host {

class HeadlessHost : public Host {
 public:
  // What the host keeps of one window: what the user would see of it.
  struct WindowState {
    WindowParams params;   // x, y, width, height follow MoveWindow; title follows SetTitle
    ShowState state = ShowState::Hidden;
    gdi::Surface shown;    // the pixels presented so far
    gdi::Region lastDirty;  // the dirty part handed to the last Present
    int presents = 0;
    bool acceptsDrops = false;
    bool hasIcon = false;
    Image icon;
  };

  HeadlessHost(int screenWidth = 1024, int screenHeight = 768);

  int ScreenWidth() const override { return monitors_.front().width; }
  int ScreenHeight() const override { return monitors_.front().height; }
  std::vector<Monitor> Monitors() const override { return monitors_; }
  uint32_t NowMs() const override { return now_; }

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

  bool BeginWindowManagerMove(WindowId id, int screenX, int screenY) override;
  void SetCursor(const Image* cursor) override;
  void GrabMouse(WindowId id, bool grab) override;
  void GetMouse(int* screenX, int* screenY, bool* leftDown) const override;
  void Beep() override { ++beeps_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string GetClipboardText() override { return clipboard_; }
  std::string DesktopSetting(const std::string& name) const override {
    auto it = desktopSettings_.find(name);
    return it == desktopSettings_.end() ? "" : it->second;
  }
  // A fixed figure, as of a quiet X server (kDefaultPool), until a test sets another.
  std::optional<PoolUse> WindowSystemPool() override { return pool_; }

  bool WaitEvent(Event* out, int timeoutMs) override;
  bool PollEvent(Event* out) override;
  void Wake() override;

  // ---- For tests ----
  // What the desktop publishes as XSETTINGS; an empty value removes the setting.
  void SetDesktopSetting(const std::string& name, const std::string& value) {
    if (value.empty()) {
      desktopSettings_.erase(name);
    } else {
      desktopSettings_[name] = value;
    }
  }
  // The desktop's monitors, the primary first (at least one).
  void SetMonitors(std::vector<Monitor> monitors);
  // The monitors change while the program runs, as a display reports it: the new list in
  // the display's own pixels, the primary first, on the frame the display had until now
  // (where our (0, 0) was the primary's corner; an X server's root keeps its origin at the
  // top-left of all its monitors, so a monitor added left of the primary moves the
  // primary's corner right). Windows stay where they are on the display; their positions,
  // the pointer's and the monitors' are counted from the new primary's corner from now on,
  // and a MonitorsChanged event says how far they moved.
  void ChangeMonitors(const std::vector<Monitor>& display);
  // What the host would tell a drag source over this screen point: whether the topmost
  // window there accepts drops and the program would take a drop at the point.
  bool DragWouldBeTaken(int screenX, int screenY) const;
  // Queues an event as given.
  void Inject(const Event& e);
  // Queues a mouse event at a screen point, routed as a display would route it: to the
  // grabbing window, else to the topmost shown window under the point (none: dropped).
  // Returns false when no window gets it.
  bool InjectMouse(EventType type, int screenX, int screenY, Button button = Button::Left,
                   bool shift = false, bool ctrl = false);
  // The time injected mouse events say they happened at (0: they carry none, as before).
  void SetMouseEventTime(uint32_t ms) { mouseTime_ = ms; }
  void InjectKey(EventType type, int vk, bool shift = false, bool ctrl = false);
  void InjectText(const std::string& text);
  // Gives the window the input focus: FocusLost to the window that had it, FocusGained
  // to this one. 0: another program takes it (the FocusLost says elsewhere).
  void InjectFocus(WindowId id);
  // Another program takes the pointer (a grab of its own): the program's grab is gone,
  // and InputTaken tells the window that held it.
  void InjectInputTaken();
  bool InjectDrop(int screenX, int screenY, const std::vector<std::string>& paths);
  // The window manager moves a window (a keyboard move, Alt+drag, placing it): the host's
  // window goes there and a Moved event says so, as from a display.
  void InjectWindowManagerMove(WindowId id, int x, int y);
  // How the pretend window manager behaves. Taking moves: a move handed to it follows the
  // pointer (injected mouse moves become Moved events), its top kept on the screen, until
  // the left button goes up.
  // How it answers a minimise: at once (by default), later (the window stays shown until
  // AnswerMinimize, as a window manager's answer takes its time), or never (a minimised
  // window stays shown, as a tiling window manager leaves it).
  enum class MinimizeAnswer { AtOnce, Later, Never };
  void SetTakesMoves(bool takes) { takesMoves_ = takes; }
  void SetMinimizeAnswer(MinimizeAnswer answer) { minimizeAnswer_ = answer; }
  // The window manager minimises the window asked for last: a Minimized event says so.
  void AnswerMinimize();
  WindowId MovingWindow() const { return moving_; }
  // Input that arrives in one burst (remote desktops, input stacks that merge events): the
  // pointer as GetMouse and the window manager see it is where the last injected mouse
  // event left it, ahead of what the program has read. A move handed over after the
  // button went up is taken and does nothing, as a window manager that finds no button
  // held does.
  void SetInputInOneBurst(bool burst) { burst_ = burst; }
  // A window manager slow to take a move: it looks at the pointer only at the next mouse
  // event; when that is the release, it has nothing to move and leaves the window alone.
  void SetTakesMovesLate(bool late) { late_ = late; }

  static constexpr PoolUse kDefaultPool{12, 256};
  void SetWindowSystemPool(std::optional<PoolUse> pool) { pool_ = pool; }

  void SetNow(uint32_t ms) { now_ = ms; }
  void AdvanceClock(uint32_t ms) { now_ += ms; }
  // Called by WaitEvent when nothing is queued; it may inject events.
  void SetIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }
  bool HasPendingEvents() const;

  const WindowState* Window(WindowId id) const;
  std::vector<WindowId> Windows() const;  // top of the stacking order first
  WindowId TopWindowAt(int screenX, int screenY) const;
  // An event at a point of the screen, with the window's own coordinates when it is over one.
  Event PointerEvent(EventType type, WindowId id, int screenX, int screenY) const;
  WindowId FocusedWindow() const { return focused_; }
  WindowId GrabbingWindow() const { return grab_; }
  const Image* Cursor() const { return cursorSet_ ? &cursor_ : nullptr; }
  int CursorChanges() const { return cursorChanges_; }
  int Beeps() const { return beeps_; }
  int Wakes() const { return wakes_; }

 private:
  void Stack(WindowId id);  // puts a window at the top of its band
  void Deliver(const Event& e);  // what a dequeued event does to the pointer state

  std::vector<Monitor> monitors_;
  std::map<std::string, std::string> desktopSettings_;
  DropQuery dropQuery_ = nullptr;
  uint32_t now_ = 1000;
  WindowId nextId_ = 1;
  std::map<WindowId, WindowState> windows_;
  std::vector<WindowId> stacking_;  // top first
  mutable std::mutex eventsMutex_;  // Wake may come from another thread
  std::deque<Event> events_;
  std::function<void()> idleHook_;
  WindowId focused_ = 0;
  WindowId grab_ = 0;
  int mouseX_ = 0, mouseY_ = 0;
  bool leftDown_ = false;
  bool burst_ = false;
  bool late_ = false;
  WindowId lateMove_ = 0;  // handed over, not yet taken
  int deviceX_ = 0, deviceY_ = 0;  // the pointer as the last injected event left it
  bool deviceDown_ = false;
  Image cursor_;
  bool cursorSet_ = false;
  int cursorChanges_ = 0;
  int beeps_ = 0;
  int wakes_ = 0;
  uint32_t idleSince_ = 0;  // fake time of the last event handed out
  uint32_t mouseTime_ = 0;
  std::string clipboard_;
  bool heldShift_ = false, heldCtrl_ = false, heldAlt_ = false;
  std::optional<PoolUse> pool_ = kDefaultPool;
  bool takesMoves_ = false;
  MinimizeAnswer minimizeAnswer_ = MinimizeAnswer::AtOnce;
  WindowId minimizeAsked_ = 0;  // waiting for its answer
  WindowId moving_ = 0;  // the window the pretend window manager is moving
  int moveOffsetX_ = 0, moveOffsetY_ = 0;  // pointer minus window origin at the start
};

}  // namespace host
