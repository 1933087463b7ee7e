// New top-level windows whose caption would not show whole on the monitors are brought
// onto their own; HORZRES is the primary monitor's width.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/user/windows/monitor_placement.h"
#include "tests/user/recorder.h"

namespace usertest {
namespace {

// Two monitors side by side, the primary on the left, and a smaller one below the right
// half of the second: the kinds of layout a laptop at a desk has.
const std::vector<host::Monitor> kDesk = {
    {0, 0, 1920, 1080}, {1920, 0, 1280, 1024}, {2560, 1024, 640, 480}};

struct PlaceCase {
  const char* what;
  RECT window;
  POINT expected;
};

TEST(KeepOnMonitors, LostCaptionsComeBackTheLeastDistance) {
  const PlaceCase cases[] = {
      {"on the primary: stays", {100, 40, 422, 142}, {100, 40}},
      {"across the seam: stays", {1800, 40, 2122, 142}, {1800, 40}},
      {"one caption pixel showing: whole onto the primary", {-321, -19, 1, 83}, {0, 0}},
      {"caption just above the primary", {100, -20, 422, 82}, {100, 0}},
      {"left of everything", {-500, 300, -178, 402}, {0, 300}},
      {"far right and below: the small monitor's corner", {5000, 3000, 5322, 3102}, {2878, 1402}},
      {"right of the second monitor", {3300, 500, 3622, 602}, {2878, 500}},
      {"in the gap below the primary", {800, 1200, 1122, 1302}, {800, 978}},
      {"partly on the small monitor: whole onto it", {2500, 1200, 2822, 1302}, {2560, 1200}},
      {"below the second, left of the small one: the primary is nearest",
       {2000, 1300, 2322, 1402}, {1598, 978}},
  };
  for (const PlaceCase& c : cases)
    EXPECT_EQ(user::KeepOnMonitors(c.window, 20, kDesk), c.expected) << c.what;
}

TEST(KeepOnMonitors, AWindowWiderOrTallerThanItsMonitorShowsItsTopLeft) {
  const std::vector<host::Monitor> small = {{0, 0, 240, 80}};
  EXPECT_EQ(user::KeepOnMonitors(RECT{400, 300, 722, 402}, 20, small), (POINT{0, 0}))
      << "the system box and the caption's left end stay on the screen";
  EXPECT_EQ(user::KeepOnMonitors(RECT{-900, 10, -578, 112}, 20, small), (POINT{0, 0}));
  // Partly on it, its buttons off at the right: its left end comes to the left edge.
  EXPECT_EQ(user::KeepOnMonitors(RECT{100, 10, 422, 112}, 20, small), (POINT{0, 0}));
}

// The whole caption band, with the buttons at both of its ends, must show: one pixel off
// at any side moves the window the least distance that shows it whole.
TEST(KeepOnMonitors, TheWholeCaptionStaysOnTheMonitors) {
  const std::vector<host::Monitor> one = {{0, 0, 1024, 768}};
  const PlaceCase cases[] = {
      {"right edge one short of the screen's", {701, 40, 1023, 142}, {701, 40}},
      {"right edge on the screen's", {702, 40, 1024, 142}, {702, 40}},
      {"maximise button one pixel off", {703, 40, 1025, 142}, {702, 40}},
      {"left edge on the screen's", {0, 40, 322, 142}, {0, 40}},
      {"system box one pixel off", {-1, 40, 321, 142}, {0, 40}},
      {"top on the screen's", {100, 0, 422, 102}, {100, 0}},
      {"top one pixel off", {100, -1, 422, 101}, {100, 0}},
      // Below the caption nothing counts: a tall window may hang below the screen.
      {"caption's last row on the screen's last", {100, 748, 422, 930}, {100, 748}},
      {"caption's last row one below it: whole", {100, 749, 422, 931}, {100, 586}},
  };
  for (const PlaceCase& c : cases)
    EXPECT_EQ(user::KeepOnMonitors(c.window, 20, one), c.expected) << c.what;
}

TEST(KeepOnMonitors, ACaptionAcrossASeamIsWholeOnlyWhereBothMonitorsShowIt) {
  // The second monitor is 56 rows shorter than the primary.
  const std::vector<host::Monitor> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const PlaceCase cases[] = {
      {"across the seam at the top", {1800, 0, 2122, 102}, {1800, 0}},
      {"both show all of it", {1800, 1003, 2122, 1105}, {1800, 1003}},
      {"its last row on the second's last", {1800, 1004, 2122, 1106}, {1800, 1004}},
      // Mostly on the primary: it comes whole onto that one.
      {"one row below the second", {1800, 1005, 2122, 1107}, {1598, 978}},
      // Mostly on the second: whole onto it.
      {"mostly on the second", {1900, 1005, 2222, 1107}, {1920, 922}},
  };
  for (const PlaceCase& c : cases)
    EXPECT_EQ(user::KeepOnMonitors(c.window, 20, two), c.expected) << c.what;
}

// The scale turns 640 x 480 into 320 x 240 of our pixels: the 322-pixel window is wider than
// that, so its left end with the system box stays on, and at the screen's left edge its
// minimise and maximise buttons (11 pixels from x 291 and 304) show too.
TEST(KeepOnMonitors, AWindowWiderThanItsMonitorKeepsItsLeftEdgeOnIt) {
  const std::vector<host::Monitor> small = {{0, 0, 320, 240}};
  const PlaceCase cases[] = {
      {"first start, centred by its left edge", {99, 40, 421, 142}, {0, 40}},
      {"one right of the edge", {1, 40, 323, 142}, {0, 40}},
      {"at the edge", {0, 40, 322, 142}, {0, 40}},
      {"one left of it", {-1, 40, 321, 142}, {0, 40}},
      {"tall, hanging below", {0, 100, 322, 282}, {0, 58}},
  };
  for (const PlaceCase& c : cases)
    EXPECT_EQ(user::KeepOnMonitors(c.window, 20, small), c.expected) << c.what;
}

TEST(MonitorOf, TheLargestShareElseTheNearest) {
  const struct {
    const char* what;
    RECT r;
    size_t expected;
  } cases[] = {
      {"on the primary", {100, 100, 422, 202}, 0},
      {"across the seam, more on the primary", {1700, 100, 2022, 202}, 0},
      {"across the seam, half each: the first listed", {1759, 100, 2081, 202}, 0},
      {"across the seam, one column more on the second", {1760, 100, 2082, 202}, 1},
      {"off every monitor, nearest the small one", {3300, 1300, 3400, 1400}, 2},
      // In the hole under the second monitor, left of the small one: 61 pixels from each
      // (counted to the nearest pixel on either side), then one pixel nearer the small one.
      {"hole: as near the second as the small: first listed", {2400, 1084, 2500, 1134}, 1},
      {"hole: a pixel nearer the small one", {2401, 1084, 2501, 1134}, 2},
      {"hole: a pixel nearer the second", {2400, 1083, 2500, 1133}, 1},
      {"an empty rectangle: its corner", {2600, 1100, 2600, 1100}, 2},
  };
  for (const auto& c : cases) {
    const host::Monitor* m = user::MonitorOf(c.r, kDesk);
    ASSERT_NE(m, nullptr) << c.what;
    EXPECT_EQ(static_cast<size_t>(m - kDesk.data()), c.expected) << c.what;
  }
  EXPECT_EQ(user::MonitorOf(RECT{0, 0, 10, 10}, {}), nullptr);
}

TEST(KeepOnMonitors, NoMonitorsChangeNothing) {
  EXPECT_EQ(user::KeepOnMonitors(RECT{5000, 3000, 5322, 3102}, 20, {}), (POINT{5000, 3000}));
}

class SeveralMonitors : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    desk.SetMonitors(kDesk);
  }
};

TEST_F(SeveralMonitors, TheScreenIsThePrimaryMonitor) {
  HDC screen = GetDC(0);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1080);
  ReleaseDC(0, screen);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
}

TEST_F(SeveralMonitors, ALostWindowIsCreatedOnTheNearestMonitor) {
  HWND lost = Top(5000, 3000, 322, 102);
  RECT r;
  GetWindowRect(lost, &r);
  EXPECT_EQ(r, (RECT{2878, 1402, 3200, 1504}));
  EXPECT_EQ(desk.HostState(lost)->params.x, 2878);
  EXPECT_EQ(desk.HostState(lost)->params.y, 1402);
  // Its first WM_MOVE already says where it is, so a framework's idea of it agrees.
  const auto moves = Log().Of(WM_MOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(static_cast<int16_t>(LOWORD(moves.front().lParam)), 2878 + 1);
  // Children keep the places their parent gives them.
  HWND child = Child(lost, -50, -50, 20, 20);
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 2878 + 1 - 50);
}

// What a program does to a window before it is first shown counts: the place is checked
// as it appears.
TEST_F(SeveralMonitors, AWindowMovedOffBeforeItIsShownAppearsOnAMonitor) {
  const struct {
    const char* what;
    int createdX, movedX, movedY, height;
    RECT expected;
  } cases[] = {
      // Created where it shows; moved away by its set-up: the least distance back.
      {"moved right of everything", 100, 4000, 40, 102, {2878, 40, 3200, 142}},
      {"moved onto the seam", 100, 1800, 40, 102, {1800, 40, 2122, 142}},
      // Created lost and rescued, then moved back to the lost place and made taller:
      // whole onto the nearest monitor, in its new height.
      {"lost, then taller", 5000, 5000, 3000, 182, {2878, 1322, 3200, 1504}},
      // Rescued, then made taller where it was put: shown whole.
      {"rescued to the bottom, then taller", 5000, 2878, 1402, 182, {2878, 1322, 3200, 1504}},
  };
  for (const auto& c : cases) {
    HWND w = Top(c.createdX, 40, 322, 102, WS_POPUP | WS_BORDER);
    MoveWindow(w, c.movedX, c.movedY, 322, c.height, TRUE);
    ShowWindow(w, SW_SHOWNORMAL);
    desk.PumpUntilIdle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, c.expected) << c.what;
    EXPECT_EQ(desk.HostState(w)->params.x, c.expected.left) << c.what;
    EXPECT_EQ(desk.HostState(w)->params.y, c.expected.top) << c.what;
    // Once shown, the program may put it anywhere.
    MoveWindow(w, 4000, 40, 322, 102, TRUE);
    ShowWindow(w, SW_HIDE);
    ShowWindow(w, SW_SHOWNORMAL);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 4000) << c.what;
    DestroyWindow(w);
  }
}

// Coordinates are 16 bits: a place or size past them is clamped so that the far edges fit,
// never wrapped round.
TEST_F(UserTest, PlacesAndSizesPastSixteenBitsAreClamped) {
  HWND w = Top(100, 100, 322, 102);
  const struct {
    int x, y, width, height;
    RECT expected;
  } cases[] = {
      {32445, 10, 322, 102, {32445, 10, 32767, 112}},  // the right edge at 32767
      {32446, 10, 322, 102, {32445, 10, 32767, 112}},
      {32767, 10, 322, 102, {32445, 10, 32767, 112}},
      {INT32_MAX, INT32_MAX, 322, 102, {32445, 32665, 32767, 32767}},
      {INT32_MIN, INT32_MIN, 322, 102, {-32768, -32768, -32446, -32666}},
      {0, 0, INT32_MAX, 30, {0, 0, 32767, 30}},
      {0, 0, 30, 70000, {0, 0, 30, 32767}},
      {-10, 5, -4, -9, {-10, 5, -10, 5}},
  };
  for (const auto& c : cases) {
    MoveWindow(w, c.x, c.y, c.width, c.height, TRUE);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r, c.expected) << c.x << "," << c.y << " " << c.width << "x" << c.height;
    SetWindowPos(w, 0, 0, 0, 10, 10, SWP_NOZORDER);
    SetWindowPos(w, 0, c.x, c.y, c.width, c.height, SWP_NOZORDER);
    GetWindowRect(w, &r);
    EXPECT_EQ(r, c.expected) << "SetWindowPos " << c.x << "," << c.y;
  }
  // A window created out there: its rectangle does not wrap, and it comes onto the screen.
  HWND far = Top(32446, 10, 322, 102);
  RECT r;
  GetWindowRect(far, &r);
  EXPECT_EQ(r, (RECT{478, 10, 800, 112}));
  HWND child = Child(w, INT32_MAX, 0, 50, 20);
  GetWindowRect(child, &r);
  EXPECT_EQ(r.right - r.left, 50);
}

// The monitors change under running windows: each keeps its place on the display, its
// coordinates follow the new primary's corner, and it is brought back where its caption no
// longer shows whole.
TEST_F(SeveralMonitors, WindowsFollowAMonitorChange) {
  HWND onSecond = Top(2000, 100, 322, 102);
  HWND onPrimary = Top(100, 100, 322, 102);
  HWND hidden = Top(2500, 300, 322, 102, WS_POPUP | WS_BORDER);
  // kDesk without the small monitor, and a new one left of the primary, which becomes the
  // display's corner (the primary's corner moves 1280 to the right).
  desk.Host().ChangeMonitors({{1280, 0, 1920, 1080}, {3200, 0, 1280, 1024}, {0, 0, 1280, 1024}});
  Log().Clear();
  desk.PumpUntilIdle();
  RECT r;
  GetWindowRect(onSecond, &r);
  EXPECT_EQ(r, (RECT{2000 - 1280, 100, 2322 - 1280, 202}));
  GetWindowRect(onPrimary, &r);
  EXPECT_EQ(r.left, 100 - 1280);
  GetWindowRect(hidden, &r);
  EXPECT_EQ(r.left, 2500 - 1280);
  EXPECT_EQ(desk.HostState(onPrimary)->params.x, 100 - 1280);
  // The window hears that it moved, with its new place.
  const auto moves = Log().Of(WM_MOVE, onPrimary);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(static_cast<int16_t>(LOWORD(moves.back().lParam)), 100 - 1280 + 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  // Now the left monitor goes: the window on it comes onto the primary; the others stay.
  desk.Host().ChangeMonitors({{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}});
  desk.PumpUntilIdle();
  GetWindowRect(onPrimary, &r);
  EXPECT_EQ(r, (RECT{0, 100, 322, 202}));
  EXPECT_EQ(desk.HostState(onPrimary)->params.x, 0);
  GetWindowRect(onSecond, &r);
  EXPECT_EQ(r.left, 720);
  GetWindowRect(hidden, &r);
  EXPECT_EQ(r, (RECT{1220, 300, 1542, 402}));
  // The second monitor becomes the primary: HORZRES follows it, and our (0, 0) moves to
  // its corner.
  desk.Host().ChangeMonitors({{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}});
  desk.PumpUntilIdle();
  HDC screen = GetDC(0);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1280);
  ReleaseDC(0, screen);
  GetWindowRect(onPrimary, &r);
  EXPECT_EQ(r.left, -1920);
  EXPECT_EQ(desk.HostState(onPrimary)->params.x, -1920);
}

}  // namespace
}  // namespace usertest
