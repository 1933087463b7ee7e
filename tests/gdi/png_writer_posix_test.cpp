// The PNG writer: what it writes reads back pixel for pixel; a failure leaves no file.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

#include "gdi_fixture.h"

namespace {

// Reads an 8-bit RGB PNG back into a surface.
bool ReadPng(const std::string& path, gdi::Surface* out) {
  // libpng's simplified API wants the structure zeroed and its version set before the first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Opening the file filled in its own format. Asking for RGB must come before the buffer is
  // sized, since PNG_IMAGE_SIZE depends on it: 3 x 2 pixels take 18 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, which the i * 3 indexing below relies on.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  *out = gdi::Surface(static_cast<int>(image.width), static_cast<int>(image.height));
  for (size_t i = 0; i < out->pixels.size(); ++i)
    out->pixels[i] = (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
  return true;
}

TEST(PngWriter, WritesEveryPixelInItsColour) {
  gdi::Surface s(3, 2);
  // Pure red, green and blue expose swapped channels, and the unequal sides expose swapped
  // dimensions.
  s.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
  const std::string path = test::OutputDir() + "/png_writer_roundtrip.png";
  ASSERT_TRUE(host::WritePng(s, path));
  gdi::Surface back;
  ASSERT_TRUE(ReadPng(path, &back));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, s.pixels);
  std::remove(path.c_str());
}

TEST(PngWriter, FailsWithoutLeavingAFile) {
  gdi::Surface s(2, 2);
  // The folder does not exist, and the writer must fail rather than create it.
  const std::string dir = test::OutputDir() + "/no-such-folder";
  EXPECT_FALSE(host::WritePng(s, dir + "/x.png"));
  EXPECT_FALSE(std::filesystem::exists(dir));
  const std::string path = test::OutputDir() + "/empty.png";
  EXPECT_FALSE(host::WritePng(gdi::Surface(), path));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

}  // namespace
