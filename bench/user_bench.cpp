// What the window manager costs per message, per tick and per click, on the headless host.
#include <benchmark/benchmark.h>

#include "platform/gdi/gdi.h"
#include "tests/fixtures/test_desktop.h"
#include "platform/user/user.h"

namespace {

using namespace win;

LRESULT PaintingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER: {
      RECT clock{190, 70, 310, 90};  // 120 x 20, as the dashboard's clock box
      InvalidateRect(hwnd, &clock, TRUE);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      HBRUSH b = CreateSolidBrush(RGB(255, 255, 192));
      FillRect(hdc, &ps.rcPaint, b);
      DeleteObject(b);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_USER:
      return static_cast<LRESULT>(wParam) + 1;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

struct Dashboard {
  test::TestDesktop desk{1024, 768};
  HWND top = 0;
  Dashboard() {
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = PaintingProc;
    wc.hInstance = 1;
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "BenchDash";
    RegisterClass(&wc);
    top = CreateWindow("BenchDash", "Bench", WS_POPUP | WS_VISIBLE | WS_BORDER, 20, 20, 322, 102,
                       0, 0, 1, nullptr);
    // Three children, as the dashboard has.
    CreateWindow("BenchDash", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 120, 24, 190,
                 20, top, static_cast<HMENU>(1), 1, nullptr);
    CreateWindow("BenchDash", "", WS_CHILD | WS_VISIBLE, 10, 110, 140, 20, top,
                 static_cast<HMENU>(2), 1, nullptr);
    CreateWindow("BenchDash", "", WS_CHILD | WS_VISIBLE, 160, 110, 140, 20, top,
                 static_cast<HMENU>(3), 1, nullptr);
    desk.PumpUntilIdle();
  }
};

void BM_SendMessage(benchmark::State& state) {
  Dashboard d;
  WPARAM n = 0;
  for (auto _ : state) n = static_cast<WPARAM>(SendMessage(d.top, WM_USER, n, 0));
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_SendMessage);

void BM_PostAndDispatch(benchmark::State& state) {
  Dashboard d;
  for (auto _ : state) {
    PostMessage(d.top, WM_USER, 1, 0);
    user::PumpOne();
  }
}
BENCHMARK(BM_PostAndDispatch);

// One second of the dashboard: a timer tick, the 120 x 20 clock box erased and painted,
// then presented to the host.
void BM_TimerTickPaintPresent(benchmark::State& state) {
  Dashboard d;
  SetTimer(d.top, 1, 1000, nullptr);
  for (auto _ : state) d.desk.Advance(1000);
  state.SetLabel("per simulated second");
}
BENCHMARK(BM_TimerTickPaintPresent);

// A click: hit test, WM_SETCURSOR, press and release routed to a child.
void BM_ClickOnChild(benchmark::State& state) {
  Dashboard d;
  HWND kid = GetDlgItem(d.top, 1);
  for (auto _ : state) {
    d.desk.Click(kid, 10, 5);
    d.desk.Host().AdvanceClock(1000);  // no double clicks
  }
}
BENCHMARK(BM_ClickOnChild);

// Repainting the whole window with its three children, frames included.
void BM_FullRepaint(benchmark::State& state) {
  Dashboard d;
  for (auto _ : state) {
    InvalidateRect(0, nullptr, TRUE);
    d.desk.PumpUntilIdle();
  }
}
BENCHMARK(BM_FullRepaint);

}  // namespace
