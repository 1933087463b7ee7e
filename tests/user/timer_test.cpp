// Timers on the fake clock: due ticks, no backlog after a pause, KillTimer.
#include <gtest/gtest.h>

#include "tests/user/recorder.h"

namespace usertest {
namespace {

using Timers = UserTest;

TEST_F(Timers, TicksArriveOncePerPeriod) {
  HWND w = Top(0, 0, 50, 50);
  ASSERT_EQ(SetTimer(w, 1, 1000, nullptr), 1);
  desk.Advance(999);
  EXPECT_TRUE(Log().Of(WM_TIMER).empty());
  desk.Advance(1);
  ASSERT_EQ(Log().Of(WM_TIMER).size(), 1u);
  EXPECT_EQ(Log().Of(WM_TIMER)[0].wParam, 1);
  desk.Advance(3000);
  EXPECT_EQ(Log().Of(WM_TIMER).size(), 4u);
}

TEST_F(Timers, ALongPauseGivesOneTickNotABacklog) {
  HWND w = Top(0, 0, 50, 50);
  SetTimer(w, 1, 1000, nullptr);
  desk.Host().AdvanceClock(10000);  // the program was stopped for ten seconds
  desk.PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_TIMER).size(), 1u);
  // The next tick is a period after the late one, not at the old schedule.
  desk.Advance(999);
  EXPECT_EQ(Log().Of(WM_TIMER).size(), 1u);
  desk.Advance(1);
  EXPECT_EQ(Log().Of(WM_TIMER).size(), 2u);
}

TEST_F(Timers, KillTimerStopsItAndResettingRestartsThePeriod) {
  HWND w = Top(0, 0, 50, 50);
  SetTimer(w, 1, 100, nullptr);
  SetTimer(w, 2, 100, nullptr);
  desk.Advance(50);
  SetTimer(w, 2, 100, nullptr);  // same id: replaced, due 100 ms from now
  EXPECT_TRUE(KillTimer(w, 1));
  EXPECT_FALSE(KillTimer(w, 1));
  desk.Advance(60);
  EXPECT_TRUE(Log().Of(WM_TIMER).empty());
  desk.Advance(40);
  ASSERT_EQ(Log().Of(WM_TIMER).size(), 1u);
  EXPECT_EQ(Log().Of(WM_TIMER)[0].wParam, 2);
}

TEST_F(Timers, GetMessageSleepsUntilTheNextTick) {
  HWND w = Top(0, 0, 50, 50);
  desk.PumpUntilIdle();
  SetTimer(w, 5, 250, nullptr);
  const uint32_t start = GetTickCount();
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 5);
  EXPECT_EQ(GetTickCount() - start, 250u) << "the host slept exactly to the due time";
}

TEST_F(Timers, TwoTimersDueTogetherGiveOneMessageEach) {
  HWND w = Top(0, 0, 50, 50);
  SetTimer(w, 1, 100, nullptr);
  SetTimer(w, 2, 100, nullptr);
  desk.Host().AdvanceClock(100);
  desk.PumpUntilIdle();
  auto ticks = Log().Of(WM_TIMER);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_NE(ticks[0].wParam, ticks[1].wParam);
}

}  // namespace
}  // namespace usertest
