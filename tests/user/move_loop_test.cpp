// The caption drag: WM_NCLBUTTONDOWN with HTCAPTION moves the window with the mouse until
// the release, then the window sees the release as WM_LBUTTONUP.
#include <gtest/gtest.h>

#include "tests/user/recorder.h"

namespace usertest {
namespace {

class MoveLoop : public UserTest {
 protected:
  // A frame that, like the styled caption frame, starts the move from its button-down
  // handler and notes what happened around it.
  void SetUp() override {
    UserTest::SetUp();
    Log().react = [this](HWND hwnd, UINT msg, WPARAM, LPARAM lParam, LRESULT*) {
      if (msg == WM_LBUTTONDOWN) {
        SendMessage(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, lParam);
        returnedAt = GetTickCount();
        RECT r;
        GetWindowRect(hwnd, &r);
        rectAfterLoop = r;
        return true;
      }
      return false;
    };
  }
  uint32_t returnedAt = 0;
  RECT rectAfterLoop;
};

TEST_F(MoveLoop, TheWindowFollowsTheMouseUntilTheReleaseWhichItThenSees) {
  HWND w = Top(100, 100, 102, 52);
  desk.PumpUntilIdle();
  desk.QueuePress(w, 10, 10);    // screen (111, 111)
  desk.QueueMove(w, 15, 12);     // +5, +2
  desk.QueueMove(w, 40, -20);    // +30, -30
  desk.QueueRelease(w, 40, -20);
  desk.PumpUntilIdle();
  EXPECT_EQ(rectAfterLoop, (RECT{130, 70, 232, 122}));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{130, 70, 232, 122}));
  const auto* hostWin = desk.HostState(w);
  EXPECT_EQ(hostWin->params.x, 130);
  EXPECT_EQ(hostWin->params.y, 70);
  // The release arrives after the loop, at the pointer in the window's new coordinates.
  auto ups = Log().Of(WM_LBUTTONUP, w);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].pt(), (POINT{10, 10}));
  size_t downAt = 0, upAt = 0;
  for (size_t i = 0; i < Log().log.size(); ++i) {
    if (Log().log[i].msg == WM_LBUTTONDOWN) downAt = i;
    if (Log().log[i].msg == WM_LBUTTONUP) upAt = i;
  }
  EXPECT_LT(downAt, upAt);
  EXPECT_EQ(Log().Of(WM_MOVE, w).size(), 3u) << "one WM_MOVE per step, none during the press";
  EXPECT_EQ(desk.Host().GrabbingWindow(), 0u) << "the grab ends with the loop";
}

TEST_F(MoveLoop, PaintAndTimersGoOnDuringTheMove) {
  HWND w = Top(100, 100, 102, 52);
  SetTimer(w, 1, 100, nullptr);
  desk.PumpUntilIdle();
  desk.QueuePress(w, 10, 10);
  desk.QueueMove(w, 20, 20);
  int steps = 0;
  desk.SetIdleHook([&] {
    // Nothing queued: the loop sleeps until the timer; after three ticks, let go.
    if (++steps == 3) desk.QueueRelease(w, 20, 20);
  });
  const uint32_t start = GetTickCount();
  InvalidateRect(w, nullptr, TRUE);
  desk.PumpUntilIdle();
  EXPECT_GE(Log().Of(WM_TIMER).size(), 2u);
  EXPECT_GE(Log().Of(WM_PAINT).size(), 1u);
  EXPECT_GE(returnedAt - start, 200u);
  EXPECT_TRUE(Log().Of(WM_SETCURSOR, w).size() == 1u) << "only before the press";
}

TEST_F(MoveLoop, WithTheButtonAlreadyUpTheLoopEndsAtOnce) {
  HWND w = Top(100, 100, 102, 52);
  desk.PumpUntilIdle();
  Log().react = nullptr;
  SendMessage(w, WM_NCLBUTTONDOWN, HTCAPTION, 0);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{100, 100, 202, 152}));
  desk.PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_LBUTTONUP, w).size(), 1u);
}

TEST_F(MoveLoop, AChildFrameMovesWithinItsParent) {
  HWND top = Top(0, 0, 300, 300);
  HWND kid = Child(top, 50, 50, 100, 40);
  desk.PumpUntilIdle();
  desk.QueuePress(kid, 5, 5);
  desk.QueueMove(kid, 25, 15);
  desk.QueueRelease(kid, 25, 15);
  desk.PumpUntilIdle();
  RECT r;
  GetWindowRect(kid, &r);
  EXPECT_EQ(r, (RECT{71, 61, 171, 101}));
  // The parent repainted what the child uncovered.
  EXPECT_EQ(desk.Pixel(top, 55, 55), RGB(255, 255, 255));
}

}  // namespace
}  // namespace usertest
