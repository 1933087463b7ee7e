// PNG by hand on zlib: the chunks are few and fixed (IHDR, one IDAT, IEND), and zlib is
// on every system the personality runs on, where libpng is not.
#include "platform/host/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace host {
namespace {

void PutBig32(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.append(type, 4);
  out += data;
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + start),
              static_cast<uInt>(out.size() - start));
  PutBig32(out, static_cast<uint32_t>(crc));
}

// The whole file in memory: a dashboard-sized picture is a few kilobytes.
bool Encode(const gdi::Surface& s, std::string& file) {
  // Each row: filter type 0 (none), then R, G, B.
  const size_t rowBytes = static_cast<size_t>(s.width) * 3 + 1;
  std::vector<Bytef> raw(rowBytes * static_cast<size_t>(s.height));
  for (int y = 0; y < s.height; ++y) {
    Bytef* row = raw.data() + rowBytes * static_cast<size_t>(y);
    row[0] = 0;
    for (int x = 0; x < s.width; ++x) {
      const uint32_t p = s.At(x, y);
      row[1 + x * 3] = static_cast<Bytef>((p >> 16) & 0xFF);
      row[2 + x * 3] = static_cast<Bytef>((p >> 8) & 0xFF);
      row[3 + x * 3] = static_cast<Bytef>(p & 0xFF);
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(),
                static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    return false;
  packed.resize(packedSize);

  std::string header;
  PutBig32(header, static_cast<uint32_t>(s.width));
  PutBig32(header, static_cast<uint32_t>(s.height));
  header += '\x08';  // bits per channel
  header += '\x02';  // colour type: RGB
  header.append(3, '\0');  // deflate, adaptive filters, no interlace
  file.assign("\x89PNG\r\n\x1a\n", 8);
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  return true;
}

}  // namespace

bool WritePng(const gdi::Surface& surface, const std::string& path) {
  if (surface.width <= 0 || surface.height <= 0 ||
      surface.pixels.size() < static_cast<size_t>(surface.width) * surface.height)
    return false;
  std::string bytes;
  if (!Encode(surface, bytes)) return false;
  const std::string temp = path + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  // std::filesystem's rename replaces an existing picture on Windows too.
  if (ok) {
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    ok = !error;
  }
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace host
