// The dashboard on a desktop of several monitors: its first place is on the primary one, a
// saved place off the monitors comes back onto the nearest, where the next save finds it;
// its menu and boxes open on its own monitor; monitors added, removed or made primary
// while it runs leave it where it is and its saved place right.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dashboard_fixture.h"

namespace dash {
namespace {

constexpr win::COLORREF kNavy = win::RGB(0, 0, 128);

class DashboardMonitors : public DashboardTest {
 protected:
  void SetUp() override {
    DashboardTest::SetUp();
    desk.SetMonitors({{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}});
  }
};

TEST_F(DashboardMonitors, FirstStartIsOnThePrimaryMonitorNotAcrossTheSeam) {
  Open();
  // 1920 / 2 - 61: the whole desktop's 3840 would give 1859, across the seam.
  EXPECT_EQ(wnd->GetWindowRect(), (win::RECT{899, 40, 1221, 142}));
}

TEST_F(DashboardMonitors, ALostPlaceComesOntoTheNearestMonitorAndIsSavedThere) {
  struct Case {
    const char* x;
    const char* y;
    win::RECT expected;
  } cases[] = {
      {"5000", "3000", {3518, 978, 3840, 1080}},  // beyond the second monitor's corner
      {"-900", "300", {0, 300, 322, 402}},        // left of the primary
      {"2000", "-400", {2000, 0, 2322, 102}},     // above the second
      {"3700", "500", {3518, 500, 3840, 602}},    // partly on the second: whole onto it
      {"3518", "500", {3518, 500, 3840, 602}},    // whole on the second: stays
  };
  for (const Case& c : cases) {
    file.Set("Coordinates", "X", c.x);
    file.Set("Coordinates", "Y", c.y);
    Open();
    EXPECT_EQ(wnd->GetWindowRect(), c.expected) << c.x << "," << c.y;
    Close();
    EXPECT_EQ(file.Value("Coordinates", "X"), std::to_string(c.expected.left));
    EXPECT_EQ(file.Value("Coordinates", "Y"), std::to_string(c.expected.top));
  }
}

// A primary of 1280 x 1024 between a larger monitor on its left and one on its right.
const std::vector<host::Monitor> kThree = {
    {0, 0, 1280, 1024}, {-1920, 0, 1920, 1080}, {1280, 0, 1920, 1080}};

// The open popup menu's window, as the host shows it.
const host::HeadlessHost::WindowState* OpenMenu(test::TestDesktop& desk) {
  for (host::WindowId id : desk.Host().Windows()) {
    const auto* w = desk.Host().Window(id);
    if (w && w->params.popupMenu && w->state != host::ShowState::Hidden) return w;
  }
  return nullptr;
}

win::RECT RectOf(const host::WindowParams& p) {
  return win::RECT{static_cast<int16_t>(p.x), static_cast<int16_t>(p.y),
                   static_cast<int16_t>(p.x + p.width), static_cast<int16_t>(p.y + p.height)};
}

bool Inside(const win::RECT& r, const host::Monitor& m) {
  return r.left >= m.x && r.top >= m.y && r.right <= m.x + m.width && r.bottom <= m.y + m.height;
}

class DashboardOnThreeMonitors : public DashboardTest {
 protected:
  void SetUp() override {
    DashboardTest::SetUp();
    desk.SetMonitors(kThree);
  }
  void OpenAt(int x, int y) {
    file.Set("Coordinates", "X", std::to_string(x).c_str());
    file.Set("Coordinates", "Y", std::to_string(y).c_str());
    file.Set("Applications", "Count", "0");
    Open();
  }
  // The rectangle of the menu the system box opens, closed again with Escape.
  win::RECT MenuRect() {
    win::RECT r{};
    desk.Host().AdvanceClock(1000);
    desk.WithModal(
        [&] {
          if (const auto* m = OpenMenu(desk)) r = RectOf(m->params);
          desk.QueueKey(win::VK_ESCAPE);
        },
        [&] { desk.Click(wnd->SysButton->HWindow, 5, 5); });
    return r;
  }
  // The rectangle of the modal box the action opens (ended with Return), as the host shows it.
  win::RECT BoxRect(const char* title, const std::function<void()>& action) {
    win::RECT r{};
    desk.WithModal(
        [&] {
          if (win::HWND box = win::FindWindow(nullptr, title))
            r = RectOf(desk.HostState(box)->params);
          desk.QueueKey(win::VK_RETURN);
        },
        action);
    return r;
  }
};

// Each case: where the dashboard is, and the monitor of kThree it is on.
struct OnMonitor {
  const char* what;
  int x, y;
  size_t monitor;
};
const OnMonitor kPlaces[] = {
    {"left of the primary", -1000, 300, 1},
    {"at the left monitor's right edge", -322, 300, 1},
    {"at the bottom of the left monitor, below the primary's height", -1000, 978, 1},
    {"its system box's corner on the primary's left edge", -5, 300, 0},
    {"at the primary's left edge", 0, 300, 0},
    {"at the primary's bottom", 500, 922, 0},
    {"at the primary's right edge", 958, 300, 0},
    {"its system box's corner on the right monitor's left edge", 1275, 300, 2},
    {"at the right monitor's left edge", 1280, 300, 2},
    {"right of the primary", 2000, 300, 2},
    {"at the right monitor's far corner", 2878, 978, 2},
};

TEST_F(DashboardOnThreeMonitors, TheMenuOpensOnTheDashboardsMonitor) {
  for (const OnMonitor& c : kPlaces) {
    OpenAt(c.x, c.y);
    ASSERT_EQ(wnd->GetWindowRect().left, c.x) << c.what;
    const host::Monitor& m = kThree[c.monitor];
    const win::RECT menu = MenuRect();
    ASSERT_LT(menu.left, menu.right) << c.what << ": no menu";
    EXPECT_TRUE(Inside(menu, m)) << c.what << ": menu at " << menu.left << "," << menu.top;
    // At the system box's lower-left corner (client 4, 15), as far as the monitor allows.
    const int width = menu.right - menu.left, height = menu.bottom - menu.top;
    EXPECT_EQ(menu.left, std::min(c.x + 1 + 4, m.x + m.width - width)) << c.what;
    EXPECT_EQ(menu.top, std::min(c.y + 1 + 15, m.y + m.height - height)) << c.what;
    Close();
  }
}

TEST_F(DashboardOnThreeMonitors, TheAboutBoxAndTheFullListsBoxOpenOnTheDashboardsMonitor) {
  for (const OnMonitor& c : kPlaces) {
    OpenAt(c.x, c.y);
    const host::Monitor& m = kThree[c.monitor];
    const win::RECT about =
        BoxRect("About Windows Trelvio",
                [&] { win::SendMessage(H(), win::WM_COMMAND, CM_ABOUT, 0); });
    ASSERT_LT(about.left, about.right) << c.what << ": no About box";
    EXPECT_TRUE(Inside(about, m)) << c.what << ": About at " << about.left << "," << about.top;
    char path[] = "/usr/bin/true";
    for (int i = 0; i < MAX_APPS; ++i) wnd->Launcher->AddApp(path);
    const win::RECT full = BoxRect("ZivuVidod Full", [&] { wnd->Launcher->CheckFull(); });
    ASSERT_LT(full.left, full.right) << c.what << ": no box";
    EXPECT_TRUE(Inside(full, m)) << c.what << ": box at " << full.left << "," << full.top;
    // Centred over the dashboard where the monitor leaves room.
    const win::RECT d = wnd->GetWindowRect();
    const int centre = (d.left + d.right) / 2;
    const int half = (full.right - full.left) / 2;
    if (centre - half >= m.x && centre + half <= m.x + m.width) {
      EXPECT_LE(std::abs((full.left + full.right) / 2 - centre), 1) << c.what;
    }
    Close();
  }
}

// A box without an owner (the second copy's note) opens on the primary monitor.
TEST_F(DashboardOnThreeMonitors, ABoxWithoutAnOwnerOpensOnThePrimary) {
  const win::RECT note = BoxRect("Trelvio", [] {
    win::BWCCMessageBox(0, "Trelvio is already running", "Trelvio", win::MB_OK | win::MB_ICONSTOP);
  });
  ASSERT_LT(note.left, note.right);
  EXPECT_TRUE(Inside(note, kThree[0]));
}

// Monitors changing while the dashboard runs: it stays where it is on the display, its
// coordinates follow the primary monitor's corner, and the save writes where it is.
class DashboardMonitorChanges : public DashboardTest {
 protected:
  void OpenOn(const std::vector<host::Monitor>& monitors, int x, int y) {
    desk.SetMonitors(monitors);
    file.Set("Coordinates", "X", std::to_string(x).c_str());
    file.Set("Coordinates", "Y", std::to_string(y).c_str());
    Open();
  }
  void Change(const std::vector<host::Monitor>& display) {
    desk.Host().ChangeMonitors(display);
    desk.PumpUntilIdle();
  }
};

TEST_F(DashboardMonitorChanges, TheSaveWritesWhereTheDashboardIsAfterAChange) {
  const host::Monitor primary{0, 0, 1920, 1080};
  const struct {
    const char* what;
    std::vector<host::Monitor> before;
    int x;
    std::vector<host::Monitor> display;  // the new layout, on the frame windows keep
    int screenWidth;                     // HORZRES afterwards
    int expectedX;
  } cases[] = {
      {"a monitor added left of the primary", {primary}, 0,
       {{1280, 0, 1920, 1080}, {0, 0, 1280, 1024}}, 1920, -1280},
      {"the same, further right", {primary}, 100,
       {{1280, 0, 1920, 1080}, {0, 0, 1280, 1024}}, 1920, -1180},
      {"a monitor added right of the primary", {primary}, 100,
       {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}, 1920, 100},
      {"the left monitor removed", {primary, {-1280, 0, 1280, 1024}}, 100,
       {{-1280, 0, 1920, 1080}}, 1920, 1380},
      {"the right monitor made primary", {primary, {1920, 0, 1280, 1024}}, 100,
       {{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}}, 1280, -1820},
  };
  for (const auto& c : cases) {
    OpenOn(c.before, c.x, 40);
    Change(c.display);
    EXPECT_EQ(wnd->GetWindowRect().left, c.expectedX) << c.what;
    EXPECT_EQ(desk.HostState(H())->params.x, c.expectedX) << c.what << ": the host agrees";
    win::HDC screen = win::GetDC(0);
    EXPECT_EQ(win::GetDeviceCaps(screen, win::HORZRES), c.screenWidth) << c.what;
    win::ReleaseDC(0, screen);
    EXPECT_EQ(win::GetSystemMetrics(win::SM_CXSCREEN), c.screenWidth) << c.what;
    // The size toggle moves to where the framework has it: it stays.
    wnd->CaptionMaximize(0);
    desk.PumpUntilIdle();
    EXPECT_EQ(desk.HostState(H())->params.x, c.expectedX) << c.what << ", tall";
    EXPECT_EQ(Px(100, 10), kNavy) << c.what;
    Close();
    EXPECT_EQ(file.Value("Coordinates", "X"), std::to_string(c.expectedX)) << c.what;
    EXPECT_EQ(file.Value("Coordinates", "Y"), "40") << c.what;
  }
}

// The monitor it was on goes away: it comes onto the one left, as at a start, and stays
// where the remaining monitor shows its whole caption.
TEST_F(DashboardMonitorChanges, AMonitorRemovedUnderItBringsItBack) {
  const std::vector<host::Monitor> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const struct {
    int x, y;
    win::RECT expected;
  } cases[] = {
      {2500, 40, {1598, 40, 1920, 142}},
      {2500, 990, {1598, 978, 1920, 1080}},
      {1599, 40, {1598, 40, 1920, 142}},  // across the seam: one column on the removed monitor
      {1598, 40, {1598, 40, 1920, 142}},
      {1597, 40, {1597, 40, 1919, 142}},
  };
  for (const auto& c : cases) {
    OpenOn(two, c.x, c.y);
    ASSERT_EQ(wnd->GetWindowRect().left, c.x);
    Change({{0, 0, 1920, 1080}});
    EXPECT_EQ(wnd->GetWindowRect(), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(desk.HostState(H())->params.x, c.expected.left) << c.x;
    EXPECT_EQ(Px(100, 10), kNavy) << c.x;
    Close();
    EXPECT_EQ(file.Value("Coordinates", "X"), std::to_string(c.expected.left)) << c.x;
    EXPECT_EQ(file.Value("Coordinates", "Y"), std::to_string(c.expected.top)) << c.x;
  }
}

// Minimised while its monitor goes: restored, it is on the remaining one.
TEST_F(DashboardMonitorChanges, AMinimisedDashboardIsRestoredOntoTheMonitorLeft) {
  OpenOn({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}, 2500, 40);
  win::ShowWindow(H(), win::SW_MINIMIZE);
  desk.PumpUntilIdle();
  Change({{0, 0, 1920, 1080}});
  win::ShowWindow(H(), win::SW_RESTORE);
  desk.PumpUntilIdle();
  EXPECT_EQ(wnd->GetWindowRect(), (win::RECT{1598, 40, 1920, 142}));
  EXPECT_EQ(Px(100, 10), kNavy);
}

}  // namespace
}  // namespace dash
