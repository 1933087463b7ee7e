// The icons for the desktop's menus, as the build draws them: each size a whole multiple of
// the program's 32-pixel icon, every pixel of the art an exact square block, transparent
// where the art's mask is; no size in between.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/resources.h"

namespace {

// Pixels are four bytes each, in the order red, green, blue, alpha, row after row from the top
// with no padding between rows.
struct Rgba {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

bool ReadPng(const std::string& path, Rgba* out) {
  png_image image{};
  // libpng checks this field when reading begins and refuses the image if it is not set, so it
  // must come before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format is chosen after the header is read and before the buffer is sized, because
  // PNG_IMAGE_SIZE works from both the dimensions and the format.
  image.format = PNG_FORMAT_RGBA;
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  out->pixels.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out->pixels.data(), 0, nullptr) != 0;
}

std::string IconFile(int size) {
  const std::string side = std::to_string(size);
  return std::string(TRELVIO_BINARY_DIR) + "/icons/" + side + "x" + side + "/apps/trelvio.png";
}

TEST(DesktopIcons, EachSizeIsTheArtInExactSquareBlocks) {
  const res::Picture* art = res::FindPicture(res::Kind::Icon, "TRELVIO");
  ASSERT_NE(art, nullptr);
  ASSERT_EQ(art->width, 32);
  ASSERT_EQ(art->height, 32);
  for (int size : {32, 64, 128, 256}) {
    SCOPED_TRACE(size);
    Rgba icon;
    ASSERT_TRUE(ReadPng(IconFile(size), &icon)) << IconFile(size);
    // The size checks are ASSERTs since the loops below index the pixel buffer by the expected
    // size, not by the size that was read.
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    const int scale = size / 32;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Dividing by the scale maps a block of icon pixels back to one art pixel. At size 64 the
        // scale is 2, so icon pixel (5, 3) comes from art pixel (2, 1), index 1 * 32 + 2 = 34.
        const size_t s = static_cast<size_t>(y / scale) * 32 + x / scale;
        const uint32_t rgb = art->rgb[s];
        // An empty mask means the art is opaque throughout, so it must be tested before the mask
        // is indexed.
        const bool clear = !art->mask.empty() && art->mask[s];
        const uint8_t* p = &icon.pixels[(static_cast<size_t>(y) * size + x) * 4];
        ASSERT_EQ(p[3], clear ? 0 : 255) << "alpha at (" << x << ", " << y << ")";
        // The colour under a fully transparent pixel does not show and is left unchecked.
        if (clear) continue;
        ASSERT_EQ((p[0] << 16) | (p[1] << 8) | p[2], static_cast<int>(rgb))
            << "colour at (" << x << ", " << y << ")";
      }
  }
}

TEST(DesktopIcons, NoResampledSizeInBetween) {
  // 96 is an exact three times 32 and must still be absent: the set is the doublings 32, 64, 128
  // and 256, not each possible multiple.
  for (int size : {16, 24, 48, 96}) {
    const std::string side = std::to_string(size);
    // The check is on the size's directory, so even an empty one left in the build tree fails.
    EXPECT_FALSE(std::filesystem::exists(std::string(TRELVIO_BINARY_DIR) + "/icons/" + side + "x" +
                                         side))
        << side;
  }
}

}  // namespace
