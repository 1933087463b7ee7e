// The dashboard's cost per second on the headless host: one timer tick through USER with
// its sample, the paints, and the upload's preparation as the X11 host does it (each painted
// rectangle compared with what the window shows and what differs copied into the shared
// picture). Each benchmark first runs a minute of ticks, then counts the heap allocations of
// the measured ones (allocs/tick; the steady tick makes none) and the pixels that would go
// up (px/tick).
// Instructions per tick: bench/idle_instructions.sh runs BM_TickLive under callgrind,
// counting only the ticks themselves (LiveTick, without the upload's preparation, which is
// the host's), and divides by their number.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "platform/host/x11/x11_upload.h"
#include "platform/user/user.h"

#include "app/trelvio_wnd.h"
#include "platform/bwcc/bwcc.h"
#include "tests/fixtures/test_desktop.h"
#include "platform/kernel/kernel.h"
#include "tests/fixtures/memory_settings_store.h"

namespace {

kernel::SystemSample g_sample{4'000'000'000ULL, 57};
kernel::SystemSample Sample() { return g_sample; }
// The time of day the clock reads: fixed, or moving on a second with each live tick.
int g_seconds = 13 * 3600 + 5 * 60 + 9;
win::TimeOfDay Time() {
  return {g_seconds / 3600 % 24, g_seconds / 60 % 60, g_seconds % 60, 2};
}

// A settings folder of its own, empty as a new user's is: win.ini is missing, and the
// clock looks for it through the profile cache every second.
struct SettingsFolder {
  SettingsFolder() {
    char name[] = "/tmp/trelvio-bench-XXXXXX";
    if (mkdtemp(name)) path = name;
    const char* was = std::getenv("XDG_CONFIG_HOME");
    if (was) saved = was;
    hadOne = was != nullptr;
    setenv("XDG_CONFIG_HOME", path.c_str(), 1);
  }
  ~SettingsFolder() {
    if (hadOne) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(path);
  }
  std::string path, saved;
  bool hadOne = false;
};

struct Dashboard {
  // onDisk: win.ini read through the profile functions, as the program does, instead of
  // from memory.
  explicit Dashboard(bool onDisk = false) {
    if (onDisk) {
      folder = std::make_unique<SettingsFolder>();
      diskWinIni = std::make_unique<ProfileSettingsStore>("win.ini");
    }
    bwcc::RegisterClasses();
    kernel::SetSampler(&Sample);
    kernel::SetTimeOfDaySource(&Time);
    SettingsStore& intl = diskWinIni ? static_cast<SettingsStore&>(*diskWinIni) : winIni;
    wnd = std::make_unique<TTrelvioWnd>(nullptr, "Trelvio 3.10", file, intl);
    wnd->Create();
    desk.PumpUntilIdle();
  }
  ~Dashboard() {
    wnd.reset();
    kernel::SetSampler(nullptr);
    kernel::SetTimeOfDaySource(nullptr);
  }
  std::unique_ptr<SettingsFolder> folder;
  test::TestDesktop desk{1024, 768};
  MemorySettingsStore file, winIni;
  std::unique_ptr<ProfileSettingsStore> diskWinIni;
  std::unique_ptr<TTrelvioWnd> wnd;
};

// What the X11 host does with a presented picture before it writes, through shared memory:
// each painted rectangle inside the window compared with what the window shows and the part
// that differs copied there, then the changed parts merged into the requests' boxes.
struct FakeUpload {
  long Run(const Dashboard& d) {
    const host::HeadlessHost::WindowState* w = d.desk.HostState(d.wnd->HWindow);
    // A tick that changed nothing on the screen presents nothing.
    if (!w || w->presents == presents) return 0;
    presents = w->presents;
    const int width = w->shown.width, height = w->shown.height;
    const bool fresh = mirror.size() != static_cast<size_t>(width) * height;
    if (fresh) mirror.assign(static_cast<size_t>(width) * height, 0);
    host::X11Upload::Gather(w->lastDirty, width, height, rects);
    if (fresh) rects.assign(1, host::PixelRect{0, 0, width, height});
    changed.clear();
    long pixels = 0;
    for (const host::PixelRect& whole : rects) {
      const host::PixelRect r =
          fresh ? whole : host::X11Upload::Changed(w->shown, whole, 1, mirror.data(), width);
      if (r.w <= 0 || r.h <= 0) continue;
      host::X11Upload::CopyInto(w->shown, r, 1, mirror.data(), width);
      changed.push_back(r);
      pixels += static_cast<long>(r.w) * r.h;
    }
    host::X11Upload::Merge(changed);
    return pixels;
  }
  std::vector<host::PixelRect> rects, changed;
  std::vector<uint32_t> mirror;
  long presents = 0;
};

// One second of the dashboard's life: the tick, its paints and the upload.
__attribute__((noinline)) long DashboardTick(Dashboard& d, FakeUpload& upload) {
  d.desk.Advance(1000);
  return upload.Run(d);
}

// The sample each tick sees: the same every time, or alternating between two.
void RunTicks(benchmark::State& state, bool figuresChange, bool winIniOnDisk = false) {
  Dashboard d(winIniOnDisk);
  FakeUpload upload;
  bool flip = false;
  auto tick = [&] {
    if (figuresChange) {
      flip = !flip;
      g_sample = {flip ? 4'000'000'000ULL : 4'000'004'096ULL, flip ? 57u : 58u};
    }
    return DashboardTick(d, upload);
  };
  for (int i = 0; i < 60; ++i) tick();  // the first minute
  const long before = bench::Allocations();
  long pixels = 0;
  bench::TraceAllocations(true);
  for (auto _ : state) pixels += tick();
  bench::TraceAllocations(false);
  const double ticks = static_cast<double>(state.iterations());
  state.counters["allocs/tick"] = static_cast<double>(bench::Allocations() - before) / ticks;
  state.counters["px/tick"] = static_cast<double>(pixels) / ticks;
  g_sample = {4'000'000'000ULL, 57};
}

// A second as an idle desktop gives it: the clock moves on a second, and the free memory
// by a few pages most seconds, so the memory figure's last digits change; the share stays.
__attribute__((noinline)) void LiveTick(Dashboard& d, int i) {
  ++g_seconds;
  g_sample.freeBytes = 4'000'000'000ULL + 4096ULL * static_cast<uint64_t>((i * 7) % 5);
  d.desk.Advance(1000);
}

void BM_TickLive(benchmark::State& state) {
  Dashboard d(true);
  FakeUpload upload;
  int i = 0;
  for (; i < 60; ++i) {  // the first minute
    LiveTick(d, i);
    upload.Run(d);
  }
  const long before = bench::Allocations();
  long pixels = 0;
  bench::TraceAllocations(true);
  for (auto _ : state) {
    LiveTick(d, i++);
    pixels += upload.Run(d);
  }
  bench::TraceAllocations(false);
  const double ticks = static_cast<double>(state.iterations());
  state.counters["allocs/tick"] = static_cast<double>(bench::Allocations() - before) / ticks;
  state.counters["px/tick"] = static_cast<double>(pixels) / ticks;
  g_sample = {4'000'000'000ULL, 57};
  g_seconds = 13 * 3600 + 5 * 60 + 9;
}
BENCHMARK(BM_TickLive);

void BM_TickUnchanged(benchmark::State& state) { RunTicks(state, false); }
BENCHMARK(BM_TickUnchanged);

void BM_TickFiguresChanged(benchmark::State& state) { RunTicks(state, true); }
BENCHMARK(BM_TickFiguresChanged);

// The clock's settings looked for in a real (missing) win.ini, as on a new user's desktop.
void BM_TickWinIniOnDisk(benchmark::State& state) { RunTicks(state, true, true); }
BENCHMARK(BM_TickWinIniOnDisk);

}  // namespace
