// PNG icon images on zlib (Windows has no libpng): 8-bit grey, RGB, palette, grey with
// alpha and RGBA pictures without interlacing, which is what icons carry.
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/shell/icon_decode.h"

namespace shell {
namespace {

// PNG numbers are stored high byte first: 00 00 01 00 is 256. The caller makes sure four bytes are
// there.
uint32_t Big32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Predicts a byte from its left, upper and upper-left neighbours, taking the one nearest a + b -
// c. For 10, 20 and 15 that is 15, so c is taken. Ties must go to a, then b, as PNG encoders
// assume the same order.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the row filters in place; false for an unknown filter.
bool Unfilter(std::vector<uint8_t>& raw, int width, int height, int channels,
              std::vector<uint8_t>& out) {
  // Each input row carries one filter byte before its pixels: 32 RGBA pixels take 129 bytes in
  // `raw` and 128 in `out`.
  const size_t stride = static_cast<size_t>(width) * channels;
  out.assign(stride * height, 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t filter = raw[y * (stride + 1)];
    const uint8_t* in = &raw[y * (stride + 1) + 1];
    uint8_t* row = &out[y * stride];
    const uint8_t* up = y > 0 ? &out[(y - 1) * stride] : nullptr;
    for (size_t x = 0; x < stride; ++x) {
      // Neighbours come from the restored bytes in `out`, not from `raw`, and count as 0 beyond
      // the left and top edges. The left one is a whole pixel back, so each channel is predicted
      // from its own kind.
      const int a = x >= static_cast<size_t>(channels) ? row[x - channels] : 0;
      const int b = up ? up[x] : 0;
      const int c = up && x >= static_cast<size_t>(channels) ? up[x - channels] : 0;
      int v = in[x];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += Paeth(a, b, c); break;
        default: return false;
      }
      // The cast wraps modulo 256, as the filters need: 200 + 100 becomes 44.
      row[x] = static_cast<uint8_t>(v);
    }
  }
  return true;
}

}  // namespace

std::optional<IconPixels> DecodePng(ByteView data) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (!data.StartsWith(kSignature, 8)) return std::nullopt;
  const uint8_t* p = data.data();
  size_t pos = 8;
  int width = 0, height = 0, colourType = -1;
  std::vector<uint8_t> packed;
  std::vector<uint32_t> palette;
  std::vector<uint8_t> paletteAlpha;
  bool ended = false;
  while (pos + 12 <= data.size() && !ended) {
    const uint32_t length = Big32(p + pos);
    // The loop condition leaves at least 12 bytes, for the length, type and checksum, so the
    // subtraction cannot wrap. Comparing this way round also avoids adding a huge length to pos.
    if (length > data.size() - pos - 12) return std::nullopt;
    const uint8_t* type = p + pos + 4;
    const uint8_t* body = p + pos + 8;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length < 13) return std::nullopt;
      const uint32_t w = Big32(body), h = Big32(body + 4);
      if (w == 0 || h == 0 || w > kMaxIconSide || h > kMaxIconSide) return std::nullopt;
      // 8 bits a channel, deflate, standard filters, no interlacing.
      if (body[8] != 8 || body[10] != 0 || body[11] != 0 || body[12] != 0) return std::nullopt;
      width = static_cast<int>(w);
      height = static_cast<int>(h);
      colourType = body[9];
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      for (uint32_t i = 0; i + 2 < length; i += 3)
        palette.push_back((uint32_t{body[i]} << 16) | (uint32_t{body[i + 1]} << 8) | body[i + 2]);
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      paletteAlpha.assign(body, body + length);
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // One deflate stream may be cut over several IDAT chunks at any byte, so the pieces are
      // joined before inflating.
      packed.insert(packed.end(), body, body + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    pos += 12 + length;
  }
  int channels = 0;
  // Bytes a pixel for each colour type; -1, when no IHDR came, ends in the default too.
  switch (colourType) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return std::nullopt;
  }
  if (colourType == 3 && palette.empty()) return std::nullopt;
  const size_t stride = static_cast<size_t>(width) * channels;
  std::vector<uint8_t> raw((stride + 1) * height);
  // uncompress takes the buffer size here and puts back the bytes written; a picture with too few
  // or too many is refused, so Unfilter can index raw without checks.
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (packed.empty() ||
      uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return std::nullopt;
  std::vector<uint8_t> pixels;
  if (!Unfilter(raw, width, height, channels, pixels)) return std::nullopt;

  IconPixels out;
  out.width = width;
  out.height = height;
  const size_t count = static_cast<size_t>(width) * height;
  out.rgb.resize(count);
  out.mask.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* px = &pixels[i * channels];
    uint32_t rgb = 0;
    int alpha = 255;
    switch (colourType) {
      case 0: rgb = px[0] * 0x010101u; break;
      case 2: rgb = (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2]; break;
      case 3:
        if (px[0] >= palette.size()) return std::nullopt;
        rgb = palette[px[0]];
        // tRNS may be shorter than the palette; the colours after its end stay opaque.
        if (px[0] < paletteAlpha.size()) alpha = paletteAlpha[px[0]];
        break;
      case 4: rgb = px[0] * 0x010101u; alpha = px[1]; break;
      case 6:
        rgb = (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2];
        alpha = px[3];
        break;
    }
    const bool clear = alpha < 128;
    out.mask[i] = clear;
    out.rgb[i] = clear ? 0 : rgb;
  }
  return out;
}

}  // namespace shell
