// The X clipboard as text, both ways: text we put there is owned as CLIPBOARD and PRIMARY
// and handed to whoever asks (UTF-8 or Latin-1, a long text in INCR pieces); text another
// program holds is asked for and waited for, a short while.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/host/x11/x11_atoms.h"

namespace host {

class X11Clipboard {
 public:
  // Events that arrive while a transfer is waited for and are not its own are handed to
  // keep, in order, for the host to handle later.
  using Keep = std::function<void(xcb_generic_event_t*)>;
  X11Clipboard(xcb_connection_t* c, xcb_window_t root, const X11Atoms& atoms, Keep keep);
  ~X11Clipboard();

  // Owns both selections with the text (UTF-8), as of the server time given.
  void Set(const std::string& utf8, uint32_t time);
  // CLIPBOARD's text, else PRIMARY's when CLIPBOARD has no owner; "" when neither holds
  // text or the owner does not answer in time.
  std::string Get(uint32_t time);

  // Handles a selection event of ours (requests for our text, a lost selection, the next
  // piece of an INCR transfer asked for); false for any other event.
  bool Handle(xcb_generic_event_t* e);

  // How long another program has to hand over its text, or a piece of it.
  static constexpr int kWaitMs = 1500;

 private:
  struct Outgoing {  // an INCR transfer to one requestor's property
    xcb_atom_t type = 0;
    std::string data;
    size_t sent = 0;
  };
  void Answer(const xcb_selection_request_event_t& r);
  bool Convert(xcb_atom_t selection, xcb_atom_t target, uint32_t time, std::string* out);
  // Waits for an event that match accepts; others are kept. Null on timeout.
  xcb_generic_event_t* WaitFor(const std::function<bool(const xcb_generic_event_t*)>& match);
  xcb_window_t Window();

  xcb_connection_t* c_;
  xcb_window_t root_;
  const X11Atoms& atoms_;
  Keep keep_;
  xcb_window_t window_ = 0;  // owns the selections, receives what we ask for
  std::string text_;         // UTF-8, while we own a selection
  bool ownsClipboard_ = false, ownsPrimary_ = false;
  size_t chunk_ = 0;  // the most bytes one property change carries
  std::map<std::pair<xcb_window_t, xcb_atom_t>, Outgoing> outgoing_;
};

}  // namespace host
