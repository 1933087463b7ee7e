// Ten minutes of the dashboard's life on the headless host, with everything a person
// could see change: the clock through noon and the hour's width, the memory figure by
// pages, by less than a kilobyte and across a digit more, the share of resources to 0,
// 1 and 100, the time format edited, exposes of parts of the window between ticks, the
// launcher dropped down over the clock and folded up, the tall window and back, a
// minimise and a restore. After every tick and every event the window's shown pixels are
// written to FILE, one raw 32-bit frame after another, for bench/compare_captures.sh to
// lay the frames of two builds side by side.
//   usage: tick_frames FILE
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/trelvio_wnd.h"
#include "platform/bwcc/bwcc.h"
#include "tests/fixtures/test_desktop.h"
#include "platform/host/host.h"
#include "platform/kernel/kernel.h"
#include "tests/fixtures/memory_settings_store.h"

namespace {

kernel::SystemSample g_sample{8'123'456'789ULL, 57};
kernel::SystemSample Sample() { return g_sample; }

// The wall clock: 11:59:30 when the dashboard is made, on at a second a second. Its
// seconds turn as the dashboard's ticks come (it is made as a second turns), so both
// builds tick at the same moments and read the same times.
uint32_t g_madeAt = 0;
win::TimeOfDay Time() {
  const uint32_t s = (11 * 3600 + 59 * 60 + 30) + (host::Current().NowMs() - g_madeAt) / 1000;
  return win::TimeOfDay{static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60),
                        static_cast<int>(s % 60)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tick_frames FILE\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  test::TestDesktop desk{1024, 768};
  bwcc::RegisterClasses();
  kernel::SetSampler(&Sample);
  kernel::SetTimeOfDaySource(&Time);
  MemorySettingsStore file, winIni;
  g_madeAt = desk.Host().NowMs();
  auto wnd = std::make_unique<TTrelvioWnd>(nullptr, "Trelvio 3.10", file, winIni);
  wnd->Create();
  desk.PumpUntilIdle();
  const win::HWND h = wnd->HWindow;

  long frames = 0;
  auto frame = [&] {
    const gdi::Surface s = desk.Snapshot(h);
    const uint32_t size[2] = {static_cast<uint32_t>(s.width), static_cast<uint32_t>(s.height)};
    std::fwrite(size, sizeof size, 1, out);
    std::fwrite(s.pixels.data(), sizeof(uint32_t), s.pixels.size(), out);
    ++frames;
  };
  frame();
  uint64_t lcg = 12345;
  for (int tick = 1; tick <= 600; ++tick) {
    lcg = lcg * 6364136223846793005ULL + 1442695040888963407ULL;
    const int r = static_cast<int>((lcg >> 33) % 100);
    // Most seconds the free memory moves by a few pages, some not at all, some by less
    // than a kilobyte; now and then it jumps across a digit more or less.
    if (r < 60) g_sample.freeBytes += 4096ULL * static_cast<uint64_t>(r % 7) - 8192;
    else if (r < 70) g_sample.freeBytes += 500;
    if (tick == 150) g_sample.freeBytes = 9'999'990'000ULL;
    if (tick == 152) g_sample.freeBytes = 10'000'010'000ULL;
    if (tick == 160) g_sample.freeBytes = 999'000ULL;
    if (tick == 170) g_sample.freeBytes = 8'123'456'789ULL;
    if (tick % 37 == 0) g_sample.freeResourcesPercent = (g_sample.freeResourcesPercent + 13) % 101;
    if (tick == 240) g_sample.freeResourcesPercent = 0;
    if (tick == 241) g_sample.freeResourcesPercent = 1;
    if (tick == 242) g_sample.freeResourcesPercent = 100;
    if (tick == 260) winIni.Set("intl", "iTime", "1");
    if (tick == 275) winIni.Set("intl", "s2359", "WWWW");
    if (tick == 290) {
      winIni.Set("intl", "iTime", "0");
      winIni.Set("intl", "iTLZero", "1");
    }
    desk.Advance(1000);
    frame();
    switch (tick) {
      case 30: {  // a part of the clock box and of the gauge exposed between ticks
        desk.Advance(500);
        const win::RECT part{100, 30, 200, 60};
        win::InvalidateRect(h, &part, win::TRUE);
        desk.PumpUntilIdle();
        frame();
        desk.Advance(499);
        break;
      }
      case 100:
        wnd->Launcher->ToggleList(0);
        desk.PumpUntilIdle();
        frame();
        break;
      case 110:
        wnd->Launcher->ToggleList(wnd->Launcher->Selected);
        desk.PumpUntilIdle();
        frame();
        break;
      case 200:
      case 210:
        wnd->CaptionMaximize(0);
        desk.PumpUntilIdle();
        frame();
        break;
      case 300:
        win::ShowWindow(h, win::SW_MINIMIZE);
        desk.PumpUntilIdle();
        break;
      case 305:
        win::ShowWindow(h, win::SW_RESTORE);
        desk.PumpUntilIdle();
        frame();
        break;
      case 400: {  // the whole window exposed
        win::InvalidateRect(h, nullptr, win::TRUE);
        desk.PumpUntilIdle();
        frame();
        break;
      }
      default:
        break;
    }
  }
  wnd.reset();
  kernel::SetSampler(nullptr);
  kernel::SetTimeOfDaySource(nullptr);
  std::fclose(out);
  std::printf("%ld frames\n", frames);
  return 0;
}
