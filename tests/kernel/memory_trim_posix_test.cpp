// Releasing idle pages: what is dropped comes back unchanged, and what was ever written
// (relocated tables, private copies) stays as it is.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kernel/memory_trim.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

// The resident kilobytes of the mapping that starts at `start`, from /proc/self/smaps.
long ResidentKb(const void* start) {
  FILE* f = std::fopen("/proc/self/smaps", "re");
  if (!f) return -1;
  char line[512];
  bool inside = false;
  long kb = -1;
  while (std::fgets(line, sizeof line, f)) {
    unsigned long from = 0, to = 0;
    if (std::sscanf(line, "%lx-%lx ", &from, &to) == 2 && std::strchr(line, '-') < std::strchr(line, ' ')) {
      inside = from == reinterpret_cast<unsigned long>(start);
      continue;
    }
    if (inside && std::sscanf(line, "Rss: %ld kB", &kb) == 1) break;
  }
  std::fclose(f);
  return kb;
}

TEST(MemoryTrimTest, DropsUnwrittenFilePagesAndKeepsWrittenOnes) {
  kerneltest::ScratchFolder scratch;
  const std::string path = scratch / "pages";
  const size_t size = 16 * 4096;
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  kerneltest::WriteFile(path, bytes);
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);

  struct Case {
    const char* what;
    int prot;
    int flags;
    bool write;      // copy a page on write, then make it read-only again
    bool dropped;
  } cases[] = {
      {"read-only, private", PROT_READ, MAP_PRIVATE, false, true},
      {"read-only, shared", PROT_READ, MAP_SHARED, false, true},
      {"written once, read-only now (a relocated table)", PROT_READ, MAP_PRIVATE, true, false},
  };
  for (const Case& c : cases) {
    void* map = ::mmap(nullptr, size, c.write ? PROT_READ | PROT_WRITE : c.prot, c.flags, fd, 0);
    ASSERT_NE(map, MAP_FAILED) << c.what;
    auto* p = static_cast<char*>(map);
    const volatile char* touch = p;
    for (size_t i = 0; i < size; i += 4096) (void)touch[i];  // make every page resident
    if (c.write) {
      p[5] = 'Z';
      ASSERT_EQ(::mprotect(map, size, PROT_READ), 0);
    }
    ASSERT_GT(ResidentKb(map), 0) << c.what;

    kernel::ReleaseUnusedPages();

    if (c.dropped) {
      EXPECT_EQ(ResidentKb(map), 0) << c.what;
    } else {
      EXPECT_GT(ResidentKb(map), 0) << c.what;
    }
    // Whatever happened, the pages read as before.
    std::string expect = bytes;
    if (c.write) expect[5] = 'Z';
    EXPECT_EQ(std::memcmp(p, expect.data(), size), 0) << c.what;
    ::munmap(map, size);
  }
  ::close(fd);
}

// Writable mappings are never dropped, even unwritten: another thread could write them
// between the look and the drop.
TEST(MemoryTrimTest, LeavesWritableMappingsAlone) {
  kerneltest::ScratchFolder scratch;
  const std::string path = scratch / "writable";
  kerneltest::WriteFile(path, std::string(4 * 4096, 'x'));
  const int fd = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  void* map = ::mmap(nullptr, 4 * 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  ASSERT_NE(map, MAP_FAILED);
  volatile char c = static_cast<char*>(map)[0];
  (void)c;
  ASSERT_GT(ResidentKb(map), 0);
  kernel::ReleaseUnusedPages();
  EXPECT_GT(ResidentKb(map), 0);
  ::munmap(map, 4 * 4096);
  ::close(fd);
}

}  // namespace
