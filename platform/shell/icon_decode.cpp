// Decoding of icon images: Windows DIBs with their AND masks; PNG is decoded beside.
#include "platform/shell/icon_decode.h"

#include <cstdlib>
#include <cstring>

namespace shell {
namespace {

constexpr uint32_t kBiRgb = 0;

// Colour bytes of one DIB row, padded to four bytes.
size_t Stride(uint32_t width, uint32_t bits) { return ((width * bits + 31) / 32) * 4; }

// Packs the file's blue, green, red byte order into 0x00RRGGBB, so FF 00 00 becomes 0x0000FF; a
// fourth byte is ignored. The three bytes at `at` must already be known to lie within the view.
uint32_t Bgr(ByteView v, size_t at) {
  const uint8_t* p = v.data() + at;
  return (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
}

std::optional<IconPixels> DecodeDib(ByteView data) {
  uint32_t headerSize = 0, compression = 0, coloursUsed = 0, rawWidth = 0, rawHeight = 0;
  uint16_t planes = 0, bits = 0;
  // Once 40 header bytes are known to be there, the field reads below, the last ending at byte 36,
  // need no checks of their own.
  if (!data.U32(0, headerSize) || headerSize < 40 || !data.Has(0, headerSize)) return std::nullopt;
  data.U32(4, rawWidth);
  data.U32(8, rawHeight);
  data.U16(12, planes);
  data.U16(14, bits);
  data.U32(16, compression);
  data.U32(32, coloursUsed);
  // The height counts the colour rows and the mask rows together.
  int32_t width = static_cast<int32_t>(rawWidth);
  // A stored height of 64 means 32 picture rows. A negative height stays negative or becomes 0 and
  // is refused below, so the loops may assume bottom-up rows.
  int32_t height = static_cast<int32_t>(rawHeight) / 2;
  if (width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide) return std::nullopt;
  if (planes > 1 || compression != kBiRgb) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;

  size_t paletteCount = 0;
  if (bits <= 8) {
    // A count of 0 means the full table, 16 entries at 4 bits; a larger count than the depth can
    // index is refused.
    paletteCount = coloursUsed ? coloursUsed : (1u << bits);
    if (paletteCount > (1u << bits)) return std::nullopt;
  }
  size_t paletteAt = headerSize;
  // For 32 x 32 at 4 bits with a 40-byte header and a full palette, the colours start at 40 + 64 =
  // 104 and take 16 * 32 = 512 bytes; the mask starts at 616 with 4 bytes a row.
  size_t xorAt = paletteAt + paletteCount * 4;
  size_t xorStride = Stride(static_cast<uint32_t>(width), bits);
  size_t andAt = xorAt + xorStride * static_cast<size_t>(height);
  size_t andStride = Stride(static_cast<uint32_t>(width), 1);
  if (!data.Has(xorAt, xorStride * static_cast<size_t>(height))) return std::nullopt;
  bool haveMask = data.Has(andAt, andStride * static_cast<size_t>(height));
  // Only a picture with its own alpha may do without the AND mask.
  if (!haveMask && bits != 32) return std::nullopt;

  IconPixels out;
  out.width = width;
  out.height = height;
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  out.rgb.assign(count, 0);
  out.mask.assign(count, 0);
  std::vector<uint8_t> alpha(bits == 32 ? count : 0);
  bool anyAlpha = false;
  const uint8_t* px = data.data();
  for (int y = 0; y < height; ++y) {
    // Rows are stored from the bottom up.
    size_t row = xorAt + xorStride * static_cast<size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      size_t i = static_cast<size_t>(y) * width + x;
      uint32_t colour = 0;
      if (bits <= 8) {
        size_t bitPos = static_cast<size_t>(x) * bits;
        uint8_t byte = px[row + bitPos / 8];
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 2 shifts by 4 and x = 3 by 0
        // within the same byte.
        unsigned index = (byte >> (8 - bits - bitPos % 8)) & ((1u << bits) - 1);
        if (index < paletteCount) colour = Bgr(data, paletteAt + index * 4);
      } else {
        size_t at = row + static_cast<size_t>(x) * (bits / 8);
        colour = Bgr(data, at);
        if (bits == 32) {
          alpha[i] = px[at + 3];
          anyAlpha = anyAlpha || alpha[i] != 0;
        }
      }
      out.rgb[i] = colour;
      if (haveMask) {
        uint8_t byte = px[andAt + andStride * static_cast<size_t>(height - 1 - y) + x / 8];
        out.mask[i] = (byte >> (7 - x % 8)) & 1;
      }
    }
  }
  // Alpha that is 0 throughout counts as absent, so the AND mask stands, or the picture is fully
  // opaque when there is none.
  if (anyAlpha) {
    // A 32-bit image with alpha: the alpha decides, the AND mask is only a fallback.
    for (size_t i = 0; i < count; ++i) {
      out.mask[i] = alpha[i] < 128;
      if (out.mask[i]) out.rgb[i] = 0;
    }
  }
  return out;
}

}  // namespace

std::optional<IconPixels> DecodeIconImage(ByteView data) {
  if (auto png = DecodePng(data)) return png;
  return DecodeDib(data);
}

IconPixels ScaleIcon(const IconPixels& in, int side) {
  if (in.width == side && in.height == side) return in;
  IconPixels out;
  out.width = side;
  out.height = side;
  out.rgb.resize(static_cast<size_t>(side) * side);
  out.mask.resize(out.rgb.size());
  for (int y = 0; y < side; ++y) {
    // Multiplying before dividing keeps the fraction: from 48 rows to 32, rows 0, 1, 2 and 31 take
    // source rows 0, 1, 3 and 46, so the result stays below the input height.
    size_t sy = static_cast<size_t>(y) * in.height / side;
    for (int x = 0; x < side; ++x) {
      size_t sx = static_cast<size_t>(x) * in.width / side;
      size_t from = sy * in.width + sx, to = static_cast<size_t>(y) * side + x;
      out.rgb[to] = in.rgb[from];
      out.mask[to] = in.mask[from];
    }
  }
  return out;
}

int ChooseIconEntry(const std::vector<IconEntryInfo>& entries) {
  int best = -1;
  long bestScore = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    int w = entries[i].width ? entries[i].width : 256;
    int h = entries[i].height ? entries[i].height : 256;
    int side = w > h ? w : h;
    // At 32 bits, sides 48 and 16 are both 16 away and score 1600032 and 1650032, so 48 wins; the
    // 50000 is less than one step of distance.
    long distance = std::labs(static_cast<long>(side) - 32);
    // Lower is better: distance first, then larger before smaller, then more colours.
    long score = distance * 100000 + (side < 32 ? 50000 : 0) + (64 - entries[i].bitCount);
    if (w != h) score += 1;
    // Strictly lower, so the first of equal entries stays.
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}

}  // namespace shell
