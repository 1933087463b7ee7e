// Files dragged onto our windows from a file manager (XDND), answered by us: each position
// from what lies under the pointer there (the program's drop query), and only a drag that
// carries local files can be taken. Our windows say they take drags themselves; a message
// that reaches them through a proxy is answered as one sent straight to them, and every
// answer names, first, the window the source sent to.
#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/x11/x11_atoms.h"

namespace host {

class XdndTarget {
 public:
  // Whether files dropped at this display point over this window of ours would be taken.
  using Query = std::function<bool(xcb_window_t window, int rootX, int rootY)>;
  struct Drop {
    xcb_window_t window = 0;  // our window the drop was over
    int rootX = 0, rootY = 0;  // display pixels
    std::vector<std::string> paths;
  };

  XdndTarget(xcb_connection_t* c, const X11Atoms& atoms, Query query, std::string hostName);
  ~XdndTarget();

  // Whether sources may offer drags to this window at all.
  void Accept(xcb_window_t window, bool accept);
  // Handles an event of the drag (its client messages, the data's arrival); false for
  // any other event. A drop of files that was taken comes out in *drop, and *dropped is set.
  bool Handle(const xcb_generic_event_t* e, Drop* drop, bool* dropped);

 private:
  struct Drag;
  void Answer();
  bool Finish(Drop* drop);
  void SendToSource(xcb_atom_t type, uint32_t l1, uint32_t l2, uint32_t l3, uint32_t l4);

  xcb_connection_t* c_;
  const X11Atoms& atoms_;
  Query query_;
  std::string hostName_;
  std::unique_ptr<Drag> drag_;
};

}  // namespace host
