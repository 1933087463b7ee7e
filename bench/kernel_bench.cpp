// Costs of the kernel services the dashboard calls every second: reads of a cached
// profile key (the clock reads five per paint) and one sample of free memory and free
// system resources.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kernel/ini_document.h"
#include "platform/kernel/kernel.h"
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
  for (auto _ : state) benchmark::DoNotOptimize(win::GetProfileInt("intl", "iTLZero", 0));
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
