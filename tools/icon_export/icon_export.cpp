// Writes the program's icon as hicolor PNGs for the desktop's menus, each size a whole
// multiple of the pixel art, every source pixel an exact square block.
//    usage: icon_export OUT_DIR SIZE...
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/resources.h"

namespace {

// Writes rgba, which must hold size * size * 4 bytes with the top row first, as an 8-bit RGBA PNG.
// Returns false if the file cannot be opened, written or closed.
bool WriteRgba(const std::string& path, int size, const std::vector<uint8_t>& rgba) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, so a failure in any png call below
  // ends in this one cleanup. The null tests come first because png_jmpbuf needs a valid png.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y)
    png_write_row(png, const_cast<uint8_t*>(&rgba[static_cast<size_t>(y) * size * 4]));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // fclose writes out what is still buffered, so a full disk may show only here.
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT_DIR SIZE...\n", argv[0]);
    return 2;
  }
  const res::Picture* icon = res::FindPicture(res::Kind::Icon, "TRELVIO");
  // One width serves for both axes and as the divisor below, so the icon must be square and not
  // empty.
  if (!icon || icon->width <= 0 || icon->width != icon->height) {
    std::fprintf(stderr, "icon_export: the program has no square icon TRELVIO\n");
    return 1;
  }
  // Sizes are handled one after another: a bad one stops the program, but the PNGs for earlier
  // sizes are already written.
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    // atoi gives 0 for text that is no number, so that is refused here too. With a 32-pixel icon,
    // 48 is refused and 96 gives a scale of 3.
    if (size <= 0 || size % icon->width != 0) {
      std::fprintf(stderr, "icon_export: %s is not a whole multiple of the %d x %d icon\n",
                   argv[i], icon->width, icon->width);
      return 2;
    }
    const int scale = size / icon->width;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Integer division makes the blocks: at scale 3, x of 0, 1 and 2 all read source column 0,
        // and 3 starts column 1.
        const int sx = x / scale, sy = y / scale;
        const size_t s = static_cast<size_t>(sy) * icon->width + sx;
        const uint32_t rgb = icon->rgb[s];
        // An icon with an empty mask is opaque throughout; otherwise a nonzero entry means
        // transparent.
        const bool clear = !icon->mask.empty() && icon->mask[s];
        uint8_t* d = &rgba[(static_cast<size_t>(y) * size + x) * 4];
        d[0] = (rgb >> 16) & 0xFF;
        d[1] = (rgb >> 8) & 0xFF;
        d[2] = rgb & 0xFF;
        d[3] = clear ? 0 : 255;
      }
    const std::string dir = std::string(argv[1]) + "/" + argv[i] + "x" + argv[i] + "/apps";
    std::filesystem::create_directories(dir);
    if (!WriteRgba(dir + "/trelvio.png", size, rgba)) {
      std::fprintf(stderr, "icon_export: cannot write %s/trelvio.png\n", dir.c_str());
      return 1;
    }
  }
  return 0;
}
