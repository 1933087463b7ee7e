// What one dashboard tick costs the monitor: formatting the figures and the time, and
// painting the gauge and the clock box into the client area. The clock reads its five
// settings from a real win.ini through the profile cache, as the program does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "monitor/clock.h"
#include "monitor/gauge.h"
#include "platform/gdi/gdi_services.h"
#include "platform/kernel/settings_store.h"

namespace {

// A private configuration folder with a win.ini that sets every "intl" key.
class IntlFolder {
 public:
  IntlFolder() {
    dir_ = std::filesystem::temp_directory_path() / "trelvio-monitor-bench";
    std::filesystem::create_directories(dir_ / "trelvio");
    std::ofstream(dir_ / "trelvio" / "win.ini")
        << "[intl]\ns1159=AM\ns2359=PM\nsTime=:\niTime=0\niTLZero=1\n";
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  ~IntlFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::filesystem::path dir_;
};

struct ClientArea {
  gdi::Surface surface{320, 100, 0xFFFFFF};
  win::HDC dc = gdi::CreateSurfaceDC(&surface, win::POINT{0, 0},
                                     gdi::Region(win::RECT{0, 0, 320, 100}));
  win::HFONT font = win::CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  ~ClientArea() {
    win::DeleteObject(font);
    gdi::DestroySurfaceDC(dc);
  }
};

void BM_NeedlePoint(benchmark::State& state) {
  int16_t p = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NeedlePoint(p));
    p = static_cast<int16_t>((p + 1) % 101);
  }
}
BENCHMARK(BM_NeedlePoint);

void BM_MinimizedTitle(benchmark::State& state) {
  int64_t bytes = 12345678901LL;
  for (auto _ : state) benchmark::DoNotOptimize(MinimizedTitle(bytes++, 57));
}
BENCHMARK(BM_MinimizedTitle);

void BM_FormatTimeFromWinIni(benchmark::State& state) {
  IntlFolder folder;
  ProfileSettingsStore intl("win.ini");
  for (auto _ : state) benchmark::DoNotOptimize(FormatTime(13, 5, 9, false, intl));
}
BENCHMARK(BM_FormatTimeFromWinIni);

// What a paint pays for the settings while win.ini stays as it is: one look at the file.
void BM_ClockSettingsUnchanged(benchmark::State& state) {
  IntlFolder folder;
  ProfileSettingsStore intl("win.ini");
  ClockSettings settings;
  for (auto _ : state) benchmark::DoNotOptimize(FormatTime(13, 5, 9, false, settings.From(intl)));
}
BENCHMARK(BM_ClockSettingsUnchanged);

void BM_PaintGauge(benchmark::State& state) {
  ClientArea area;
  int32_t percent = 0;
  for (auto _ : state) {
    PaintGauge(area.dc, area.font, 8123456789LL, percent);
    percent = (percent + 7) % 101;
  }
}
BENCHMARK(BM_PaintGauge);

void BM_PaintClockFromWinIni(benchmark::State& state) {
  IntlFolder folder;
  ProfileSettingsStore intl("win.ini");
  ClientArea area;
  ClockSettings settings;
  for (auto _ : state)
    PaintClock(area.dc, area.font, win::RECT{120, 50, 240, 70}, settings.From(intl));
}
BENCHMARK(BM_PaintClockFromWinIni);

}  // namespace
