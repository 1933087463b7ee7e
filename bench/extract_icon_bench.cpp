// The cost of ExtractIcon for each kind of file a launcher entry may name (paid once per
// entry, at start-up and on every drop), and of a resource lookup by name.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/kernel/resources.h"
#include "platform/shell/shell.h"
#include "tests/shell/icon_fixtures.h"

namespace {

// Measures icon extraction by writing a made-up file to disk, asking for its first icon over and
// over, then removing the file. The writer hands its path to the timing loop, which owns the
// removal, so a path serves one run only. The name lookup at the end touches none of these files.
std::string WriteFixture(const char* name, const fixtures::Bytes& bytes) {
  std::string path = std::string("/tmp/trelvio-bench-") + std::to_string(getpid()) + "-" + name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// A checkerboard of two opaque colours: (0, 0) has an even sum and gives 0xFF0000FF, (1, 0) an odd
// one and gives 0xFFFF0000.
uint32_t Pattern(int x, int y) { return 0xFF000000u | ((x + y) % 2 ? 0xFF0000u : 0x0000FFu); }

void Extract(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    win::HICON h = win::ExtractIcon(0, path.c_str(), 0);
    benchmark::DoNotOptimize(h);
    // ExtractIcon answers 0 or 1 when there is no icon to hand back, so only larger values are
    // handles to destroy. Destroying inside the loop keeps icons from piling up, and its cost is
    // part of the result.
    if (h > 1) win::DestroyIcon(h);
  }
  unlink(path.c_str());
}

void BM_ExtractIcon_Ico4Bit(benchmark::State& state) {
  Extract(state, WriteFixture("a.ico", fixtures::Ico({{32, 32, 4, fixtures::Dib(32, 32, 4, Pattern)}})));
}
void BM_ExtractIcon_Pe32BitOfThreeSizes(benchmark::State& state) {
  std::vector<fixtures::IconEntry> sizes = {{16, 16, 32, fixtures::Dib(16, 16, 32, Pattern)},
                                            {32, 32, 32, fixtures::Dib(32, 32, 32, Pattern)},
                                            {48, 48, 32, fixtures::Dib(48, 48, 32, Pattern)}};
  // The group's ids 1, 2 and 3 must match the second number of the three image entries, since that
  // is how a group refers to its images.
  Extract(state, WriteFixture("b.exe", fixtures::Pe({{3, 1, sizes[0].image},
                                                     {3, 2, sizes[1].image},
                                                     {3, 3, sizes[2].image},
                                                     {14, 1, fixtures::IconGroup(sizes, {1, 2, 3})}})));
}
void BM_ExtractIcon_Png256(benchmark::State& state) {
  // An icon directory keeps each side in one byte, so 256 is written as 0.
  Extract(state, WriteFixture("c.ico", fixtures::Ico({{0, 0, 32, fixtures::Png(256, 256, Pattern)}})));
}
void BM_ExtractIcon_Document(benchmark::State& state) {
  Extract(state, WriteFixture("d.txt", fixtures::Bytes{'h', 'i', '\n'}));
}
void BM_FindPicture(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(res::FindPicture(res::Kind::Bitmap, "meter"));
}

BENCHMARK(BM_ExtractIcon_Ico4Bit);
BENCHMARK(BM_ExtractIcon_Pe32BitOfThreeSizes);
BENCHMARK(BM_ExtractIcon_Png256);
BENCHMARK(BM_ExtractIcon_Document);
BENCHMARK(BM_FindPicture);

}  // namespace
