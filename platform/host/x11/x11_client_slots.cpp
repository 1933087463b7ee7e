#include "platform/host/x11/x11_client_slots.h"

#include <xcb/res.h>

#include <cstdio>
#include <cstdlib>

namespace host {

uint64_t X11ClientSlots::LimitOfMask(uint32_t mask) {
  return (uint64_t{1} << 29) / (uint64_t{mask} + 1);
}

std::unique_ptr<X11ClientSlots> X11ClientSlots::Of(xcb_connection_t* c, xcb_window_t root,
                                                   uint32_t nowMs) {
  std::unique_ptr<X11ClientSlots> slots(new X11ClientSlots());
  slots->connection_ = c;
  slots->root_ = root;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_res_id);
  if (!extension || !extension->present) {
    std::fprintf(stderr,
                 "trelvio: the X server has no X-Resource extension, so \"Free Res\" leaves "
                 "out its client slots\n");
    return slots;
  }
  slots->limit_ = LimitOfMask(xcb_get_setup(c)->resource_id_mask);
  slots->available_ = slots->limit_ > 0;
  // The first count is waited for, when the first count is asked.
  slots->Recount(nowMs);
  return slots;
}

void X11ClientSlots::Recount(uint32_t nowMs) {
  xcb_generic_error_t* error = nullptr;
  xcb_res_query_clients_reply_t* reply =
      xcb_res_query_clients_reply(connection_, xcb_res_query_clients(connection_), &error);
  askedAt_ = nowMs;
  if (reply) used_ = reply->num_clients;
  std::free(reply);
  std::free(error);
}

std::optional<PoolUse> X11ClientSlots::Count(uint32_t nowMs) {
  if (!available_) return std::nullopt;
  // Activity counts for the call after it only, so the program's own start (its map and
  // first paints) is no reason for a count once it sleeps.
  const bool due = stale_ || (displayActive_ && nowMs - askedAt_ >= kRecountMs);
  displayActive_ = false;
  if (due) {
    stale_ = false;
    Recount(nowMs);
  }
  return PoolUse{used_, limit_};
}

void X11ClientSlots::Note(const xcb_generic_event_t* e) {
  if (!available_) return;
  const uint8_t type = e->response_type & 0x7F;
  // The program's own property changes (a minimised window's icon title each second) are
  // no news of the desktop.
  if (type != XCB_PROPERTY_NOTIFY ||
      reinterpret_cast<const xcb_property_notify_event_t*>(e)->window == root_)
    displayActive_ = true;
  switch (type) {
    case XCB_CREATE_NOTIFY:
      if (reinterpret_cast<const xcb_create_notify_event_t*>(e)->parent == root_) stale_ = true;
      break;
    case XCB_DESTROY_NOTIFY:
      if (reinterpret_cast<const xcb_destroy_notify_event_t*>(e)->event == root_) stale_ = true;
      break;
    case XCB_REPARENT_NOTIFY:
      if (reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->event == root_) stale_ = true;
      break;
    default:
      break;
  }
}

}  // namespace host
