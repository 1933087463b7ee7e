#include "platform/host/x11/x11_upload.h"

#include "platform/host/host_scale.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// A PutImage request's own fields before its pixels.
constexpr size_t kHeaderBytes = 24;
// Pixels of scratch kept between uploads: a repainted gauge at scale 2.
constexpr size_t kKeptScratch = 64 * 1024;
// The largest box, in display pixels, that goes up in the request itself: the X server
// puts a small image from a request with about a third less work than it does one from
// shared memory (which it takes through a scratch pixmap and a copy), and the bytes are
// few.
constexpr size_t kInTheRequest = 4096;

// The first pixel in [from, to) where the rows differ, to when none: eight pixels at a
// time while eight are left, then one by one.
int FirstDifference(const uint32_t* a, const uint32_t* b, int from, int to) {
  while (to - from >= 8 && std::memcmp(a + from, b + from, 32) == 0) from += 8;
  while (from < to && a[from] == b[from]) ++from;
  return from;
}

// One past the last pixel in [from, to) where the rows differ, from when none.
int LastDifference(const uint32_t* a, const uint32_t* b, int from, int to) {
  while (to - from >= 8 && std::memcmp(a + to - 8, b + to - 8, 32) == 0) to -= 8;
  while (to > from && a[to - 1] == b[to - 1]) --to;
  return to;
}

}  // namespace

X11Upload::X11Upload(xcb_connection_t* c, uint32_t window, uint32_t gc, uint8_t depth,
                     Format format)
    : connection_(c), window_(window), gc_(gc), depth_(depth), format_(format) {
  // In four-byte units, big requests included where the server has them.
  const size_t units = c ? xcb_get_maximum_request_length(c) : 0;
  maxBytes_ = units * 4 > kHeaderBytes ? units * 4 - kHeaderBytes : 0;
  if (!format_.direct) tryShared_ = false;  // the shared picture holds our words as they are
}

uint32_t X11Upload::Convert(uint32_t rgb, const Format& f) {
  // Each 8-bit channel scaled into its mask, top bits first.
  auto channel = [](uint32_t value8, uint32_t mask) -> uint32_t {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    int bits = 0;
    while ((mask >> (shift + bits)) & 1) ++bits;
    const uint32_t v = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
    return (v << shift) & mask;
  };
  return channel((rgb >> 16) & 0xFF, f.red) | channel((rgb >> 8) & 0xFF, f.green) |
         channel(rgb & 0xFF, f.blue);
}

size_t X11Upload::PutConverted(const gdi::Surface& pixels, const std::vector<PixelRect>& rects,
                               int scale) {
  const size_t bytesPerPixel = format_.bitsPerPixel == 16 ? 2 : 4;
  std::vector<uint8_t> data;
  size_t bytes = 0;
  for (const PixelRect& whole : rects) {
    if (whole.w <= 0 || whole.h <= 0) continue;
    const int w = whole.w * scale;
    const size_t stride = (static_cast<size_t>(w) * bytesPerPixel + 3) & ~size_t{3};
    const int band = std::max<int>(1, static_cast<int>(maxBytes_ / std::max<size_t>(stride, 1)) / scale);
    for (int top = 0; top < whole.h; top += band) {
      const int rows = std::min(band, whole.h - top);
      const int h = rows * scale;
      data.assign(stride * static_cast<size_t>(h), 0);
      for (int y = 0; y < h; ++y) {
        const uint32_t* from =
            pixels.pixels.data() + static_cast<size_t>(whole.y + top + y / scale) * pixels.width + whole.x;
        uint8_t* row = data.data() + stride * static_cast<size_t>(y);
        for (int x = 0; x < w; ++x) {
          const uint32_t v = Convert(from[x / scale], format_);
          if (bytesPerPixel == 2) {
            const uint16_t v16 = static_cast<uint16_t>(v);
            std::memcpy(row + static_cast<size_t>(x) * 2, &v16, 2);
          } else {
            std::memcpy(row + static_cast<size_t>(x) * 4, &v, 4);
          }
        }
      }
      xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<uint16_t>(w),
                    static_cast<uint16_t>(h), static_cast<int16_t>(whole.x * scale),
                    static_cast<int16_t>((whole.y + top) * scale), 0, depth_,
                    static_cast<uint32_t>(data.size()), data.data());
      bytes += data.size() + kHeaderBytes;
    }
  }
  xcb_flush(connection_);
  return bytes;
}

void X11Upload::Pack(const gdi::Surface& pixels, const PixelRect& r, std::vector<uint32_t>& out) {
  out.resize(static_cast<size_t>(r.w) * r.h);
  for (int y = 0; y < r.h; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * r.w,
                pixels.pixels.data() + static_cast<size_t>(r.y + y) * pixels.width + r.x,
                static_cast<size_t>(r.w) * 4);
}

void X11Upload::Gather(const gdi::Region& dirty, int width, int height,
                       std::vector<PixelRect>& out) {
  out.clear();
  for (const win::RECT& r : dirty.Rects()) {
    const int l = std::max<int>(0, r.left), t = std::max<int>(0, r.top);
    const int rr = std::min<int>(width, r.right), b = std::min<int>(height, r.bottom);
    if (l < rr && t < b) out.push_back({l, t, rr - l, b - t});
  }
}

void X11Upload::Merge(std::vector<PixelRect>& rects) {
  auto area = [](const PixelRect& r) { return static_cast<int64_t>(r.w) * r.h; };
  auto box = [](const PixelRect& a, const PixelRect& b) {
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
    return PixelRect{l, t, r - l, btm - t};
  };
  auto inside = [](const PixelRect& in, const PixelRect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
           in.y + in.h <= out.y + out.h;
  };
  // Pair by pair, as long as some pair's box is small enough; a box swallows what it covers.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i) {
      for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
        const PixelRect both = box(rects[i], rects[j]);
        if (2 * area(both) > 3 * (area(rects[i]) + area(rects[j]))) continue;
        rects[i] = both;
        rects.erase(rects.begin() + static_cast<ptrdiff_t>(j));
        for (size_t k = 0; k < rects.size();) {
          if (k != i && inside(rects[k], rects[i])) {
            rects.erase(rects.begin() + static_cast<ptrdiff_t>(k));
            if (k < i) --i;
          } else {
            ++k;
          }
        }
        merged = true;
      }
    }
  }
}

bool X11Upload::GoesInTheRequest(int w, int h) {
  return w > 0 && h > 0 && static_cast<size_t>(w) * static_cast<size_t>(h) <= kInTheRequest;
}

int X11Upload::RowsPerRequest(int w, size_t maxBytes) {
  const size_t row = static_cast<size_t>(std::max(w, 1)) * 4;
  return static_cast<int>(std::max<size_t>(1, maxBytes / row));
}

void X11Upload::CopyInto(const gdi::Surface& pixels, const PixelRect& r, int scale,
                         uint32_t* dst, int dstWidth) {
  const size_t rowLength = static_cast<size_t>(r.w) * scale;
  for (int y = 0; y < r.h; ++y) {
    const uint32_t* from = pixels.pixels.data() + static_cast<size_t>(r.y + y) * pixels.width + r.x;
    uint32_t* first =
        dst + static_cast<size_t>((r.y + y) * scale) * dstWidth + static_cast<size_t>(r.x) * scale;
    if (scale == 1) {
      std::memcpy(first, from, rowLength * 4);
      continue;
    }
    for (int x = 0; x < r.w; ++x) std::fill_n(first + static_cast<size_t>(x) * scale, scale, from[x]);
    // The block's other rows repeat its first.
    for (int k = 1; k < scale; ++k)
      std::memcpy(first + static_cast<size_t>(k) * dstWidth, first, rowLength * 4);
  }
}

PixelRect X11Upload::Changed(const gdi::Surface& pixels, const PixelRect& r, int scale,
                             const uint32_t* dst, int dstWidth) {
  int left = r.x + r.w, right = r.x, top = -1, bottom = -1;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint32_t* ours = pixels.pixels.data() + static_cast<size_t>(y) * pixels.width;
    const uint32_t* theirs = dst + static_cast<size_t>(y) * scale * dstWidth;
    bool differs = false;
    if (scale == 1) {
      if (std::memcmp(ours + r.x, theirs + r.x, static_cast<size_t>(r.w) * 4) == 0) continue;
      // Only a changed row is searched for where its change begins and ends, and only
      // where that could still widen the box.
      const int end = r.x + r.w;
      left = FirstDifference(ours, theirs, r.x, std::min(left, end));
      right = LastDifference(ours, theirs, std::max(right, r.x), end);
      differs = true;
    } else {
      for (int x = r.x; x < r.x + r.w; ++x) {
        if (ours[x] == theirs[static_cast<size_t>(x) * scale]) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        differs = true;
      }
    }
    if (!differs) continue;
    if (top < 0) top = y;
    bottom = y + 1;
  }
  if (top < 0) return PixelRect{r.x, r.y, 0, 0};
  return PixelRect{left, top, right - left, bottom - top};
}

size_t X11Upload::Put(const gdi::Surface& pixels, const std::vector<PixelRect>& rects,
                      int scale, bool fresh) {
  xcb_connection_t* c = connection_;
  if (!c || rects.empty()) return 0;
  scale = std::max(scale, 1);
  const int width = pixels.width * scale, height = pixels.height * scale;
  if (tryShared_ && (!shared_ || shared_->Width() != width || shared_->Height() < height)) {
    shared_.reset();
    shared_ = X11SharedImage::Create(c, width, height);
    tryShared_ = shared_ != nullptr;  // a server without it won't have it later
    mirrors_ = false;
  }
  if (shared_) {
    // A part repainted the same (the gauge's dial under a changed figure, a clock's
    // unchanged digits) is not sent again: the server copies only what changed. Each
    // rectangle is compared and copied on its own, so the work follows the painted area;
    // the boxes that differ then go up merged, since the shared picture holds the pixels
    // between them too.
    const bool compare = mirrors_ && !fresh;
    changed_.clear();
    for (const PixelRect& whole : rects) {
      if (whole.w <= 0 || whole.h <= 0) continue;
      const PixelRect r = compare ? Changed(pixels, whole, scale, shared_->Row(0), width) : whole;
      if (r.w <= 0 || r.h <= 0) continue;
      CopyInto(pixels, r, scale, shared_->Row(0), width);
      changed_.push_back(r);
    }
    Merge(changed_);
    size_t bytes = 0;
    for (const PixelRect& r : changed_) {
      const int x = r.x * scale, y = r.y * scale, w = r.w * scale, h = r.h * scale;
      if (!GoesInTheRequest(w, h)) {
        shared_->Put(window_, gc_, depth_, x, y, w, h);
        bytes += kHeaderBytes;
        continue;
      }
      // Taken from the shared picture, which holds it scaled already.
      scratch_.resize(static_cast<size_t>(w) * h);
      for (int row = 0; row < h; ++row)
        std::memcpy(scratch_.data() + static_cast<size_t>(row) * w, shared_->Row(y + row) + x,
                    static_cast<size_t>(w) * 4);
      const uint32_t length = static_cast<uint32_t>(scratch_.size() * 4);
      xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<uint16_t>(w),
                    static_cast<uint16_t>(h), static_cast<int16_t>(x), static_cast<int16_t>(y),
                    0, depth_, length, reinterpret_cast<const uint8_t*>(scratch_.data()));
      bytes += length + kHeaderBytes;
    }
    if (fresh) mirrors_ = true;
    if (!changed_.empty()) xcb_flush(c);
    return bytes;
  }
  // Rectangles close together go up as one request.
  changed_ = rects;
  Merge(changed_);
  if (!format_.direct) return PutConverted(pixels, changed_, scale);
  size_t bytes = 0;
  for (const PixelRect& whole : changed_) {
    if (whole.w <= 0 || whole.h <= 0) continue;
    // A rectangle taller than one request carries goes up in bands of rows.
    const int band = std::max(1, RowsPerRequest(whole.w * scale, maxBytes_) / scale);
    for (int top = 0; top < whole.h; top += band) {
      const PixelRect r{whole.x, whole.y + top, whole.w, std::min(band, whole.h - top)};
      // Rows across the whole picture already lie one after the other.
      const uint32_t* data = pixels.pixels.data() + static_cast<size_t>(r.y) * pixels.width;
      if (scale > 1) {
        ScaleRect(pixels, r, scale, &scratch_);
        data = scratch_.data();
      } else if (r.x != 0 || r.w != pixels.width) {
        Pack(pixels, r, scratch_);
        data = scratch_.data();
      }
      const int w = r.w * scale, h = r.h * scale;
      const uint32_t length = static_cast<uint32_t>(static_cast<size_t>(w) * h * 4);
      xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<uint16_t>(w),
                    static_cast<uint16_t>(h), static_cast<int16_t>(r.x * scale),
                    static_cast<int16_t>(r.y * scale), 0, depth_, length,
                    reinterpret_cast<const uint8_t*>(data));
      bytes += length + kHeaderBytes;
    }
  }
  xcb_flush(c);
  // A whole scaled window's worth stays allocated no longer than it is needed.
  if (scratch_.capacity() > kKeptScratch) std::vector<uint32_t>().swap(scratch_);
  return bytes;
}

}  // namespace host
