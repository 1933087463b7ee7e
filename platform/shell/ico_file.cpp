// Icon files and icon groups: a directory of sizes, each pointing at a DIB or a PNG.
#include "platform/shell/icon_files.h"

namespace shell {
namespace {

// The directory header both kinds share: reserved 0, type 1, a count.
bool DirectoryCount(ByteView dir, uint16_t& count) {
  uint16_t reserved = 0, type = 0;
  return dir.U16(0, reserved) && dir.U16(2, type) && dir.U16(4, count) && reserved == 0 &&
         type == 1 && count > 0;
}

int BitCount(uint8_t colours, uint16_t bits) {
  if (bits) return bits;
  return colours == 2 ? 1 : colours == 16 ? 4 : 8;
}

// The size and depth of each entry; icon files and groups share the first eight bytes
// of an entry and differ in its length.
std::vector<IconEntryInfo> EntryInfos(ByteView dir, uint16_t count, size_t entrySize) {
  std::vector<IconEntryInfo> infos;
  for (uint16_t i = 0; i < count; ++i) {
    size_t e = 6 + size_t{i} * entrySize;
    uint8_t w = 0, h = 0, colours = 0;
    uint16_t bits = 0;
    dir.U8(e, w);
    dir.U8(e + 1, h);
    dir.U8(e + 2, colours);
    dir.U16(e + 6, bits);
    infos.push_back({w, h, BitCount(colours, bits)});
  }
  return infos;
}

IconResult Finish(std::optional<IconPixels> pixels) {
  IconResult r;
  if (!pixels) {
    r.search = IconSearch::Damaged;
    return r;
  }
  r.search = IconSearch::Found;
  r.pixels = ScaleIcon(*pixels, kIconSide);
  return r;
}

}  // namespace

bool LooksLikeIcoFile(ByteView file) {
  uint16_t count = 0;
  return DirectoryCount(file, count);
}

IconResult ReadIcoFile(ByteView file) {
  uint16_t count = 0;
  if (!DirectoryCount(file, count) || !file.Has(6, size_t{count} * 16)) return Finish(std::nullopt);
  size_t e = 6 + static_cast<size_t>(ChooseIconEntry(EntryInfos(file, count, 16))) * 16;
  uint32_t length = 0, offset = 0;
  file.U32(e + 8, length);
  file.U32(e + 12, offset);
  ByteView image = file.Sub(offset, length);
  if (image.size() == 0) return Finish(std::nullopt);
  return Finish(DecodeIconImage(image));
}

IconResult ReadIconGroup(ByteView group, const std::function<ByteView(int id)>& iconData) {
  uint16_t count = 0;
  if (!DirectoryCount(group, count) || !group.Has(6, size_t{count} * 14)) return Finish(std::nullopt);
  uint16_t id = 0;
  group.U16(6 + static_cast<size_t>(ChooseIconEntry(EntryInfos(group, count, 14))) * 14 + 12, id);
  ByteView image = iconData(id);
  if (image.size() == 0) return Finish(std::nullopt);
  return Finish(DecodeIconImage(image));
}

}  // namespace shell
