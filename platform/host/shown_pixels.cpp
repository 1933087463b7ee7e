#include "platform/host/shown_pixels.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace host {
namespace {

// A 64-bit mix of a run of pixels; any change of a pixel changes it but by a 2^-64
// chance. Four lanes of eight bytes each keep the multiplies independent, so hashing a
// band costs about what comparing it would.
uint64_t HashRun(const uint32_t* p, int count) {
  constexpr uint64_t kMul = 0xFF51AFD7ED558CCDULL;
  uint64_t lane[4] = {0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL,
                      0x85EBCA77C2B2AE63ULL};
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    for (int k = 0; k < 4; ++k) {
      uint64_t w;
      std::memcpy(&w, p + i + 2 * k, sizeof w);
      lane[k] = (lane[k] ^ w) * kMul;
      lane[k] ^= lane[k] >> 32;
    }
  }
  uint64_t h = static_cast<uint64_t>(count);
  for (; i < count; ++i) h = (h ^ p[i]) * kMul, h ^= h >> 29;
  for (uint64_t l : lane) h = (h ^ l) * 0xC4CEB9FE1A85EC53ULL, h ^= h >> 33;
  return h;
}

// The first and last band a rectangle reaches.
std::pair<int, int> BandsOf(const PixelRect& r) {
  return {r.x / ShownPixels::kBand, (r.x + r.w - 1) / ShownPixels::kBand};
}

}  // namespace

void ShownPixels::Reset(const gdi::Surface& pixels) {
  width_ = pixels.width;
  height_ = pixels.height;
  bands_ = (width_ + kBand - 1) / kBand;
  hashes_.assign(static_cast<size_t>(height_) * bands_, 0);
  changed_.assign(static_cast<size_t>(height_) * bands_, 0);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = pixels.pixels.data() + static_cast<size_t>(y) * width_;
    for (int b = 0; b < bands_; ++b) {
      const int x0 = b * kBand, x1 = std::min(width_, x0 + kBand);
      Hash(y, b) = HashRun(row + x0, x1 - x0);
    }
  }
}

std::vector<PixelRect> ShownPixels::Changed(const gdi::Surface& pixels,
                                            const std::vector<PixelRect>& drawn) {
  if (pixels.width != width_ || pixels.height != height_) {
    Reset(pixels);
    return drawn;
  }
  // First every band the rectangles touch, so that a band two rectangles share is
  // compared once, then each rectangle's changed bands.
  for (const PixelRect& r : drawn) {
    const auto [b0, b1] = BandsOf(r);
    for (int y = r.y; y < r.y + r.h; ++y) {
      const uint32_t* row = pixels.pixels.data() + static_cast<size_t>(y) * width_;
      for (int b = b0; b <= b1; ++b) {
        uint8_t& mark = changed_[static_cast<size_t>(y) * bands_ + b];
        if (mark) continue;
        const int x0 = b * kBand, x1 = std::min(width_, x0 + kBand);
        const uint64_t h = HashRun(row + x0, x1 - x0);
        if (h == Hash(y, b)) {
          mark = 2;  // looked at, the same
          continue;
        }
        Hash(y, b) = h;
        mark = 1;
      }
    }
  }
  std::vector<PixelRect> out;
  for (const PixelRect& r : drawn) {
    const auto [b0, b1] = BandsOf(r);
    int top = -1, bottom = -1, left = b1 + 1, right = b0 - 1;
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int b = b0; b <= b1; ++b) {
        if (changed_[static_cast<size_t>(y) * bands_ + b] != 1) continue;
        if (top < 0) top = y;
        bottom = y + 1;
        left = std::min(left, b);
        right = std::max(right, b);
      }
    }
    if (top < 0) continue;
    const int x0 = std::max(r.x, left * kBand), x1 = std::min(r.x + r.w, (right + 1) * kBand);
    out.push_back({x0, top, x1 - x0, bottom - top});
  }
  for (const PixelRect& r : drawn) {
    const auto [b0, b1] = BandsOf(r);
    for (int y = r.y; y < r.y + r.h; ++y)
      std::fill_n(changed_.begin() + static_cast<ptrdiff_t>(y) * bands_ + b0, b1 - b0 + 1, 0);
  }
  return out;
}

}  // namespace host
