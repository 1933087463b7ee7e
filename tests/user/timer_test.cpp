// Timers on the fake clock: due ticks, their beat kept, no backlog after a pause, KillTimer.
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
  desk.Host().AdvanceClock(10500);  // the program was stopped for ten seconds and a half
  desk.PumpUntilIdle();
  EXPECT_EQ(Log().Of(WM_TIMER).size(), 1u);
  // The next tick keeps the timer's beat (every whole second from its start): half a
  // second after the late one, not a whole period after it.
  desk.Advance(499);
  EXPECT_EQ(Log().Of(WM_TIMER).size(), 1u);
  desk.Advance(1);
  EXPECT_EQ(Log().Of(WM_TIMER).size(), 2u);
}

// A tick given late does not move the ones after it: the next is due one period after
// this one was due, with the periods missed whole skipped.
TEST_F(Timers, ALateTickKeepsTheTimersBeat) {
  struct Case {
    const char* what;
    uint32_t late;      // how long after its due time the first tick is given
    uint32_t nextAt;    // when the next one is due, from the timer's start
  };
  const Case cases[] = {
      {"on time", 0, 2000},
      {"a millisecond late", 1, 2000},
      {"a period less a millisecond late", 999, 2000},
      {"a whole period late", 1000, 3000},
      {"a period and a half late", 1500, 3000},
      {"three periods late", 3000, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log().Clear();
    HWND w = Top(0, 0, 50, 50);
    const uint32_t start = desk.Host().NowMs();
    SetTimer(w, 1, 1000, nullptr);
    desk.Host().AdvanceClock(1000 + c.late);
    desk.PumpUntilIdle();
    ASSERT_EQ(Log().Of(WM_TIMER).size(), 1u);
    desk.Advance(c.nextAt - (desk.Host().NowMs() - start) - 1);
    EXPECT_EQ(Log().Of(WM_TIMER).size(), 1u) << "not before its beat";
    desk.Advance(1);
    EXPECT_EQ(Log().Of(WM_TIMER).size(), 2u) << "on its beat";
    DestroyWindow(w);
  }
}

// A loop that gives every tick a little late still gives one a period on average, so a
// clock driven by it never falls behind the wall clock's seconds.
TEST_F(Timers, TicksGivenLateStillComeOncePerPeriod) {
  HWND w = Top(0, 0, 50, 50);
  const uint32_t start = desk.Host().NowMs();
  SetTimer(w, 1, 1000, nullptr);
  for (int i = 0; i < 100; ++i) {
    // Each tick is seen 3 ms after it falls due, as a loop woken a little late sees it.
    desk.Host().AdvanceClock(static_cast<uint32_t>(user::MsUntilNextTimer()) + 3);
    desk.PumpUntilIdle();
  }
  EXPECT_EQ(Log().Of(WM_TIMER).size(), 100u);
  EXPECT_EQ(desk.Host().NowMs() - start, 100u * 1000 + 3)
      << "the hundredth tick is no later after its beat than the first";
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
