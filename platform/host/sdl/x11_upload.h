// Our pixels onto an X11 window, straight through the display's XCB connection: through
// shared memory where the server offers it, else one PutImage request a rectangle; then a
// flush. Xlib's own flush also looks for replies to requests it tracks, a failed read or
// two on every upload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/host/pixel_rect.h"
#include "platform/host/sdl/x11_shared_image.h"

namespace host {

class X11Upload {
 public:
  // display: the Xlib Display; window and gc: X ids; depth: the window's depth.
  X11Upload(void* display, uint32_t window, uint32_t gc, uint8_t depth);

  // Puts each rectangle (inside pixels) at the same place on the window, each pixel as a
  // scale x scale block, and flushes. Returns the bytes written. Through shared memory,
  // which keeps what the window was last given, only the part of each rectangle whose
  // pixels differ goes up, unless fresh (the window's pixels are lost or unknown: every
  // pixel of the rectangles goes up, and the whole window is among them).
  size_t Put(const gdi::Surface& pixels, const std::vector<PixelRect>& rects, int scale = 1,
             bool fresh = false);

  // Rectangle r of pixels, each pixel as a scale x scale block, into a picture dstWidth
  // display pixels wide at the same (scaled) place: what goes into shared memory.
  static void CopyInto(const gdi::Surface& pixels, const PixelRect& r, int scale, uint32_t* dst,
                       int dstWidth);
  // The part of r (inside pixels) whose pixels differ from the picture dst (dstWidth display
  // pixels wide, each of ours a scale x scale block there, compared by the block's first
  // pixel): its bounding box, empty (w = 0) when nothing differs.
  static PixelRect Changed(const gdi::Surface& pixels, const PixelRect& r, int scale,
                           const uint32_t* dst, int dstWidth);
  // The rows of r as one tight block, as a PutImage request carries them. Reuses out.
  static void Pack(const gdi::Surface& pixels, const PixelRect& r, std::vector<uint32_t>& out);
  // The rectangles of dirty that lie inside a width x height window, into out (reused).
  static void Gather(const gdi::Region& dirty, int width, int height, std::vector<PixelRect>& out);
  // Rectangles close together go up as their bounding box, one request and one write
  // instead of several: two at a time, when their box holds at most half as many pixels
  // again as they do. In place.
  static void Merge(std::vector<PixelRect>& rects);
  // How many rows of a rectangle w pixels wide fit in one request of at most maxBytes.
  static int RowsPerRequest(int w, size_t maxBytes);

 private:
  void* connection_ = nullptr;  // xcb_connection_t
  uint32_t window_ = 0, gc_ = 0;
  uint8_t depth_ = 24;
  size_t maxBytes_ = 0;            // of one request's pixels
  std::vector<uint32_t> scratch_;  // kept: the steady upload allocates nothing
  std::unique_ptr<X11SharedImage> shared_;  // where the server has shared memory
  bool tryShared_ = true;
  bool mirrors_ = false;  // the shared picture holds what the window shows
};

}  // namespace host
