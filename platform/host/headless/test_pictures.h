// Pictures that tests leave behind for a person to look at: one folder for every suite, and a
// surface written as PNG, with a magnified copy when small details matter.
//
//   test::SavePicture(desk.Snapshot(hwnd), "menu", 4);  // menu.png and menu_x4.png
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/gdi/surface.h"
#include "platform/host/png_writer.h"

namespace test {

// $TRELVIO_TEST_OUTPUT when set, else test-output in the build folder; made when missing.
inline std::string OutputDir() {
  const char* env = std::getenv("TRELVIO_TEST_OUTPUT");
#ifdef TRELVIO_BINARY_DIR
  std::string dir = env && *env ? env : std::string(TRELVIO_BINARY_DIR) + "/test-output";
#else
  std::string dir = env && *env ? env : std::string("test-output");
#endif
  // A folder that cannot be made shows up as a failed write, not as a failed test.
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

// Writes name.png and, when zoom > 1, name_xZOOM.png with every pixel a zoom x zoom block
// (no smoothing, so single pixels stay visible). Returns the path of name.png.
inline std::string SavePicture(const gdi::Surface& s, const std::string& name, int zoom = 1) {
  const std::string dir = OutputDir();
  const std::string path = dir + "/" + name + ".png";
  host::WritePng(s, path);
  if (zoom > 1) {
    gdi::Surface big(s.width * zoom, s.height * zoom);
    for (int y = 0; y < big.height; ++y)
      for (int x = 0; x < big.width; ++x) big.At(x, y) = s.At(x / zoom, y / zoom);
    host::WritePng(big, dir + "/" + name + "_x" + std::to_string(zoom) + ".png");
  }
  return path;
}

}  // namespace test
