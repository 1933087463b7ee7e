// The X server's client slots, the window system's scarce pool: the clients connected to
// the server (the X-Resource extension's client list) against the most it takes, which
// the server states in every connection's resource-id mask. When they run out, no new
// program can open a window.
//
// Counted again, at the next call, when the root window's children change (a program
// opening or closing its windows; those events come on the connection the program already
// waits on), and for clients without windows at most every kRecountMs, at a call after
// which the display sent the program anything since the call before. Each count waits for its answer: it only happens when the
// desktop is busy anyway. On a desktop where nothing happens nothing is asked, since a
// reply that came after the program went to sleep would wake it a second time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <xcb/xcb.h>

#include "platform/host/host.h"

namespace host {

class X11ClientSlots {
 public:
  static constexpr uint32_t kRecountMs = 5000;

  // For the display of the connection, whose root window the caller listens to for its
  // children (SubstructureNotify). Without the X-Resource extension the slots give
  // nothing, and standard error says so once.
  static std::unique_ptr<X11ClientSlots> Of(xcb_connection_t* c, xcb_window_t root,
                                            uint32_t nowMs);

  // The clients in use and the limit.
  std::optional<PoolUse> Count(uint32_t nowMs);
  // An event read from the display: a child of the root window made, destroyed or
  // reparented makes the count stale; any event lets the periodic count run.
  void Note(const xcb_generic_event_t* e);

  // The client limit a resource-id mask means: the server gives each client an equal
  // share of the 29 bits of resource ids, so 2^29 / (mask + 1).
  static uint64_t LimitOfMask(uint32_t mask);

 private:
  X11ClientSlots() = default;
  // Asks the server for its client list and waits for the answer.
  void Recount(uint32_t nowMs);

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  bool available_ = false;
  uint64_t limit_ = 0;
  uint64_t used_ = 0;
  bool stale_ = false;
  bool displayActive_ = false;  // an event came since the last call
  uint32_t askedAt_ = 0;
};

}  // namespace host
