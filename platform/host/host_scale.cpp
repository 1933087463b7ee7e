/*
 * Turns scale settings given as text into a small whole factor, and enlarges pixels by that
 * factor. Unusable text never raises an error: it yields 0 or falls through to the next source.
 * Surfaces and pictures share one block-filling routine, which trusts its caller for the rectangle
 * and the pixel count.
 */
#include "platform/host/host_scale.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

// A whole decimal number and nothing else (blanks around it allowed); false otherwise.
bool WholeNumber(const char* text, long* out) {
  if (!text) return false;
  // strtol reports overflow through errno but never clears it, so an old error would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || errno != 0) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return false;
  *out = n;
  return true;
}

}  // namespace

int ParseScale(const char* text) {
  long n = 0;
  // Out of range is refused here, not clamped: "9" gives 0, while the same text as gdkScale gives
  // 8.
  if (!WholeNumber(text, &n) || n < 1 || n > kMaxScale) return 0;
  return static_cast<int>(n);
}

int DesktopScale(const char* gdkScale, const char* xftDpi) {
  long n = 0;
  if (WholeNumber(gdkScale, &n) && n >= 1) return static_cast<int>(std::min<long>(n, kMaxScale));
  if (xftDpi) {
    errno = 0;
    char* end = nullptr;
    const double dpi = std::strtod(xftDpi, &end);
    if (end != xftDpi && errno == 0 && std::isfinite(dpi) && dpi > 0) {
      // 120 dpi is 1.25 and gives 1; 144 is 1.5 and gives 2. Clamping before the cast keeps a huge
      // dpi from overflowing int.
      const double scale = std::nearbyint(dpi / 96.0);
      return static_cast<int>(std::clamp(scale, 1.0, static_cast<double>(kMaxScale)));
    }
  }
  return 1;
}

void ScaleRect(const gdi::Surface& src, const PixelRect& r, int scale,
               std::vector<uint32_t>* out) {
  const size_t rowLength = static_cast<size_t>(r.w) * scale;
  out->resize(rowLength * static_cast<size_t>(r.h) * scale);
  uint32_t* dst = out->data();
  for (int y = 0; y < r.h; ++y) {
    const uint32_t* from = &src.pixels[static_cast<size_t>(r.y + y) * src.width + r.x];
    uint32_t* first = dst;
    // Leaves dst one output row past first, where the copies below go.
    for (int x = 0; x < r.w; ++x, dst += scale) std::fill_n(dst, scale, from[x]);
    // The block's other rows repeat its first.
    for (int k = 1; k < scale; ++k, dst += rowLength)
      std::memcpy(dst, first, rowLength * sizeof(uint32_t));
  }
}

gdi::Surface Scaled(const gdi::Surface& src, int scale) {
  if (scale <= 1) return src;
  gdi::Surface out(src.width * scale, src.height * scale);
  std::vector<uint32_t> pixels;
  ScaleRect(src, PixelRect{0, 0, src.width, src.height}, scale, &pixels);
  out.pixels = std::move(pixels);
  return out;
}

Image ScaledImage(const Image& image, int scale) {
  if (scale <= 1 || image.width <= 0 || image.height <= 0) return image;
  gdi::Surface picture(image.width, image.height);
  picture.pixels = image.argb;
  Image out;
  out.width = image.width * scale;
  out.height = image.height * scale;
  out.argb = Scaled(picture, scale).pixels;
  // The hot spot lands on its block's top-left pixel: 5 at scale 3 becomes 15, in a block covering
  // 15 to 17.
  out.hotX = image.hotX * scale;
  out.hotY = image.hotY * scale;
  return out;
}

}  // namespace host
