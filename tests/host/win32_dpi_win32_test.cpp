// Per-monitor DPI on the Windows host: the process says it is aware of each monitor's DPI,
// a window that goes onto a monitor of another DPI is shown at that monitor's whole-pixel
// scale in the rectangle Windows suggests, and places are counted in the program's pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/win32/win32_dpi.h"
#include "platform/host/win32/win32_host.h"
#include "platform/kernel/win32_api.h"

namespace {

using host::Event;
using host::EventType;

TEST(DpiWin32, WholePixelScales) {
  const struct {
    int dpi, scale;
  } cases[] = {{72, 1}, {96, 1}, {120, 1}, {143, 1}, {144, 2}, {168, 2},
               {192, 2}, {239, 2}, {240, 3}, {288, 3}, {2000, host::kMaxScale}};
  for (const auto& c : cases) EXPECT_EQ(host::ScaleForDpi(c.dpi), c.scale) << c.dpi;
}

class DpiHostWin32 : public testing::Test {
 protected:
  void Open(int scale) {
    std::string error;
    host_ = host::Win32Host::Open(scale, &error);
    ASSERT_TRUE(host_) << error;
  }
  host::WindowId Make(int x, int y, host::WindowId owner = 0) {
    host::WindowParams p;
    p.x = x;
    p.y = y;
    p.width = 322;
    p.height = 102;
    p.title = owner ? "owned" : "Trelvio 3.10";
    p.owner = owner;
    // Not shown: the system's rectangles and messages are the same, without a map to wait
    // for.
    return host_->CreateWindow(p);
  }
  HWND Hwnd(host::WindowId id) const { return static_cast<HWND>(host_->SystemWindow(id)); }
  RECT Rect(host::WindowId id) const {
    RECT r{};
    GetWindowRect(Hwnd(id), &r);
    return r;
  }
  // The events the host has queued, without waiting.
  std::vector<Event> Events() {
    std::vector<Event> out;
    Event e;
    while (host_->PollEvent(&e)) out.push_back(e);
    return out;
  }
  static const Event* FindEvent(const std::vector<Event>& events, EventType type,
                                host::WindowId window = 0) {
    for (const Event& e : events)
      if (e.type == type && (window == 0 || e.window == window)) return &e;
    return nullptr;
  }
  // Windows says the window went onto a monitor of that DPI, its new place there.
  void DpiChanged(host::WindowId id, int dpi, RECT suggested) {
    SendMessageA(Hwnd(id), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  }

  std::unique_ptr<host::Win32Host> host_;
};

TEST_F(DpiHostWin32, TheProcessIsAwareOfEachMonitorsDpi) {
  Open(0);
  using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
  using AwarenessOf = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
  HMODULE user = GetModuleHandleA("user32.dll");
  auto get = reinterpret_cast<GetContext>(
      reinterpret_cast<void (*)()>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
  auto awareness = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void (*)()>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  if (!get || !awareness) GTEST_SKIP() << "this system predates DPI awareness contexts";
  EXPECT_EQ(awareness(get()), DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST_F(DpiHostWin32, TheSizeAskedForAnotherDpiIsOursAtItsWholePixelScale) {
  Open(0);
  const host::WindowId id = Make(100, 50);
  const struct {
    int dpi, width, height;
  } cases[] = {{96, 322, 102}, {120, 322, 102}, {144, 644, 204}, {192, 644, 204}, {288, 966, 306}};
  for (const auto& c : cases) {
    SIZE size{0, 0};
    EXPECT_EQ(SendMessageA(Hwnd(id), WM_GETDPISCALEDSIZE, c.dpi, reinterpret_cast<LPARAM>(&size)),
              TRUE);
    EXPECT_EQ(size.cx, c.width) << c.dpi;
    EXPECT_EQ(size.cy, c.height) << c.dpi;
  }
}

TEST_F(DpiHostWin32, AMoveOntoADenserMonitorDoublesEveryWindowAndCountsPlacesAnew) {
  Open(0);
  ASSERT_EQ(host::ScaleForDpi(host::DpiOfMonitor(MonitorFromWindow(GetDesktopWindow(), 0))), 1)
      << "the suite's display is at 96 dpi";
  const host::WindowId dash = Make(100, 50);
  const host::WindowId menu = Make(104, 66, dash);
  Events();

  DpiChanged(dash, 192, RECT{300, 200, 944, 404});
  EXPECT_EQ(Rect(dash).left, 300);
  EXPECT_EQ(Rect(dash).top, 200);
  EXPECT_EQ(Rect(dash).right - Rect(dash).left, 644);
  EXPECT_EQ(Rect(dash).bottom - Rect(dash).top, 204);
  // The owned window stays where it is on the display, at the new scale too.
  EXPECT_EQ(Rect(menu).left, 104);
  EXPECT_EQ(Rect(menu).right - Rect(menu).left, 644);
  std::vector<Event> events = Events();
  const Event* moved = FindEvent(events, EventType::Moved, dash);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->screenX, 150);  // in our pixels, each two of the display's
  EXPECT_EQ(moved->screenY, 100);
  const Event* menuMoved = FindEvent(events, EventType::Moved, menu);
  ASSERT_NE(menuMoved, nullptr);
  EXPECT_EQ(menuMoved->screenX, 52);
  EXPECT_EQ(menuMoved->screenY, 33);
  ASSERT_NE(FindEvent(events, EventType::MonitorsChanged), nullptr);
  // The places come before the monitors counted anew.
  EXPECT_LT(moved, FindEvent(events, EventType::MonitorsChanged));
  EXPECT_EQ(host_->ScreenWidth(), GetSystemMetrics(SM_CXSCREEN) / 2);

  // A click lands in our pixels.
  SendMessageA(Hwnd(dash), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(21, 11));
  events = Events();
  const Event* press = FindEvent(events, EventType::MouseDown, dash);
  ASSERT_NE(press, nullptr);
  EXPECT_EQ(press->x, 10);
  EXPECT_EQ(press->y, 5);
  EXPECT_EQ(press->screenX, 160);

  // Back onto a monitor at 96 dpi: each pixel one of the display's again.
  DpiChanged(dash, 96, RECT{40, 30, 362, 132});
  EXPECT_EQ(Rect(dash).right - Rect(dash).left, 322);
  events = Events();
  moved = FindEvent(events, EventType::Moved, dash);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->screenX, 40);
  EXPECT_EQ(moved->screenY, 30);
}

TEST_F(DpiHostWin32, AScaleGivenOnTheCommandLineHoldsOnEveryMonitor) {
  Open(2);
  const host::WindowId dash = Make(100, 50);
  Events();
  DpiChanged(dash, 96, RECT{300, 200, 622, 302});
  EXPECT_EQ(Rect(dash).left, 300);
  EXPECT_EQ(Rect(dash).right - Rect(dash).left, 644);
  const std::vector<Event> events = Events();
  EXPECT_EQ(FindEvent(events, EventType::MonitorsChanged), nullptr);
  const Event* moved = FindEvent(events, EventType::Moved, dash);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->screenX, 150);
}

TEST_F(DpiHostWin32, AnOwnedWindowMovedOntoAnotherMonitorKeepsItsOwnersScale) {
  Open(0);
  const host::WindowId dash = Make(100, 50);
  const host::WindowId dialog = Make(120, 70, dash);
  Events();
  DpiChanged(dialog, 192, RECT{500, 300, 822, 402});
  EXPECT_EQ(Rect(dialog).left, 500);
  EXPECT_EQ(Rect(dialog).right - Rect(dialog).left, 322);
  EXPECT_EQ(Rect(dash).right - Rect(dash).left, 322);
  EXPECT_EQ(FindEvent(Events(), EventType::MonitorsChanged), nullptr);
}

}  // namespace
