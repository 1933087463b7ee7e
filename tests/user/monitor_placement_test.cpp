// New top-level windows whose caption would show on no monitor are brought onto the
// nearest one; HORZRES is the primary monitor's width.
#include <gtest/gtest.h>

#include "platform/user/monitor_placement.h"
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
      {"one caption pixel showing: stays", {-321, -19, 1, 83}, {-321, -19}},
      {"caption just above the primary", {100, -20, 422, 82}, {100, 0}},
      {"left of everything", {-500, 300, -178, 402}, {0, 300}},
      {"far right and below: the small monitor's corner", {5000, 3000, 5322, 3102}, {2878, 1402}},
      {"right of the second monitor", {3300, 500, 3622, 602}, {2878, 500}},
      {"in the gap below the primary", {800, 1200, 1122, 1302}, {800, 978}},
      {"partly on the small monitor: stays", {2500, 1200, 2822, 1302}, {2500, 1200}},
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
  // Still partly on it: left alone, whatever part is off.
  EXPECT_EQ(user::KeepOnMonitors(RECT{100, 10, 422, 112}, 20, small), (POINT{100, 10}));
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

}  // namespace
}  // namespace usertest
