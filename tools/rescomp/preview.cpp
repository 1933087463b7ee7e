// Magnified PNG pictures of the resources, to look at while drawing them.
#include <png.h>

#include <cstdio>
#include <memory>

#include "tools/rescomp/resource_source.h"

namespace rescomp {

// Enlarges a picture into an RGB buffer in memory, then writes that buffer as a PNG through
// libpng. Each output pixel looks up its source pixel, replaces masked ones with a pattern and
// darkens or tints the grid lines. The file is opened only once the buffer is complete.
void WritePreview(const PictureSource& p, const std::string& path, int scale) {
  int w = p.width * scale, h = p.height * scale;
  std::vector<png_byte> pixels(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Integer division maps a block of scale by scale pixels to one source pixel: at scale 12, x
      // from 24 to 35 gives column 2.
      size_t src = static_cast<size_t>(y / scale) * p.width + x / scale;
      uint32_t c = p.rgb[src];
      // Bitmaps have an empty mask, so it must be tested before it is indexed.
      if (!p.mask.empty() && p.mask[src]) {
        // Transparent: a checkerboard; inverted: a magenta checkerboard.
        bool light = ((x / 4) + (y / 4)) % 2;
        // LegendPaint gives masked pixels colour 0 for transparent and white for inverted, which
        // tells them apart here.
        c = (c == 0) ? (light ? 0xE8E8E8 : 0xB0B0B0) : (light ? 0xFF80FF : 0x800080);
      }
      // A fine grid between pixels helps counting.
      if (scale >= 8 && (x % scale == 0 || y % scale == 0)) c = ((c >> 1) & 0x7F7F7F) + 0x202020;
      png_byte* o = &pixels[(static_cast<size_t>(y) * w + x) * 3];
      o[0] = static_cast<png_byte>(c >> 16);
      o[1] = static_cast<png_byte>(c >> 8);
      o[2] = static_cast<png_byte>(c);
    }
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handler given, libpng reports a failure by jumping back here, so this must
  // precede the writing calls. The throw then lets the unique_ptr close the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot encode " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &pixels[static_cast<size_t>(y) * w * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

}  // namespace rescomp
