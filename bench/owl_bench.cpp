// What the framework adds to a message: the window procedure's binding lookup and the
// response-table walk, against a plain window procedure on the headless host.
#include <benchmark/benchmark.h>

#include "tests/fixtures/test_desktop.h"
#include "platform/owl/owl.h"

namespace {

using namespace win;

// Shaped like the dashboard: its own table of thirteen entries above a frame's table of
// seven, above the framework's own.
class TMiddle : public TFrameWindow {
 public:
  TMiddle() : TFrameWindow(nullptr, "bench") {
    Attr.Style = WS_POPUP | WS_VISIBLE | WS_BORDER;
    Attr.X = 10;
    Attr.Y = 10;
    Attr.W = 322;
    Attr.H = 102;
  }
  void SetupWindow() override {}
  void Notify(UINT) {}
  void Mouse(UINT, const TPoint&) {}
  void EvActivate(UINT, bool, HWND) {}
  DECLARE_RESPONSE_TABLE(TMiddle);
};
DEFINE_RESPONSE_TABLE(TMiddle, TFrameWindow,
                      ev::ChildNotifyAllCodes(951, &TMiddle::Notify),
                      ev::ChildNotifyAllCodes(952, &TMiddle::Notify),
                      ev::ChildNotifyAllCodes(953, &TMiddle::Notify),
                      ev::Activate(&TMiddle::EvActivate),
                      ev::LButtonDown(&TMiddle::Mouse),
                      ev::LButtonUp(&TMiddle::Mouse),
                      ev::LButtonDblClk(&TMiddle::Mouse));

class TTop : public TMiddle {
 public:
  void EvTimer(UINT id) { Ticks += id; }
  void Cm() {}
  void Mouse2(UINT, const TPoint&) {}
  LRESULT EvUser(WPARAM w, LPARAM) { return w + 1; }
  long Ticks = 0;
  DECLARE_RESPONSE_TABLE(TTop);
};
DEFINE_RESPONSE_TABLE(TTop, TMiddle,
                      ev::Message(WM_USER, &TTop::EvUser),
                      ev::RButtonDown(&TTop::Mouse2),
                      ev::RButtonUp(&TTop::Mouse2),
                      ev::Command(121, &TTop::Cm),
                      ev::Command(122, &TTop::Cm),
                      ev::Command(123, &TTop::Cm),
                      ev::Command(124, &TTop::Cm),
                      ev::Command(125, &TTop::Cm),
                      ev::Command(138, &TTop::Cm),
                      ev::Command(139, &TTop::Cm),
                      ev::ChildNotifyAllCodes(201, &TTop::Notify),
                      ev::ChildNotifyAllCodes(202, &TTop::Notify),
                      ev::Timer(&TTop::EvTimer));

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_USER) return w + 1;
  return DefWindowProc(hwnd, msg, w, l);
}

struct Desk {
  test::TestDesktop desk{1024, 768};
  TTop window;
  Desk() { window.Create(); }
};

// The first entry of the most derived table.
void BM_FrameworkFirstEntry(benchmark::State& state) {
  Desk d;
  WPARAM i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(d.window.HWindow, WM_USER, ++i, 0));
}
BENCHMARK(BM_FrameworkFirstEntry);

// The last entry of the most derived table, as the dashboard's timer.
void BM_FrameworkTimerEntry(benchmark::State& state) {
  Desk d;
  for (auto _ : state) SendMessage(d.window.HWindow, WM_TIMER, 1, 0);
  benchmark::DoNotOptimize(d.window.Ticks);
}
BENCHMARK(BM_FrameworkTimerEntry);

// A child notification found in the middle table after missing in the top one.
void BM_FrameworkBaseNotification(benchmark::State& state) {
  Desk d;
  for (auto _ : state) SendMessage(d.window.HWindow, WM_COMMAND, 953, MAKELPARAM(77, 0));
}
BENCHMARK(BM_FrameworkBaseNotification);

// A message in no table: every table walked, then DefWindowProc.
void BM_FrameworkUnhandled(benchmark::State& state) {
  Desk d;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(d.window.HWindow, WM_NULL, 0, 0));
}
BENCHMARK(BM_FrameworkUnhandled);

// The same SendMessage to a plain window procedure, for comparison.
void BM_PlainWindowProc(benchmark::State& state) {
  test::TestDesktop desk{1024, 768};
  WNDCLASS wc;
  wc.lpfnWndProc = &PlainProc;
  wc.hInstance = kProgramInstance;
  wc.lpszClassName = "PlainBench";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("PlainBench", "plain", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0,
                           kProgramInstance, nullptr);
  WPARAM i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessage(hwnd, WM_USER, ++i, 0));
}
BENCHMARK(BM_PlainWindowProc);

}  // namespace
