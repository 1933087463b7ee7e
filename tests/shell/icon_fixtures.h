// Builders of small icon-bearing files for the tests: DIB and PNG icon images, icon
// files, and Windows programs in the PE and NE formats with an icon group.
#pragma once

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<uint8_t>;
// The colour of pixel (x, y), 0xAARRGGBB; alpha 0 is transparent.
using PixelFn = std::function<uint32_t(int x, int y)>;

// Writes the low 16 bits with the low byte first. A buffer that is too short grows with zeros, so
// a wrong offset in a test makes the file longer instead of failing.
inline void Put16(Bytes& b, size_t at, uint32_t v) {
  if (b.size() < at + 2) b.resize(at + 2);
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
inline void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}
inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
inline void PadTo(Bytes& b, size_t multiple) {
  while (b.size() % multiple) b.push_back(0);
}

// The 16 VGA colours, the palette of 1-, 4- and 8-bit images here (8-bit images list
// 256 entries, the rest black).
inline const uint32_t kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                  0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Alpha is ignored, and a colour that is not in the palette throws, so a test cannot get a
// silently altered picture.
inline int VgaIndex(uint32_t rgb) {
  for (int i = 0; i < 16; ++i)
    if (kVga[i] == (rgb & 0xFFFFFF)) return i;
  throw std::logic_error("not a VGA colour");
}

// A DIB icon image: header, palette, colour rows bottom-up, AND mask rows bottom-up.
inline Bytes Dib(int w, int h, int bits, const PixelFn& px) {
  Bytes b(40, 0);
  Put32(b, 0, 40);
  Put32(b, 4, w);
  // The height field of an icon counts the colour rows and the mask rows, so it is twice that of
  // the picture.
  Put32(b, 8, h * 2);
  Put16(b, 12, 1);
  Put16(b, 14, bits);
  int paletteCount = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
  for (int i = 0; i < paletteCount; ++i) {
    // 1-bit images: black and white.
    uint32_t c = bits == 1 ? (i ? 0xFFFFFF : 0) : (i < 16 ? kVga[i] : 0);
    // Palette entries are stored as blue, green, red and a zero byte.
    b.push_back(c & 0xFF);
    b.push_back((c >> 8) & 0xFF);
    b.push_back((c >> 16) & 0xFF);
    b.push_back(0);
  }
  // Rows are padded to four bytes: 16 pixels of 4 bits give (64 + 31) / 32 * 4 = 8 bytes.
  size_t stride = ((w * bits + 31) / 32) * 4;
  for (int y = h - 1; y >= 0; --y) {
    Bytes row(stride, 0);
    for (int x = 0; x < w; ++x) {
      uint32_t c = px(x, y);
      bool clear = (c >> 24) == 0;
      // Transparent pixels are stored as black, so that colour and mask together leave the
      // background unchanged when drawn.
      uint32_t rgb = clear ? 0 : c & 0xFFFFFF;
      if (bits <= 8) {
        int index = bits == 1 ? (rgb ? 1 : 0) : VgaIndex(rgb);
        int bit = x * bits;
        // The leftmost pixel takes the highest bits of its byte. With 4 bits, pixel 0 is shifted
        // by 4 and pixel 1 by 0; with 1 bit, pixel 10 goes into byte 1, shifted by 5.
        row[bit / 8] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
      } else {
        size_t at = static_cast<size_t>(x) * (bits / 8);
        row[at] = rgb & 0xFF;
        row[at + 1] = (rgb >> 8) & 0xFF;
        row[at + 2] = (rgb >> 16) & 0xFF;
        if (bits == 32) row[at + 3] = static_cast<uint8_t>(c >> 24);
      }
    }
    Append(b, row);
  }
  size_t maskStride = ((w + 31) / 32) * 4;
  for (int y = h - 1; y >= 0; --y) {
    Bytes row(maskStride, 0);
    for (int x = 0; x < w; ++x)
      if ((px(x, y) >> 24) == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    Append(b, row);
  }
  return b;
}

inline Bytes Png(int w, int h, const PixelFn& px) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t c = px(x, y);
      rgba.push_back((c >> 16) & 0xFF);
      rgba.push_back((c >> 8) & 0xFF);
      rgba.push_back(c & 0xFF);
      rgba.push_back(c >> 24);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = w;
  image.height = h;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // Without an output buffer this call only works out the size. The second call writes the bytes
  // and puts the length it used back into size.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
    throw std::runtime_error("png size");
  Bytes out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
    throw std::runtime_error("png write");
  out.resize(size);
  return out;
}

// The bits field is only what the directory claims; nothing here compares it with the image, so a
// test can make the two disagree.
struct IconEntry {
  int width, height, bits;
  Bytes image;
};

// An icon directory: header and entries of entrySize bytes, the first eight shared;
// fill(entry offset, index) writes the rest of each entry.
inline Bytes IconDirectory(const std::vector<IconEntry>& entries, size_t entrySize,
                           const std::function<void(Bytes&, size_t, size_t)>& fill) {
  Bytes b;
  Put16(b, 0, 0);
  Put16(b, 2, 1);
  Put16(b, 4, static_cast<uint32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    size_t e = 6 + i * entrySize;
    // The new bytes are zero, which leaves the colour count and the reserved byte of the entry at
    // 0.
    b.resize(e + entrySize);
    b[e] = static_cast<uint8_t>(entries[i].width);
    b[e + 1] = static_cast<uint8_t>(entries[i].height);
    Put16(b, e + 4, 1);
    Put16(b, e + 6, entries[i].bits);
    Put32(b, e + 8, static_cast<uint32_t>(entries[i].image.size()));
    fill(b, e, i);
  }
  return b;
}

// An icon file: directory, then the images.
inline Bytes Ico(const std::vector<IconEntry>& entries) {
  // The offset of the next image, 6 + 16 = 22 for the first of a single entry. It moves on as the
  // entries are filled, so the images must be appended in the same order.
  size_t at = 6 + entries.size() * 16;
  Bytes b = IconDirectory(entries, 16, [&](Bytes& out, size_t e, size_t i) {
    Put32(out, e + 12, static_cast<uint32_t>(at));
    at += entries[i].image.size();
  });
  for (const IconEntry& e : entries) Append(b, e.image);
  return b;
}

// The directory of an icon group: entries referring to icon resources by number.
inline Bytes IconGroup(const std::vector<IconEntry>& entries, const std::vector<int>& ids) {
  // A group entry is two bytes shorter than a file entry because a 16-bit resource number replaces
  // the 32-bit offset. There must be at least as many ids as entries.
  return IconDirectory(entries, 14, [&](Bytes& out, size_t e, size_t i) { Put16(out, e + 12, ids[i]); });
}

struct Resource {
  int type, id;
  Bytes data;
};

// The field at 0x3C gives the file offset of the PE or NE header.
inline Bytes DosHeader(uint32_t newHeaderAt) {
  Bytes b(64, 0);
  b[0] = 'M';
  b[1] = 'Z';
  Put32(b, 0x3C, newHeaderAt);
  return b;
}

// The address in memory differs from the place in the file, so a reader has to convert: address
// 0x1058 is at 0x1058 - 0x1000 + 0x400 = 0x458.
constexpr uint32_t kRsrcRva = 0x1000;
constexpr uint32_t kRsrcFileAt = 0x400;

// A resource section: root (types), names, languages, data entries, then the data.
// Types appear in the order given, each with its resources.
inline Bytes ResourceSection(const std::vector<Resource>& resources) {
  std::vector<int> types;
  for (const Resource& r : resources)
    if (std::find(types.begin(), types.end(), r.type) == types.end()) types.push_back(r.type);
  // A directory is a 16-byte header followed by 8 bytes for each entry.
  auto dirSize = [](size_t n) { return 16 + n * 8; };
  size_t rootAt = 0;
  size_t at = dirSize(types.size());
  std::vector<size_t> nameDirAt;
  for (int t : types) {
    size_t n = 0;
    for (const Resource& r : resources) n += r.type == t;
    nameDirAt.push_back(at);
    at += dirSize(n);
  }
  std::vector<size_t> langDirAt, dataEntryAt;
  for (size_t i = 0; i < resources.size(); ++i) {
    langDirAt.push_back(at);
    at += dirSize(1);
  }
  for (size_t i = 0; i < resources.size(); ++i) {
    dataEntryAt.push_back(at);
    at += 16;
  }
  // All directory offsets are settled by now, so they can be written in any order, and the data is
  // appended behind them.
  Bytes b(at, 0);
  Put16(b, rootAt + 14, static_cast<uint32_t>(types.size()));
  for (size_t t = 0; t < types.size(); ++t) {
    Put32(b, rootAt + 16 + t * 8, types[t]);
    // The high bit says that the offset leads to another directory. The language entries below
    // leave it clear, since they lead to a data entry.
    Put32(b, rootAt + 20 + t * 8, 0x80000000u | static_cast<uint32_t>(nameDirAt[t]));
    size_t n = 0;
    for (size_t i = 0; i < resources.size(); ++i) {
      if (resources[i].type != types[t]) continue;
      Put32(b, nameDirAt[t] + 16 + n * 8, resources[i].id);
      Put32(b, nameDirAt[t] + 20 + n * 8, 0x80000000u | static_cast<uint32_t>(langDirAt[i]));
      ++n;
    }
    Put16(b, nameDirAt[t] + 14, static_cast<uint32_t>(n));
  }
  for (size_t i = 0; i < resources.size(); ++i) {
    Put16(b, langDirAt[i] + 14, 1);
    Put32(b, langDirAt[i] + 16, 0x409);
    Put32(b, langDirAt[i] + 20, static_cast<uint32_t>(dataEntryAt[i]));
    PadTo(b, 4);
    // Data entries hold an address in memory, unlike the directories, whose offsets count from the
    // section start. With a single resource the directories take 24 + 24 + 24 + 16 = 88 bytes, so
    // its data is at 0x1058.
    Put32(b, dataEntryAt[i], kRsrcRva + static_cast<uint32_t>(b.size()));
    Put32(b, dataEntryAt[i] + 4, static_cast<uint32_t>(resources[i].data.size()));
    Append(b, resources[i].data);
  }
  return b;
}

// A PE program (32-bit, or 64-bit when wide) with one .rsrc section.
inline Bytes Pe(const std::vector<Resource>& resources, bool wide = false,
                bool withResourceDirectory = true) {
  Bytes b = DosHeader(0x80);
  b.resize(0x80, 0);
  const char sig[4] = {'P', 'E', 0, 0};
  b.insert(b.end(), sig, sig + 4);
  size_t coff = b.size();
  uint32_t optionalSize = wide ? 240 : 224;
  b.resize(coff + 20 + optionalSize, 0);
  Put16(b, coff, wide ? 0x8664 : 0x14C);
  Put16(b, coff + 2, 1);
  Put16(b, coff + 16, optionalSize);
  Put16(b, coff + 18, 0x0102);
  size_t opt = coff + 20;
  Put16(b, opt, wide ? 0x20B : 0x10B);
  // The 64-bit optional header has wider fields, which move the directory count and the table
  // behind it by 16 bytes.
  size_t countAt = wide ? 108 : 92, dirsAt = wide ? 112 : 96;
  Put32(b, opt + countAt, 16);
  Bytes rsrc = ResourceSection(resources);
  if (withResourceDirectory) {
    // The resource directory is the third in the table, so it starts 2 * 8 = 16 bytes in. Without
    // it the section is still written, but nothing in the header points to it.
    Put32(b, opt + dirsAt + 16, kRsrcRva);
    Put32(b, opt + dirsAt + 20, static_cast<uint32_t>(rsrc.size()));
  }
  size_t section = b.size();
  b.resize(section + 40, 0);
  std::memcpy(&b[section], ".rsrc", 5);
  // The size in the file is rounded up to a multiple of 512, so 924 bytes of resources take 1024.
  uint32_t raw = static_cast<uint32_t>((rsrc.size() + 0x1FF) & ~size_t{0x1FF});
  Put32(b, section + 8, static_cast<uint32_t>(rsrc.size()));
  Put32(b, section + 12, kRsrcRva);
  Put32(b, section + 16, raw);
  Put32(b, section + 20, kRsrcFileAt);
  b.resize(kRsrcFileAt, 0);
  Append(b, rsrc);
  b.resize(kRsrcFileAt + raw, 0);
  return b;
}

// A 16-bit Windows program: NE header with a resource table (16-byte units).
inline Bytes Ne(const std::vector<Resource>& resources) {
  Bytes b = DosHeader(0x40);
  b.resize(0x80, 0);
  b[0x40] = 'N';
  b[0x41] = 'E';
  std::vector<int> types;
  for (const Resource& r : resources)
    if (std::find(types.begin(), types.end(), r.type) == types.end()) types.push_back(r.type);
  size_t table = 0x80;
  // Two bytes for the shift and two for the zero type that ends the table.
  size_t tableSize = 2 + 2;
  for (int t : types) {
    tableSize += 8;
    for (const Resource& r : resources) tableSize += r.type == t ? 12 : 0;
  }
  // This offset counts from the NE header at 0x40 and not from the start of the file.
  Put16(b, 0x40 + 0x24, static_cast<uint32_t>(table - 0x40));
  Put16(b, 0x40 + 0x26, static_cast<uint32_t>(table - 0x40 + tableSize));
  b.resize(table + tableSize, 0);
  Put16(b, table, 4);  // shift: 16-byte units
  size_t at = table + 2;
  Bytes data;
  size_t dataAt = (table + tableSize + 15) & ~size_t{15};
  for (int t : types) {
    size_t n = 0;
    for (const Resource& r : resources) n += r.type == t;
    // The high bit marks a number; without it the value would be the offset of a name.
    Put16(b, at, 0x8000 | t);
    Put16(b, at + 2, static_cast<uint32_t>(n));
    at += 8;
    for (const Resource& r : resources) {
      if (r.type != t) continue;
      size_t offset = dataAt + data.size();
      // Offsets and lengths are in units of 16 bytes, so 0xB0 is stored as 11. The length is
      // rounded up, which means that a reader can get up to 15 bytes of padding after the data.
      Put16(b, at, static_cast<uint32_t>(offset >> 4));
      Put16(b, at + 2, static_cast<uint32_t>((r.data.size() + 15) >> 4));
      Put16(b, at + 4, 0x30);
      Put16(b, at + 6, 0x8000 | r.id);
      at += 12;
      Append(data, r.data);
      PadTo(data, 16);
    }
  }
  b.resize(dataAt, 0);
  Append(b, data);
  return b;
}

}  // namespace fixtures
