// Files dragged onto our windows from a file manager (XDND), answered by us instead of
// SDL, which tells every source "accepted, copy" over the whole window whatever it
// carries. Our windows name a proxy window on a connection of our own, so that sources
// talk to it and SDL never sees the drag: each position is answered from what lies under
// the pointer, and only a drag that carries local files can be taken.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

class XdndTarget {
 public:
  // Whether files dropped at this display point over this X window would be taken.
  using Query = std::function<bool(unsigned long window, int rootX, int rootY)>;
  struct Drop {
    unsigned long window = 0;  // the X window the drop was over
    int rootX = 0, rootY = 0;  // display pixels
    std::vector<std::string> paths;
  };

  // Null when the display cannot be opened.
  static std::unique_ptr<XdndTarget> Open(Query query);
  ~XdndTarget();

  // Whether sources may offer drags to this window at all.
  void Accept(unsigned long window, bool accept);
  int ConnectionFd() const;
  // The connection itself (an Xlib Display), for other questions to the display.
  void* Connection() const { return display_; }
  // Handles every event that arrived on the connection; a drop of files that was taken
  // comes out in *drop (true). Call when the connection is readable, and again while it
  // returns true.
  bool Process(Drop* drop);

 private:
  struct Drag;
  XdndTarget() = default;
  bool Handle(const void* xevent, Drop* drop);
  void Answer();
  bool Finish(Drop* drop);
  void SendToSource(unsigned long type, long l1, long l2, long l3, long l4);

  Query query_;
  void* display_ = nullptr;
  unsigned long proxy_ = 0;
  std::string hostName_;
  std::unique_ptr<Drag> drag_;
};

}  // namespace host
