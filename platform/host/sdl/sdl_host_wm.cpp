// What the SDL host learns from the window manager beside SDL: whether a minimise really
// happened, and the window manager's own move of a window.
#include "platform/host/sdl/sdl_host.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>

namespace host {

namespace {
// How long a window manager has to answer a minimise before its silence counts as a no.
constexpr uint32_t kMinimizeAnswerMs = 500;
// While the window manager moves a window its grab keeps the release from us. The end of
// its grab is told by a crossing event, where the pointer is over the window then; the
// pointer is also looked at this often, for a grab that ends elsewhere. Seldom enough that
// a held drag leaves the program and the server idle most of the time.
constexpr uint32_t kMovePollMs = 250;
}  // namespace

bool SdlHost::BeginWindowManagerMove(WindowId id, int screenX, int screenY) {
  Window* w = Find(id);
  if (!w || !w->x11 || !w->x11->WindowManagerMoves()) return false;
  SDL_CaptureMouse(SDL_FALSE);
  w->x11->BeginWindowManagerMove(map_.ToHostX(screenX), map_.ToHostY(screenY));
  wmMoving_ = id;
  moveGrabEnded_ = false;
  moveCheckedAt_ = SDL_GetTicks();
  return true;
}

void SdlHost::NoteMinimizeAsked(Window& w) {
  w.minimizeAskedAt = std::max<uint32_t>(SDL_GetTicks(), 1);
}

void SdlHost::EndWindowManagerMove(bool released) {
  Window* w = Find(wmMoving_);
  wmMoving_ = 0;
  if (!w || !w->x11) return;
  int x = 0, y = 0;
  uint32_t buttons = 0;
  if (!released && w->x11->QueryPointer(&x, &y, &buttons)) w->x11->SendLeftRelease(x, y);
  // Should the window manager have started after the button went up, it would wait for a
  // release that has already been.
  w->x11->CancelWindowManagerMove();
  unread_ = true;
}

bool SdlHost::FollowWindowManager(Event* out) {
  const uint32_t now = SDL_GetTicks();
  if (wmMoving_ && (moveGrabEnded_ || now - moveCheckedAt_ >= kMovePollMs)) {
    moveGrabEnded_ = false;
    moveCheckedAt_ = now;
    Window* w = Find(wmMoving_);
    int x = 0, y = 0;
    uint32_t buttons = 0;
    if (!w || !w->x11) {
      wmMoving_ = 0;
    } else if (w->x11->QueryPointer(&x, &y, &buttons) && !(buttons & SDL_BUTTON_LMASK)) {
      EndWindowManagerMove(false);
    }
  }
  for (auto& [id, w] : windows_) {
    if (!w.minimizeAskedAt || now - w.minimizeAskedAt < kMinimizeAnswerMs) continue;
    w.minimizeAskedAt = 0;
    if (w.state != ShowState::Minimized || !w.x11) continue;
    const X11Window::WmState real = w.x11->ReadWmState();
    if (real.iconic || !real.viewable) continue;
    // Still on the screen and not iconic: the window manager said no.
    w.state = ShowState::Normal;
    w.fullUpload = true;
    *out = Event{};
    out->type = EventType::Restored;
    out->window = id;
    return true;
  }
  return false;
}

int SdlHost::WindowManagerWait(int wait, bool* cut) const {
  const uint32_t now = SDL_GetTicks();
  int limit = -1;
  if (wmMoving_) {
    const uint32_t spent = now - moveCheckedAt_;
    limit = moveGrabEnded_ || spent >= kMovePollMs ? 0 : static_cast<int>(kMovePollMs - spent);
  }
  for (const auto& [id, w] : windows_) {
    if (!w.minimizeAskedAt) continue;
    const uint32_t spent = now - w.minimizeAskedAt;
    const int left = spent >= kMinimizeAnswerMs ? 0 : static_cast<int>(kMinimizeAnswerMs - spent);
    limit = limit < 0 ? left : std::min(limit, left);
  }
  *cut = limit >= 0 && (wait < 0 || limit < wait);
  return *cut ? limit : wait;
}

bool SdlHost::FollowWmState(const SDL_Event& e, Event* out) {
  if (!e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const void* xevent = &e.syswm.msg->msg.x11.event;
  if (wmMoving_) {
    const Window* moving = Find(wmMoving_);
    if (moving && moving->x11 && moving->x11->IsGrabEnd(xevent)) moveGrabEnded_ = true;
  }
  for (auto& [id, w] : windows_) {
    if (!w.x11 || !w.x11->IsWmStateChange(xevent)) continue;
    if (w.state == ShowState::Hidden) return false;
    const X11Window::WmState real = w.x11->ReadWmState();
    *out = Event{};
    out->window = id;
    if (real.iconic && w.state == ShowState::Normal) {
      w.state = ShowState::Minimized;
      w.minimizeAskedAt = 0;
      out->type = EventType::Minimized;
      return true;
    }
    // While a minimise waits for its answer, other changes of the state are not the answer.
    if (!real.iconic && real.viewable && w.state == ShowState::Minimized && !w.minimizeAskedAt) {
      w.state = ShowState::Normal;
      w.fullUpload = true;
      out->type = EventType::Restored;
      return true;
    }
    return false;
  }
  return false;
}

}  // namespace host
