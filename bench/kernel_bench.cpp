// Costs of the kernel services the dashboard calls every second: reads of a cached
// profile key (the clock reads five per paint) and one sample of free memory and free
// system resources.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/allocation_count.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_cache.h"
#include "platform/kernel/system_sample.h"

namespace {

// A WIN.INI-like file in a scratch Windows directory, removed at exit.
struct ScratchProfile {
  std::string folder;
  ScratchProfile() {
    char pattern[] = "/tmp/trelvio-bench-XXXXXX";
    folder = ::mkdtemp(pattern);
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    std::filesystem::create_directories(folder + "/trelvio");
    std::ofstream(folder + "/trelvio/win.ini")
        << "[windows]\nrun=\nload=\n\n[Desktop]\nWallpaper=(None)\nTileWallpaper=0\n\n"
           "[intl]\nsLanguage=enu\nsCountry=United States\niCountry=1\niDate=0\n"
           "sList=,\ns1159=AM\ns2359=PM\nsTime=:\niTime=0\niTLZero=0\n";
  }
  ~ScratchProfile() { std::filesystem::remove_all(folder); }
};

ScratchProfile& Profile() {
  static ScratchProfile profile;
  return profile;
}

// One read as the clock does it: validation of the cached file included.
void BM_ProfileStringCachedKey(benchmark::State& state) {
  Profile();
  char buffer[16];
  for (auto _ : state) {
    benchmark::DoNotOptimize(win::GetProfileString("intl", "s2359", "PM", buffer, 5));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProfileStringCachedKey);

void BM_ProfileIntCachedKey(benchmark::State& state) {
  Profile();
  for (auto _ : state) benchmark::DoNotOptimize(win::GetPrivateProfileInt("intl", "iTLZero", 0, "win.ini"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProfileIntCachedKey);

// The lookup alone, without the check that the file is unchanged.
void BM_ParsedDocumentLookup(benchmark::State& state) {
  std::ifstream in(Profile().folder + "/trelvio/win.ini");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const kernel::IniDocument document(text);
  for (auto _ : state) benchmark::DoNotOptimize(document.Find("INTL", "iTLZero"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParsedDocumentLookup);

// A new user's desktop: no win.ini, and another program saving its settings beside where
// it would be (in the nearest folder that exists, ~/.config, which is watched). Each
// change there sends the clock's next read to the disk to look for the file again, as
// the ten-second check does in any case; the folder itself is unchanged, so its earlier
// search still holds. Counts the allocations of those looks (allocs/read; none).
void BM_MissingWinIniLookedForAgain(benchmark::State& state) {
  char pattern[] = "/tmp/trelvio-bench-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  const char* was = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = was ? was : "";
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  const std::string beside = folder + "/other-program.conf";
  std::ofstream(beside) << "x";
  kernel::ProfileCache& cache = kernel::ProfileCache::Instance();
  cache.SetRecheckInterval(1);
  benchmark::DoNotOptimize(cache.Read("win.ini"));
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int fd = ::open(beside.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd >= 0) {
      (void)!::write(fd, "y", 1);
      ::close(fd);
    }
    ::usleep(5000);  // past a step of the coarse clock, so the read looks again
    state.ResumeTiming();
    const long before = bench::Allocations();
    bench::TraceAllocations(true);
    benchmark::DoNotOptimize(cache.Read("win.ini"));
    bench::TraceAllocations(false);
    allocations += bench::Allocations() - before;
  }
  state.counters["allocs/read"] = static_cast<double>(allocations) / state.iterations();
  state.counters["disk looks"] = static_cast<double>(cache.DiskCheckCount());
  cache.SetRecheckInterval(kernel::ProfileCache::kDefaultRecheckNs);
  if (was) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MissingWinIniLookedForAgain)->Iterations(100);

// One sample of the kernel's part of both dashboard figures.
void BM_SampleFreeSpaceAndResources(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(win::GetFreeSpace(0));
    benchmark::DoNotOptimize(kernel::SampleFreeResources());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SampleFreeSpaceAndResources);

}  // namespace
