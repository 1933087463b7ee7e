// A picture the X server reads from shared memory (the MIT-SHM extension): an upload copies
// the changed rows into it and sends a short request, instead of the pixels going through
// the connection, which for a whole window at scale 2 is more than the socket holds and
// would make the write wait. Only on a local server that has the extension.
#pragma once

#include <cstdint>
#include <memory>

#include <xcb/xcb.h>

namespace host {

class X11SharedImage {
 public:
  // A width x height picture (display pixels, 32 bits each) the server has attached, or
  // null where shared memory can't be used.
  static std::unique_ptr<X11SharedImage> Create(xcb_connection_t* c, int width, int height);
  ~X11SharedImage();
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Row(int y) { return pixels_ + static_cast<size_t>(y) * width_; }
  // Has the server copy a rectangle of the picture to the same place on the drawable.
  void Put(uint32_t drawable, uint32_t gc, uint8_t depth, int x, int y, int w, int h);

 private:
  X11SharedImage() = default;
  xcb_connection_t* connection_ = nullptr;
  uint32_t segment_ = 0;
  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace host
