#include "platform/kernel/memory_trim.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace kernel {
namespace {

long releases = 0;

struct Mapping {
  uintptr_t start = 0, end = 0;
};

// File-backed mappings that can't be written, from /proc/self/maps.
std::vector<Mapping> ReadOnlyFileMappings() {
  std::vector<Mapping> out;
  FILE* f = std::fopen("/proc/self/maps", "re");
  if (!f) return out;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    unsigned long start = 0, end = 0, inode = 0;
    char perms[8] = {};
    int pathAt = 0;
    if (std::sscanf(line, "%lx-%lx %7s %*s %*s %lu %n", &start, &end, perms, &inode, &pathAt) < 4)
      continue;
    if (inode != 0 && pathAt > 0 && line[pathAt] == '/' && perms[1] != 'w')
      out.push_back({start, end});
  }
  std::fclose(f);
  return out;
}

// Whether every resident page of the range is the file's own, and one at least is
// resident; false when one was written (a copy of its own: a relocated table, a
// breakpoint) or is in swap, or the page map can't be read. The page map's entry per
// page: bit 63 present, 62 swapped, 61 a file page.
bool OnlyFilePagesResident(int pagemap, uintptr_t page, uintptr_t start, uintptr_t end) {
  bool resident = false;
  uint64_t entries[512];
  for (uintptr_t at = start; at < end;) {
    const size_t count = std::min<uintptr_t>(512, (end - at) / page);
    const ssize_t n = ::pread(pagemap, entries, count * sizeof entries[0],
                              static_cast<off_t>(at / page * sizeof entries[0]));
    if (n != static_cast<ssize_t>(count * sizeof entries[0])) return false;
    for (size_t i = 0; i < count; ++i) {
      const uint64_t e = entries[i];
      if (e & (1ULL << 62)) return false;
      if (!(e & (1ULL << 63))) continue;
      if (!(e & (1ULL << 61))) return false;
      resident = true;
    }
    at += count * page;
  }
  return resident;
}

}  // namespace

void ReleaseUnusedPages() {
  ++releases;
  const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (pagemap >= 0) {
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    for (const Mapping& m : ReadOnlyFileMappings()) {
      // Only mappings still wholly as in their file go: a written page would be lost.
      if (OnlyFilePagesResident(pagemap, page, m.start, m.end))
        ::madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED);
    }
    ::close(pagemap);
  }
  ::malloc_trim(0);
}

long UnusedPagesReleaseCount() { return releases; }

}  // namespace kernel
