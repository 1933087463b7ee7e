// PNG icon images through libpng.
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/shell/icon_decode.h"

namespace shell {

std::optional<IconPixels> DecodePng(ByteView data) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (!data.StartsWith(kSignature, 8)) return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return std::nullopt;
  if (image.width == 0 || image.height == 0 || image.width > kMaxIconSide ||
      image.height > kMaxIconSide) {
    png_image_free(&image);
    return std::nullopt;
  }
  // libpng converts whatever the file holds to four 8-bit channels here, so the loop below can
  // step by four bytes; the format must be set before the buffer size is computed from it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  IconPixels out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  size_t count = static_cast<size_t>(out.width) * out.height;
  out.rgb.resize(count);
  out.mask.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = &rgba[i * 4];
    // Alpha has to become one mask bit: 127 is see-through, 128 is solid. A clear pixel gets
    // colour 0 so that the XOR leaves the screen as it is.
    bool clear = p[3] < 128;
    out.mask[i] = clear;
    out.rgb[i] = clear ? 0 : (static_cast<uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
  }
  return out;
}

}  // namespace shell
