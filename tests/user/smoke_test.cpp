/*
 * Runs one window through creation, painting and a mouse click, checking white client pixels, a
 * black border and the click's client coordinates.
 */
#include <gtest/gtest.h>

#include "tests/user/recorder.h"

namespace usertest {
namespace {

TEST_F(UserTest, Smoke) {
  HWND w = Top(10, 10, 100, 50);
  desk.PumpUntilIdle();
  EXPECT_EQ(desk.Pixel(w, 5, 5), RGB(255, 255, 255));
  EXPECT_EQ(desk.Pixel(w, -1, -1), RGB(0, 0, 0));
  desk.Click(w, 3, 4);
  auto downs = Log().Of(WM_LBUTTONDOWN, w);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0].pt(), (POINT{3, 4}));
}

}  // namespace
}  // namespace usertest
