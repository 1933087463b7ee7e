// The first icon group of a Windows program or library, in the 16-bit (NE) or 32/64-bit
// (PE) executable format. Every offset read from the file is checked before use.
#include "platform/shell/icon_files.h"

namespace shell {
namespace {

constexpr uint16_t kRtIcon = 3;
constexpr uint16_t kRtGroupIcon = 14;

IconResult Damaged() { return IconResult{IconSearch::Damaged, {}}; }
IconResult NoIcon() { return IconResult{IconSearch::NoIcon, {}}; }

// ---- PE: a resource tree of type, name and language directories ----

class PeImage {
 public:
  explicit PeImage(ByteView file) : file_(file) {}

  bool Load(uint32_t peAt) {
    uint16_t sections = 0, optionalSize = 0, magic = 0;
    if (!file_.U16(peAt + 6, sections) || !file_.U16(peAt + 20, optionalSize)) return false;
    size_t optionalAt = size_t{peAt} + 24;
    if (!file_.U16(optionalAt, magic)) return false;
    size_t countAt = 0, dirsAt = 0;
    if (magic == 0x10B) {
      countAt = 92, dirsAt = 96;
    } else if (magic == 0x20B) {
      countAt = 108, dirsAt = 112;
    } else {
      return false;
    }
    uint32_t dirCount = 0;
    if (!file_.U32(optionalAt + countAt, dirCount)) return false;
    // The resource directory is the third entry; fewer entries means there is none.
    if (dirCount > 2 && dirsAt + 3 * 8 <= optionalSize) {
      if (!file_.U32(optionalAt + dirsAt + 16, rsrcRva_) ||
          !file_.U32(optionalAt + dirsAt + 20, rsrcSize_))
        return false;
    }
    sectionsAt_ = optionalAt + optionalSize;
    sections_ = sections;
    return file_.Has(sectionsAt_, size_t{sections_} * 40);
  }

  bool HasResources() const { return rsrcRva_ != 0 && rsrcSize_ != 0; }

  // The file bytes behind [rva, rva + length), or an empty view.
  ByteView At(uint32_t rva, uint32_t length) const {
    for (uint16_t i = 0; i < sections_; ++i) {
      size_t s = sectionsAt_ + size_t{i} * 40;
      uint32_t virtualSize = 0, va = 0, rawSize = 0, rawAt = 0;
      file_.U32(s + 8, virtualSize);
      file_.U32(s + 12, va);
      file_.U32(s + 16, rawSize);
      file_.U32(s + 20, rawAt);
      if (rva < va || rva - va >= rawSize) continue;
      uint32_t into = rva - va;
      if (length > rawSize - into) return ByteView();
      return file_.Sub(size_t{rawAt} + into, length);
    }
    return ByteView();
  }

  ByteView Resources() const { return At(rsrcRva_, rsrcSize_); }

 private:
  ByteView file_;
  uint32_t rsrcRva_ = 0, rsrcSize_ = 0;
  size_t sectionsAt_ = 0;
  uint16_t sections_ = 0;
};

struct DirEntry {
  bool found = false;
  bool damaged = false;
  uint32_t target = 0;  // offset in the resource section; high bit: a subdirectory
};

// Entry `wantId` of a resource directory, or its first entry when wantId < 0.
DirEntry FindEntry(ByteView rsrc, uint32_t dirAt, int wantId) {
  DirEntry r;
  uint16_t named = 0, ids = 0;
  if (!rsrc.U16(size_t{dirAt} + 12, named) || !rsrc.U16(size_t{dirAt} + 14, ids)) {
    r.damaged = true;
    return r;
  }
  size_t total = size_t{named} + ids;
  if (!rsrc.Has(size_t{dirAt} + 16, total * 8)) {
    r.damaged = true;
    return r;
  }
  for (size_t i = 0; i < total; ++i) {
    uint32_t name = 0, target = 0;
    rsrc.U32(size_t{dirAt} + 16 + i * 8, name);
    rsrc.U32(size_t{dirAt} + 20 + i * 8, target);
    if (wantId < 0 || (!(name & 0x80000000u) && name == static_cast<uint32_t>(wantId))) {
      r.found = true;
      r.target = target;
      return r;
    }
  }
  return r;
}

// Follows type -> name -> language to the data of one resource. Empty when missing;
// `damaged` when an offset leads outside the section.
ByteView PeResource(const PeImage& pe, ByteView rsrc, int type, int id, bool& damaged) {
  uint32_t dir = 0;
  int wants[3] = {type, id, -1};
  for (int level = 0; level < 3; ++level) {
    DirEntry e = FindEntry(rsrc, dir, wants[level]);
    if (e.damaged) damaged = true;
    if (!e.found) return ByteView();
    bool subdir = (e.target & 0x80000000u) != 0;
    uint32_t at = e.target & 0x7FFFFFFFu;
    if (level < 2) {
      if (!subdir) {
        damaged = true;
        return ByteView();
      }
      dir = at;
      continue;
    }
    // The language level: a subdirectory here would be a fourth level, which does not exist.
    if (subdir) break;
    uint32_t dataRva = 0, dataSize = 0;
    if (!rsrc.U32(at, dataRva) || !rsrc.U32(size_t{at} + 4, dataSize)) break;
    ByteView data = pe.At(dataRva, dataSize);
    if (data.size() == 0) break;
    return data;
  }
  damaged = true;
  return ByteView();
}

IconResult ReadPe(ByteView file, uint32_t peAt) {
  PeImage pe(file);
  if (!pe.Load(peAt)) return Damaged();
  if (!pe.HasResources()) return NoIcon();
  ByteView rsrc = pe.Resources();
  if (rsrc.size() == 0) return Damaged();
  bool damaged = false;
  ByteView group = PeResource(pe, rsrc, kRtGroupIcon, -1, damaged);
  if (damaged) return Damaged();
  if (group.size() == 0) return NoIcon();
  return ReadIconGroup(group, [&](int id) {
    bool bad = false;
    return PeResource(pe, rsrc, kRtIcon, id, bad);
  });
}

// ---- NE: a resource table of types, each with its list of resources ----

struct NeResource {
  uint16_t id = 0;  // high bit set for a numbered resource
  ByteView data;
};

IconResult ReadNe(ByteView file, uint32_t neAt) {
  uint16_t tableAt = 0, residentNamesAt = 0, shift = 0;
  if (!file.U16(size_t{neAt} + 0x24, tableAt) || !file.U16(size_t{neAt} + 0x26, residentNamesAt))
    return Damaged();
  if (tableAt == residentNamesAt) return NoIcon();  // a module without resources
  size_t at = size_t{neAt} + tableAt;
  if (!file.U16(at, shift) || shift > 15) return Damaged();
  at += 2;
  std::vector<NeResource> icons;
  ByteView group;
  bool haveGroup = false;
  for (;;) {
    uint16_t type = 0, count = 0;
    if (!file.U16(at, type)) return Damaged();
    if (type == 0) break;
    if (!file.U16(at + 2, count) || !file.Has(at + 8, size_t{count} * 12)) return Damaged();
    for (uint16_t i = 0; i < count; ++i) {
      size_t r = at + 8 + size_t{i} * 12;
      uint16_t offset = 0, length = 0, id = 0;
      file.U16(r, offset);
      file.U16(r + 2, length);
      file.U16(r + 6, id);
      ByteView data = file.Sub(size_t{offset} << shift, size_t{length} << shift);
      if (type == (0x8000 | kRtGroupIcon) && !haveGroup) {
        if (data.size() == 0) return Damaged();
        haveGroup = true;
        group = data;
      } else if (type == (0x8000 | kRtIcon)) {
        icons.push_back({id, data});
      }
    }
    at += 8 + size_t{count} * 12;
  }
  if (!haveGroup) return NoIcon();
  return ReadIconGroup(group, [&](int id) {
    for (const NeResource& r : icons)
      if (r.id == (0x8000 | id)) return r.data;
    return ByteView();
  });
}

}  // namespace

IconResult ReadExecutableIcon(ByteView file) {
  uint32_t newAt = 0;
  if (!file.StartsWith("MZ", 2) || !file.U32(0x3C, newAt) || newAt < 0x40) return NoIcon();
  ByteView sig = file.Sub(newAt, 4);
  if (sig.StartsWith("PE\0\0", 4)) return ReadPe(file, newAt);
  if (sig.StartsWith("NE", 2)) return ReadNe(file, newAt);
  // No new header: a DOS program, which has no icons.
  return NoIcon();
}

}  // namespace shell
