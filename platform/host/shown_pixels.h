// What a window on the display shows, kept as a hash of every 32-pixel band of every row
// rather than as a copy of its pixels: told which rectangles were drawn, it finds the parts
// whose pixels really differ from what was uploaded before. A repainted gauge often
// changes a few digits only. The hashes are a few kilobytes that stay in the cache, where
// a copy of the window would be another cold quarter of a megabyte to compare each second.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"

namespace host {

struct PixelRect {
  int x, y, w, h;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class ShownPixels {
 public:
  static constexpr int kBand = 32;

  // The whole surface is being uploaded: remember all of it.
  void Reset(const gdi::Surface& pixels);
  // Of the drawn rectangles (inside the surface), the parts to upload: for each, the
  // bounding box of its bands that changed, cut to the rectangle. Remembers the new state.
  // A surface of another size than the last one is taken whole.
  std::vector<PixelRect> Changed(const gdi::Surface& pixels, const std::vector<PixelRect>& drawn);

 private:
  uint64_t& Hash(int y, int band) { return hashes_[static_cast<size_t>(y) * bands_ + band]; }

  int width_ = 0, height_ = 0, bands_ = 0;
  std::vector<uint64_t> hashes_;  // row by row, bands_ a row
  std::vector<uint8_t> changed_;  // per band of a row, for one call
};

}  // namespace host
