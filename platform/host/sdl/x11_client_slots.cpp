#include "platform/host/sdl/x11_client_slots.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

namespace host {

uint64_t X11ClientSlots::LimitOfMask(uint32_t mask) {
  return (uint64_t{1} << 29) / (uint64_t{mask} + 1);
}

std::unique_ptr<X11ClientSlots> X11ClientSlots::Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  std::unique_ptr<X11ClientSlots> slots(new X11ClientSlots());
  Display* dpy = info.info.x11.display;
  xcb_connection_t* c = XGetXCBConnection(dpy);
  slots->connection_ = c;
  slots->root_ = DefaultRootWindow(dpy);
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_res_id);
  if (!extension || !extension->present) {
    std::fprintf(stderr,
                 "trelvio: the X server has no X-Resource extension, so \"Free Res\" leaves "
                 "out its client slots\n");
    return slots;
  }
  slots->limit_ = LimitOfMask(xcb_get_setup(c)->resource_id_mask);
  slots->available_ = slots->limit_ > 0;
  // Added to what is selected on the root already: SDL may listen there too.
  XWindowAttributes attrs;
  const long mask = XGetWindowAttributes(dpy, slots->root_, &attrs) ? attrs.your_event_mask : 0;
  XSelectInput(dpy, slots->root_, mask | SubstructureNotifyMask);
  // The first count is waited for, at start-up; the host then looks for events the wait
  // may have read off the connection.
  slots->Recount(SDL_GetTicks());
  return slots;
}

void X11ClientSlots::Recount(uint32_t nowMs) {
  auto* c = static_cast<xcb_connection_t*>(connection_);
  xcb_generic_error_t* error = nullptr;
  xcb_res_query_clients_reply_t* reply =
      xcb_res_query_clients_reply(c, xcb_res_query_clients(c), &error);
  askedAt_ = nowMs;
  if (reply) used_ = reply->num_clients;
  std::free(reply);
  std::free(error);
}

std::optional<PoolUse> X11ClientSlots::Count(uint32_t nowMs, bool* waited) {
  if (!available_) return std::nullopt;
  // Activity counts for the call after it only, so the program's own start (its map and
  // first paints) is no reason for a count once it sleeps.
  const bool due = stale_ || (displayActive_ && nowMs - askedAt_ >= kRecountMs);
  displayActive_ = false;
  if (due) {
    stale_ = false;
    Recount(nowMs);
    *waited = true;
  }
  return PoolUse{used_, limit_};
}

void X11ClientSlots::Note(const void* xevent) {
  if (!available_) return;
  const auto* e = static_cast<const XEvent*>(xevent);
  // The program's own property changes (a minimised window's icon title each second) are
  // no news of the desktop.
  if (e->type != PropertyNotify || e->xproperty.window == root_) displayActive_ = true;
  switch (e->type) {
    case CreateNotify:
      if (e->xcreatewindow.parent == root_) stale_ = true;
      break;
    case DestroyNotify:
      if (e->xdestroywindow.event == root_) stale_ = true;
      break;
    case ReparentNotify:
      if (e->xreparent.event == root_) stale_ = true;
      break;
    default:
      break;
  }
}

}  // namespace host
