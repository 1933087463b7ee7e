/*
 * Simulates a desktop in memory: windows with their shown pixels, a stacking order, one queue of
 * events and a clock that moves only when told to or when a wait times out. Window calls take
 * effect at once, while injected input is routed to a window when it is queued and reaches the
 * program through PollEvent or WaitEvent. Two views of the pointer follow from this: the device
 * position changes on injection, the mouse position normally when the event is dequeued. A window
 * manager move bridges the two, turning injected mouse moves into Moved events. The mutex guards
 * only the queue and the wake count, so everything else belongs to one thread.
 */
#include "platform/host/headless/headless_host.h"

#include <algorithm>
#include <stdexcept>

namespace host {

namespace {
// WaitEvent gives up when this much fake time passes without any event: a modal loop in
// a test that waits for input nobody queued.
constexpr uint32_t kGiveUpAfterMs = 60u * 60u * 1000u;

bool IsMouse(EventType t) {
  return t == EventType::MouseMove || t == EventType::MouseDown || t == EventType::MouseUp;
}
}  // namespace

HeadlessHost::HeadlessHost(int screenWidth, int screenHeight)
    : monitors_{{0, 0, screenWidth, screenHeight}} {}

// An empty list is ignored because ScreenWidth and ScreenHeight read the first monitor without
// checking.
void HeadlessHost::SetMonitors(std::vector<Monitor> monitors) {
  if (!monitors.empty()) monitors_ = std::move(monitors);
}

// With the new primary at x = 1920 in the display's frame, shiftX is -1920: the primary lands at 0
// and a window at 100 moves to -1820, the same spot on the display.
void HeadlessHost::ChangeMonitors(const std::vector<Monitor>& display) {
  if (display.empty()) return;
  // The display's frame keeps its origin where our (0, 0) was; the new primary's corner
  // becomes our (0, 0).
  const int shiftX = -display.front().x, shiftY = -display.front().y;
  monitors_.clear();
  for (const Monitor& m : display)
    monitors_.push_back({m.x + shiftX, m.y + shiftY, m.width, m.height});
  for (auto& [id, w] : windows_) {
    w.params.x += shiftX;
    w.params.y += shiftY;
  }
  mouseX_ += shiftX;
  mouseY_ += shiftY;
  Event e;
  e.type = EventType::MonitorsChanged;
  e.screenX = shiftX;
  e.screenY = shiftY;
  Inject(e);
}

bool HeadlessHost::DragWouldBeTaken(int screenX, int screenY) const {
  const WindowId id = TopWindowAt(screenX, screenY);
  // Ids start at 1, so the 0 that TopWindowAt gives for a bare spot finds no window here.
  const WindowState* w = Window(id);
  if (!w || !w->acceptsDrops || !dropQuery_) return false;
  return dropQuery_(id, screenX - w->params.x, screenY - w->params.y);
}

WindowId HeadlessHost::CreateWindow(const WindowParams& params) {
  WindowId id = nextId_++;
  WindowState& w = windows_[id];
  w.params = params;
  // The surface is at least 1 x 1 even when the window's size is zero; params keep the size as
  // asked.
  w.shown = gdi::Surface(std::max(params.width, 1), std::max(params.height, 1));
  stacking_.insert(stacking_.begin(), id);
  Stack(id);
  return id;
}

void HeadlessHost::DestroyWindow(WindowId id) {
  windows_.erase(id);
  // Each remembered id is dropped with the window, so that no later answer, grab or focus change
  // is sent to a window that is gone.
  if (lateMove_ == id) lateMove_ = 0;
  if (minimizeAsked_ == id) minimizeAsked_ = 0;
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), id), stacking_.end());
  if (focused_ == id) focused_ = 0;
  if (grab_ == id) grab_ = 0;
}

// Queues no Moved event: the program asked for this move itself. Only InjectWindowManagerMove
// reports one.
void HeadlessHost::MoveWindow(WindowId id, int x, int y, int width, int height) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  WindowState& w = it->second;
  w.params.x = x;
  w.params.y = y;
  if (width != w.params.width || height != w.params.height) {
    w.params.width = width;
    w.params.height = height;
    w.shown.Resize(std::max(width, 1), std::max(height, 1));
  }
}

ShowState HeadlessHost::SetShowState(WindowId id, ShowState state) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return ShowState::Hidden;
  // The return value is the state now in effect, so the caller learns here that the window is
  // still shown. Only one request is remembered: a second window asked to minimise replaces the
  // first, and with Never nothing is remembered.
  if (state == ShowState::Minimized && it->second.state != ShowState::Minimized &&
      minimizeAnswer_ != MinimizeAnswer::AtOnce) {
    // Shown until the window manager has done it, if it ever does.
    it->second.state = ShowState::Normal;
    if (minimizeAnswer_ == MinimizeAnswer::Later) minimizeAsked_ = id;
    return ShowState::Normal;
  }
  // Any state set directly overrides a minimise still waiting, so a later AnswerMinimize does
  // nothing to this window.
  if (minimizeAsked_ == id) minimizeAsked_ = 0;
  it->second.state = state;
  return state;
}

void HeadlessHost::AnswerMinimize() {
  auto it = windows_.find(minimizeAsked_);
  minimizeAsked_ = 0;
  if (it == windows_.end() || it->second.state != ShowState::Normal) return;
  it->second.state = ShowState::Minimized;
  Event e;
  e.type = EventType::Minimized;
  e.window = it->first;
  Inject(e);
}

void HeadlessHost::SetTitle(WindowId id, const std::string& title) {
  auto it = windows_.find(id);
  if (it != windows_.end()) it->second.params.title = title;
}

void HeadlessHost::SetTopmost(WindowId id, bool topmost) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  it->second.params.topmost = topmost;
  Stack(id);
}

void HeadlessHost::SetIcon(WindowId id, const Image& icon) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  it->second.icon = icon;
  it->second.hasIcon = true;
}

// Raises within the window's own band only; the focus events are queued, and there are none if it
// already has the focus.
void HeadlessHost::Raise(WindowId id) {
  if (!windows_.count(id)) return;
  Stack(id);
  InjectFocus(id);
}

// The id must exist, since the map lookup below would otherwise create a window; the callers make
// sure of it. With A topmost above B and C, stacking C gives A, C, B.
void HeadlessHost::Stack(WindowId id) {
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), id), stacking_.end());
  bool topmost = windows_[id].params.topmost;
  // The topmost band stays above every other window.
  auto pos = stacking_.begin();
  if (!topmost) {
    while (pos != stacking_.end() && windows_[*pos].params.topmost) ++pos;
  }
  stacking_.insert(pos, id);
}

void HeadlessHost::Present(WindowId id, const gdi::Surface& pixels, const gdi::Region& dirty) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  WindowState& w = it->second;
  if (w.shown.width != pixels.width || w.shown.height != pixels.height) {
    w.shown = pixels;  // a new size: everything is new
  } else {
    // Only the dirty part is copied, so a change the program failed to mark stays invisible here,
    // as on a display. Right and bottom are exclusive: a rectangle from 10 to 50 on a surface 40
    // wide copies columns 10 to 39.
    for (const win::RECT& r : dirty.Rects()) {
      int x0 = std::max<int>(r.left, 0), y0 = std::max<int>(r.top, 0);
      int x1 = std::min<int>(r.right, pixels.width), y1 = std::min<int>(r.bottom, pixels.height);
      for (int y = y0; y < y1; ++y) {
        std::copy(pixels.pixels.begin() + static_cast<size_t>(y) * pixels.width + x0,
                  pixels.pixels.begin() + static_cast<size_t>(y) * pixels.width + x1,
                  w.shown.pixels.begin() + static_cast<size_t>(y) * pixels.width + x0);
      }
    }
  }
  w.shown.dirty.Clear();
  w.lastDirty = dirty;
  ++w.presents;
}

void HeadlessHost::AcceptDrops(WindowId id, bool accept) {
  auto it = windows_.find(id);
  if (it != windows_.end()) it->second.acceptsDrops = accept;
}

bool HeadlessHost::BeginWindowManagerMove(WindowId id, int screenX, int screenY) {
  auto it = windows_.find(id);
  if (!takesMoves_ || it == windows_.end()) return false;
  if (burst_ && !deviceDown_) return true;  // taken, with nothing left to follow
  // This is the button as the program has read it: the press must have been dequeued, not merely
  // injected.
  if (!leftDown_) return false;
  // No offset is taken yet; the next InjectMouse decides whether the move starts.
  if (late_) {
    lateMove_ = id;
    return true;
  }
  moving_ = id;
  // The offset keeps the grabbed spot under the pointer: a window at 100 taken at 130 has offset
  // 30, so a pointer at 180 puts it at 150.
  moveOffsetX_ = screenX - it->second.params.x;
  moveOffsetY_ = screenY - it->second.params.y;
  if (grab_ == id) grab_ = 0;  // the window manager's grab replaces the program's
  return true;
}

void HeadlessHost::InjectWindowManagerMove(WindowId id, int x, int y) {
  auto it = windows_.find(id);
  if (it == windows_.end()) return;
  // The position changes now, though the program learns of it only when it reads the event.
  it->second.params.x = x;
  it->second.params.y = y;
  Event e;
  e.type = EventType::Moved;
  e.window = id;
  e.screenX = x;
  e.screenY = y;
  Inject(e);
}

void HeadlessHost::SetCursor(const Image* cursor) {
  // Counts every call, including one that sets the same picture again.
  ++cursorChanges_;
  cursorSet_ = cursor != nullptr;
  if (cursor) cursor_ = *cursor;
}

void HeadlessHost::GrabMouse(WindowId id, bool grab) {
  if (grab) {
    // A grab replaces another window's, but a release counts only from the window that holds the
    // grab.
    grab_ = id;
  } else if (grab_ == id) {
    grab_ = 0;
  }
}

void HeadlessHost::GetMouse(int* screenX, int* screenY, bool* leftDown) const {
  if (screenX) *screenX = burst_ ? deviceX_ : mouseX_;
  if (screenY) *screenY = burst_ ? deviceY_ : mouseY_;
  if (leftDown) *leftDown = burst_ ? deviceDown_ : leftDown_;
}

bool HeadlessHost::HasPendingEvents() const {
  std::lock_guard<std::mutex> lock(eventsMutex_);
  return !events_.empty();
}

// Runs as an event is handed out, so the pointer state matches what the program has read so far.
// Any event, a Wake too, restarts the count of idle time.
void HeadlessHost::Deliver(const Event& e) {
  if (IsMouse(e.type)) {
    mouseX_ = e.screenX;
    mouseY_ = e.screenY;
    if (e.button == Button::Left && e.type == EventType::MouseDown) leftDown_ = true;
    if (e.button == Button::Left && e.type == EventType::MouseUp) leftDown_ = false;
  }
  idleSince_ = now_;
}

bool HeadlessHost::PollEvent(Event* out) {
  {
    std::lock_guard<std::mutex> lock(eventsMutex_);
    if (events_.empty()) return false;
    *out = std::move(events_.front());
    events_.pop_front();
  }
  Deliver(*out);
  return true;
}

bool HeadlessHost::WaitEvent(Event* out, int timeoutMs) {
  if (PollEvent(out)) return true;
  // The hook runs without the queue's lock, since Inject takes that lock itself. Calling a copy
  // lets the hook replace or clear itself while it runs.
  if (idleHook_) {
    // The hook may inject input for a modal loop that has just started.
    auto hook = idleHook_;
    hook();
    if (PollEvent(out)) return true;
  }
  // A negative timeout means no timer is due, so nothing could ever end this wait.
  if (timeoutMs < 0) {
    throw std::runtime_error(
        "headless host: waiting for input with no timer and no event queued; the test "
        "must queue the input a modal loop needs (or set an idle hook)");
  }
  // Checked before the clock moves: with waits of 1000 ms starting right after an event, 3601 time
  // out normally and the next one throws.
  if (now_ - idleSince_ > kGiveUpAfterMs) {
    throw std::runtime_error(
        "headless host: an hour of fake time passed in WaitEvent with no event; the test "
        "must queue the input a modal loop needs");
  }
  // The whole timeout passes at once, with no real waiting, so the caller's timers come due.
  now_ += static_cast<uint32_t>(timeoutMs);
  return false;
}

void HeadlessHost::Wake() {
  std::lock_guard<std::mutex> lock(eventsMutex_);
  ++wakes_;
  Event e;
  e.type = EventType::Wake;
  events_.push_back(e);
}

void HeadlessHost::Inject(const Event& e) {
  std::lock_guard<std::mutex> lock(eventsMutex_);
  events_.push_back(e);
}

WindowId HeadlessHost::TopWindowAt(int screenX, int screenY) const {
  for (WindowId id : stacking_) {
    const WindowState& w = windows_.at(id);
    // Hidden and minimised windows let the point through to what lies below. The right and bottom
    // edges are exclusive: x = 100 with width 50 covers 100 to 149.
    if (w.state != ShowState::Normal) continue;
    const WindowParams& p = w.params;
    if (screenX >= p.x && screenY >= p.y && screenX < p.x + p.width && screenY < p.y + p.height)
      return id;
  }
  return 0;
}

Event HeadlessHost::PointerEvent(EventType type, WindowId id, int screenX, int screenY) const {
  Event e;
  e.type = type;
  e.screenX = screenX;
  e.screenY = screenY;
  // Over no window, the event carries screen coordinates only.
  if (id) {
    const WindowParams& p = windows_.at(id).params;
    e.window = id;
    e.x = screenX - p.x;
    e.y = screenY - p.y;
  }
  return e;
}

bool HeadlessHost::InjectMouse(EventType type, int screenX, int screenY, Button button,
                               bool shift, bool ctrl) {
  // Set before the event is queued, so in burst mode GetMouse sees this position ahead of the
  // program's reading.
  deviceX_ = screenX;
  deviceY_ = screenY;
  if (button == Button::Left && type == EventType::MouseDown) deviceDown_ = true;
  if (button == Button::Left && type == EventType::MouseUp) deviceDown_ = false;
  if (lateMove_) {
    // Only now does the window manager look: a button let go leaves it nothing to do.
    const WindowId id = lateMove_;
    // Cleared whatever the event is: the late window manager looks just once.
    lateMove_ = 0;
    if (windows_.count(id) && !(type == EventType::MouseUp && button == Button::Left)) {
      moving_ = id;
      // Measured from the last position the program read, not from this event, so the window
      // catches up: at 100 with the pointer read at 130, an event at 150 puts it at 120.
      moveOffsetX_ = mouseX_ - windows_.at(id).params.x;
      moveOffsetY_ = mouseY_ - windows_.at(id).params.y;
      if (grab_ == id) grab_ = 0;
    }
  }
  // Other buttons pressed during the move fall through to the ordinary routing below.
  if (moving_ && windows_.count(moving_)) {
    // The window manager has the pointer: the window follows it, and the program hears
    // only of the moves and, at the end, of the release.
    // Like most, it keeps a window's top on the screen.
    const int x = screenX - moveOffsetX_, y = std::max(0, screenY - moveOffsetY_);
    if (type == EventType::MouseMove) {
      // Set directly because no mouse event is queued for Deliver to take it from.
      mouseX_ = screenX;
      mouseY_ = screenY;
      InjectWindowManagerMove(moving_, x, y);
      return true;
    }
    if (type == EventType::MouseUp && button == Button::Left) {
      const WindowId id = moving_;
      moving_ = 0;
      // The move comes before the release, so the release's window coordinates are counted from
      // the final position and the program reads the two in that order.
      InjectWindowManagerMove(id, x, y);
      Event e = PointerEvent(type, id, screenX, screenY);
      e.time = mouseTime_;
      Inject(e);
      return true;
    }
  }
  WindowId id = grab_ ? grab_ : TopWindowAt(screenX, screenY);
  Event e = PointerEvent(type, id, screenX, screenY);
  e.button = button;
  e.shift = shift;
  e.ctrl = ctrl;
  e.time = mouseTime_;
  // A press gives the window the focus, as a window manager does on click; USER
  // activates it itself before it delivers the press.
  if (type == EventType::MouseDown && id) focused_ = id;
  // A press outside every window still moves the pointer; the event tells USER so.
  Inject(e);
  return id != 0;
}

void HeadlessHost::InjectKey(EventType type, int vk, bool shift, bool ctrl) {
  Event e;
  e.type = type;
  e.window = focused_;
  e.key = vk;
  // A modifier pressed on its own stays held for the keys that follow, as on a display.
  const bool down = type == EventType::KeyDown;
  // The held state is updated before the flags are filled in: Shift's own press carries shift, its
  // release does not, and a key between them carries it without the argument.
  if (vk == 0x10) heldShift_ = down;  // VK_SHIFT
  if (vk == 0x11) heldCtrl_ = down;   // VK_CONTROL
  if (vk == 0x12) heldAlt_ = down;    // VK_MENU
  e.shift = shift || heldShift_;
  e.ctrl = ctrl || heldCtrl_;
  e.alt = heldAlt_;
  Inject(e);
}

void HeadlessHost::InjectText(const std::string& text) {
  Event e;
  e.type = EventType::Text;
  e.window = focused_;
  e.text = text;
  Inject(e);
}

void HeadlessHost::InjectFocus(WindowId id) {
  // Asking for the focus a window already has queues nothing; otherwise the loss is queued before
  // the gain.
  if (focused_ == id) return;
  if (focused_) {
    Event lost;
    lost.type = EventType::FocusLost;
    lost.window = focused_;
    lost.elsewhere = id == 0;
    Inject(lost);
  }
  focused_ = id;
  if (id) {
    Event gained;
    gained.type = EventType::FocusGained;
    gained.window = id;
    Inject(gained);
  }
}

void HeadlessHost::InjectInputTaken() {
  Event e;
  e.type = EventType::InputTaken;
  // The window is picked before the grab is cleared; without a grab the focused window is told.
  e.window = grab_ ? grab_ : focused_;
  grab_ = 0;
  Inject(e);
}

bool HeadlessHost::InjectDrop(int screenX, int screenY, const std::vector<std::string>& paths) {
  WindowId id = TopWindowAt(screenX, screenY);
  // Only the window's acceptance is checked; the drop query is asked in DragWouldBeTaken alone.
  if (!id || !windows_.at(id).acceptsDrops) return false;
  Event e = PointerEvent(EventType::Drop, id, screenX, screenY);
  e.paths = paths;
  Inject(e);
  return true;
}

const HeadlessHost::WindowState* HeadlessHost::Window(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

std::vector<WindowId> HeadlessHost::Windows() const { return stacking_; }

}  // namespace host
