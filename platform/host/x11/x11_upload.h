// Our pixels onto an X11 window: through shared memory where the server offers it, else one
// PutImage request a rectangle; then a flush, and no reply waited for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/host/pixel_rect.h"
#include "platform/host/x11/x11_shared_image.h"

namespace host {

class X11Upload {
 public:
  // How the window's visual wants a pixel: as our 0x00RRGGBB word itself (direct), or
  // moved into its channel masks, in 16 or 32 bits.
  struct Format {
    bool direct = true;
    uint32_t red = 0xFF0000, green = 0xFF00, blue = 0xFF;
    int bitsPerPixel = 32;
  };
  // window and gc: X ids; depth: the window's depth.
  X11Upload(xcb_connection_t* c, uint32_t window, uint32_t gc, uint8_t depth,
            Format format);

  // Puts each rectangle (inside pixels) at the same place on the window, each pixel as a
  // scale x scale block, and flushes. Returns the bytes written. Through shared memory,
  // which keeps what the window was last given, only the part of each rectangle whose
  // pixels differ goes up, and only the rectangles themselves are compared and copied;
  // unless fresh (the window's pixels are lost or unknown: every pixel of the rectangles
  // goes up, and the whole window is among them).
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
  // One of our pixels in a visual's channel masks.
  static uint32_t Convert(uint32_t rgb, const Format& f);
  // The rectangles of dirty that lie inside a width x height window, into out (reused).
  static void Gather(const gdi::Region& dirty, int width, int height, std::vector<PixelRect>& out);
  // Rectangles close together go up as their bounding box, one request and one write
  // instead of several: two at a time, when their box holds at most half as many pixels
  // again as they do. In place.
  static void Merge(std::vector<PixelRect>& rects);
  // How many rows of a rectangle w pixels wide fit in one request of at most maxBytes.
  static int RowsPerRequest(int w, size_t maxBytes);
  // Whether a changed box of w x h display pixels goes up in the request itself rather
  // than from shared memory: a small one (a second's digits) costs the X server less so.
  static bool GoesInTheRequest(int w, int h);

 private:
  size_t PutConverted(const gdi::Surface& pixels, const std::vector<PixelRect>& rects, int scale);

  xcb_connection_t* connection_ = nullptr;
  uint32_t window_ = 0, gc_ = 0;
  uint8_t depth_ = 24;
  Format format_;
  std::vector<PixelRect> changed_;  // kept: the boxes that differ, of one upload
  size_t maxBytes_ = 0;            // of one request's pixels
  std::vector<uint32_t> scratch_;  // kept: the steady upload allocates nothing
  std::unique_ptr<X11SharedImage> shared_;  // where the server has shared memory
  bool tryShared_ = true;
  bool mirrors_ = false;  // the shared picture holds what the window shows
};

}  // namespace host
