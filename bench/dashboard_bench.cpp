// The dashboard's cost per second on the headless host: one timer tick with its sample,
// the clock box's paint and the upload of what changed. Instructions per tick: run it
// under valgrind --tool=callgrind --toggle-collect='*DashboardTick*' with
// --benchmark_filter=Unchanged --benchmark_min_time=0.05 and divide by the calls.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/trelvio_wnd.h"
#include "platform/bwcc/bwcc.h"
#include "platform/host/headless/test_desktop.h"
#include "platform/kernel/kernel.h"
#include "platform/settings_store.h"

namespace {

kernel::SystemSample g_sample{4'000'000'000ULL, 57};
kernel::SystemSample Sample() { return g_sample; }
win::TimeOfDay Time() { return {13, 5, 9}; }

struct Dashboard {
  Dashboard() {
    bwcc::RegisterClasses();
    kernel::SetSampler(&Sample);
    kernel::SetTimeOfDaySource(&Time);
    wnd = std::make_unique<TTrelvioWnd>(nullptr, "Trelvio 3.10", file, winIni);
    wnd->Create();
    desk.PumpUntilIdle();
  }
  ~Dashboard() {
    wnd.reset();
    kernel::SetSampler(nullptr);
    kernel::SetTimeOfDaySource(nullptr);
  }
  test::TestDesktop desk{1024, 768};
  MemorySettingsStore file, winIni;
  std::unique_ptr<TTrelvioWnd> wnd;
};

// One second of the dashboard's life: the tick, its paints and the upload.
__attribute__((noinline)) void DashboardTick(Dashboard& d) { d.desk.Advance(1000); }

void BM_TickUnchanged(benchmark::State& state) {
  Dashboard d;
  for (auto _ : state) DashboardTick(d);
}
BENCHMARK(BM_TickUnchanged);

void BM_TickFiguresChanged(benchmark::State& state) {
  Dashboard d;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    g_sample = {flip ? 4'000'000'000ULL : 4'000'004'096ULL, flip ? 57u : 58u};
    DashboardTick(d);
  }
}
BENCHMARK(BM_TickFiguresChanged);

}  // namespace
