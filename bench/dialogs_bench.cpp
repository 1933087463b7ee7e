// What a popup menu, the About box and a message box cost to open, draw and close, and
// what a scroll-bar click costs, on the headless host.
#include <benchmark/benchmark.h>

#include "platform/bwcc/bwcc.h"
#include "platform/gdi/gdi.h"
#include "tests/fixtures/test_desktop.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"

namespace {

using namespace win;

// The desktop member comes first, so it exists before the constructor's body registers the class
// and makes the window.
struct Desk {
  test::TestDesktop desk{1024, 768};
  HWND owner = 0;
  explicit Desk(LONG style = 0) {
    bwcc::RegisterClasses();
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = kProgramInstance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "BenchOwner";
    RegisterClass(&wc);
    owner = CreateWindow("BenchOwner", "Owner", WS_POPUP | WS_VISIBLE | WS_BORDER | style, 100,
                         100, 322, 102, 0, 0, kProgramInstance, nullptr);
    desk.Focus(owner);
  }
  // Ends the next modal loop with Escape as soon as it waits.
  void EscapeWhenIdle() {
    // The hook stays set, so one call before the timed loop serves every iteration; without it the
    // menu or box would wait for input that never comes.
    desk.SetIdleHook([this] {
      desk.Host().InjectKey(host::EventType::KeyDown, VK_ESCAPE);
      desk.Host().InjectKey(host::EventType::KeyUp, VK_ESCAPE);
    });
  }
};

void BM_PopupMenuOpenDrawClose(benchmark::State& state) {
  Desk d;
  d.EscapeWhenIdle();
  for (auto _ : state) {
    HMENU m = CreatePopupMenu();
    const char* texts[] = {"Ma&ximize", "Mi&nimize", "&Add Application", "&Delete Application",
                           "&Launch Application", "&Close", "&About Trelvio"};
    for (int i = 0; i < 7; ++i) AppendMenu(m, MF_STRING, 121 + i, texts[i]);
    // Blocks until the hook's Escape closes the menu. The point is in screen coordinates, 4 right
    // of and 55 below the owner's corner at (100, 100).
    TrackPopupMenu(m, 0, 104, 155, 0, d.owner, nullptr);
    DestroyMenu(m);
    d.desk.PumpUntilIdle();
  }
}
BENCHMARK(BM_PopupMenuOpenDrawClose);

void BM_AboutBoxOpenDrawClose(benchmark::State& state) {
  Desk d;
  d.EscapeWhenIdle();
  for (auto _ : state) {
    // No dialog procedure is passed, so closing on Escape rests on the dialog's default handling.
    benchmark::DoNotOptimize(DialogBoxParam(kProgramInstance, "ABOUT", d.owner, nullptr, 0));
    d.desk.PumpUntilIdle();
  }
}
BENCHMARK(BM_AboutBoxOpenDrawClose);

void BM_MessageBoxOpenDrawClose(benchmark::State& state) {
  Desk d;
  d.EscapeWhenIdle();
  for (auto _ : state) {
    benchmark::DoNotOptimize(BWCCMessageBox(
        d.owner, "The Maximum number of\rfiles (8) has been reached.", "ZivuVidod Full", 0x30));
    d.desk.PumpUntilIdle();
  }
}
BENCHMARK(BM_MessageBoxOpenDrawClose);

void BM_ScrollBarArrowClick(benchmark::State& state) {
  Desk d(WS_VSCROLL);
  SetScrollRange(d.owner, SB_VERT, 0, 7, TRUE);
  RECT client;
  GetClientRect(d.owner, &client);
  // The bar lies outside the client area: 8 past the right edge is inside the bar, and 4 above the
  // bottom is on its lower arrow.
  POINT p = test::TestDesktop::ToScreen(d.owner, client.right + 8, client.bottom - 4);
  for (auto _ : state) {
    // The release is injected before pumping, so tracking begun by the press finds it waiting; no
    // idle hook is set here to end it.
    d.desk.Host().InjectMouse(host::EventType::MouseDown, p.x, p.y);
    d.desk.Host().InjectMouse(host::EventType::MouseUp, p.x, p.y);
    d.desk.PumpUntilIdle();
  }
}
BENCHMARK(BM_ScrollBarArrowClick);

}  // namespace
