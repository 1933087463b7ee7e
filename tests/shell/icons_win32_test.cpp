// Icons on Windows: PNG pictures decoded on zlib, and ExtractIcon through the shell with
// the Windows 3.1 answers (1 for no program, 0 for a program without an icon).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_services.h"
#include "platform/host/png_writer.h"
#include "platform/kernel/file_access.h"
#include "platform/shell/icon_decode.h"
#include "platform/shell/shell.h"
#include "tests/fixtures/test_env.h"

namespace {

// Goes through the PNG writer and the decoder in one pass, so a change to either that the other
// does not follow shows here.
TEST(IconsWin32, APngReadsBackPixelForPixel) {
  gdi::Surface s(3, 2);
  // Two rows of three pixels, row by row. 0x123456 has three different bytes, so swapped red and
  // blue would come back as 0x563412.
  s.pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000};
  const std::string folder = testenv::MakeTempFolder("trelvio-png");
  const std::string path = folder + "/round.png";
  ASSERT_TRUE(host::WritePng(s, path));
  kernel::FileBytes file(path, kernel::kPictureFileLimit);
  ASSERT_TRUE(file.ok());
  const auto decoded = shell::DecodePng(shell::ByteView(file.data(), file.size()));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->rgb, s.pixels);
  // The surface has no transparency to store, so the mask comes back 0 at each pixel.
  for (uint8_t m : decoded->mask) EXPECT_EQ(m, 0);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

TEST(IconsWin32, DamagedPngIsRefused) {
  // The eight signature bytes are right, so refusing this takes a look past them: the five bytes
  // after are too few for even one chunk header. The - 1 leaves out the literal's terminating NUL.
  const unsigned char notPng[] = "\x89PNG\r\n\x1a\nshort";
  EXPECT_FALSE(shell::DecodePng(shell::ByteView(notPng, sizeof notPng - 1)).has_value());
  const unsigned char other[] = "GIF89a";
  EXPECT_FALSE(shell::DecodePng(shell::ByteView(other, 6)).has_value());
}

TEST(IconsWin32, ExtractIconAnswersAsWindows31) {
  const std::string folder = testenv::MakeTempFolder("trelvio-icons");
  // The temporary stream closes at the end of its statement, so the file is complete on disk
  // before ExtractIcon opens it.
  std::ofstream(folder + "/notes.txt") << "text";
  std::ofstream(folder + "/go.cmd") << "@echo off\r\n";
  // A missing file, a text file and a folder all count as no program.
  EXPECT_EQ(win::ExtractIcon(1, (folder + "/missing.exe").c_str(), 0), 1);
  EXPECT_EQ(win::ExtractIcon(1, (folder + "/notes.txt").c_str(), 0), 1);
  EXPECT_EQ(win::ExtractIcon(1, folder.c_str(), 0), 1);
  EXPECT_EQ(win::ExtractIcon(1, (folder + "/go.cmd").c_str(), 0), 0);
  // A program of the system with its own icon: 32 x 32 pixels of the personality.
  const win::HICON icon = win::ExtractIcon(1, "C:/windows/notepad.exe", 0);
  // 0 and 1 are answers, not handles, so the test stops here unless a real icon came back.
  ASSERT_GT(icon, 1);
  const gdi::IconImage* image = gdi::GetIconImage(icon);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->image.width, 32);
  EXPECT_EQ(image->image.height, 32);
  // A black mask pixel is one where the icon covers the background; without any, the icon would be
  // invisible.
  bool someInk = false;
  for (size_t i = 0; i < image->mask.pixels.size(); ++i)
    someInk = someInk || image->mask.pixels[i] == 0x000000;
  EXPECT_TRUE(someInk) << "the icon shows somewhere";
  win::DestroyIcon(icon);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
