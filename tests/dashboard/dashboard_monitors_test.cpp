// The dashboard on a desktop of two monitors: its first place is on the primary one, and a
// saved place on no monitor comes back onto the nearest, where the next save finds it.
#include <gtest/gtest.h>

#include "dashboard_fixture.h"

namespace dash {
namespace {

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
      {"3700", "500", {3700, 500, 4022, 602}},    // partly on the second: stays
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

}  // namespace
}  // namespace dash
