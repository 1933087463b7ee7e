// The dashboard's one-second tick: what it samples, what it invalidates, the icon title
// while minimised and the start-minimised first tick.
#include <gtest/gtest.h>

#include "dashboard_fixture.h"
#include "monitor/gauge.h"

namespace dash {
namespace {

// The tests change the fake sample or time, deliver a tick and compare the update rectangle, the
// stored figures and the window text with what that change should cause. Tick sends WM_TIMER
// straight to the window and paints nothing, so the invalid area can still be read; PumpUntilIdle
// then paints and clears it. Tests that need the real timer call desk.Advance instead, which also
// lets the painting happen. Rectangles are in client coordinates.
const TRect kClock(120, 50, 240, 70);
const TRect kGauge(0, 21, 120, 100);
// GetUpdateRect gives one bounding rectangle, so the clock and gauge boxes together read as left
// 0, top 21, right 240, bottom 100.
const TRect kBoth(0, 21, 240, 100);

class DashboardTick : public DashboardTest {
 protected:
  void Tick(win::UINT id = TIMER_SAMPLE) { win::SendMessage(H(), win::WM_TIMER, id, 0); }
  std::string WindowText() {
    char text[80] = {};
    win::GetWindowText(H(), text, sizeof text);
    return text;
  }
  std::string HostTitle() { return desk.HostState(H())->params.title; }
  static bool Inside(const TRect& r, const TRect& box) {
    return r.IsEmpty() || (r.left >= box.left && r.top >= box.top && r.right <= box.right &&
           r.bottom <= box.bottom);
  }
  // The pixels where the window, as shown now, differs from what a paint of the whole
  // window shows with the same figures and time.
  int DifferenceFromAWholePaint() {
    const gdi::Surface shown = desk.Snapshot(H());
    win::InvalidateRect(H(), nullptr, win::TRUE);
    desk.PumpUntilIdle();
    const gdi::Surface whole = desk.Snapshot(H());
    if (shown.width != whole.width || shown.height != whole.height) return -1;
    int differing = 0;
    for (size_t i = 0; i < shown.pixels.size(); ++i)
      differing += shown.pixels[i] != whole.pixels[i];
    return differing;
  }
};

// A tick invalidates only where the window will look different: the memory figure's changed
// digits, the clock's changed seconds, the whole gauge when the share moves; within what a
// repaint of the gauge and the clock box would change. What it shows then is what a paint
// of the whole window shows.
TEST_F(DashboardTick, ATickInvalidatesOnlyWhatLooksDifferent) {
  const struct {
    const char* name;
    int64_t memDelta;
    int resDelta;
    win::TimeOfDay time;
    TRect within;  // the update lies in it; empty: there is none
  } cases[] = {
      {"nothing changed", 0, 0, {13, 5, 9}, TRect()},
      {"memory by less than 1000 bytes: the figure reads the same", 999, 0, {13, 5, 9}, TRect()},
      {"the memory figure's last digit", 4'000, 0, {13, 5, 9}, TRect(52, 21, 120, 40)},
      {"the memory figure's width", 50'000'000'000LL, 0, {13, 5, 9}, TRect(0, 21, 120, 40)},
      {"the second", 0, 0, {13, 5, 10}, TRect(150, 50, 240, 70)},
      {"the minute", 0, 0, {13, 6, 0}, TRect(140, 50, 240, 70)},
      {"the hour, one digit wider", 0, 0, {22, 0, 0}, kClock},
      {"the share", 0, -1, {13, 5, 9}, kGauge},
      {"the share and the second", 0, 3, {13, 5, 10}, kBoth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_sample = {50'000'000, 57};
    g_time = {13, 5, 9};
    Open();
    ASSERT_TRUE(UpdateRect().IsEmpty());
    g_sample.freeBytes = static_cast<uint64_t>(50'000'000 + c.memDelta);
    g_sample.freeResourcesPercent = static_cast<unsigned>(57 + c.resDelta);
    g_time = c.time;
    Tick();
    const TRect update = UpdateRect();
    if (c.within.IsEmpty()) {
      EXPECT_TRUE(update.IsEmpty());
    } else {
      EXPECT_FALSE(update.IsEmpty());
      EXPECT_TRUE(Inside(update, c.within))
          << update.left << "," << update.top << "," << update.right << "," << update.bottom;
    }
    EXPECT_EQ(wnd->RepaintGauge, c.memDelta != 0 || c.resDelta != 0 ? 1 : 0);
    desk.PumpUntilIdle();
    EXPECT_EQ(DifferenceFromAWholePaint(), 0);
    wnd.reset();
  }
}

TEST_F(DashboardTick, AnyChangeOfEitherFigureRepaintsTheGauge) {
  const struct {
    const char* name;
    int64_t memDelta;
    int resDelta;
    win::UINT timerId;
    bool looksDifferent;  // else nothing is painted, and the flag waits for the next paint
  } cases[] = {
      {"only the percentage", 0, -1, TIMER_SAMPLE, true},
      {"memory by less than 1000 bytes", 999, 0, TIMER_SAMPLE, false},
      {"memory by one byte", -1, 0, TIMER_SAMPLE, true},
      {"both", 4'000'000, 20, TIMER_SAMPLE, true},
      {"another timer id", 0, 3, 7, true},
  };
  for (const auto& c : cases) {
    g_sample = {50'000'000, 57};
    Open();
    g_sample.freeBytes = static_cast<uint64_t>(50'000'000 + c.memDelta);
    g_sample.freeResourcesPercent = static_cast<unsigned>(57 + c.resDelta);
    Tick(c.timerId);
    EXPECT_TRUE(Inside(UpdateRect(), kBoth)) << c.name;
    EXPECT_EQ(UpdateRect().IsEmpty(), !c.looksDifferent) << c.name;
    EXPECT_EQ(wnd->RepaintGauge, 1) << c.name;
    EXPECT_EQ(wnd->FreeMem, 50'000'000 + c.memDelta) << c.name;
    EXPECT_EQ(wnd->FreeRes, 57 + c.resDelta) << c.name;
    desk.PumpUntilIdle();
    EXPECT_EQ(wnd->RepaintGauge, c.looksDifferent ? 0 : 1) << c.name;
    EXPECT_EQ(DifferenceFromAWholePaint(), 0) << c.name;
    wnd.reset();
  }
}

TEST_F(DashboardTick, DroppedDownLauncherKeepsTheClockBoxAlone) {
  Open();
  wnd->Launcher->ToggleList(0);
  desk.PumpUntilIdle();
  ASSERT_TRUE(wnd->Launcher->Expanded);
  Tick();
  // The expanded list suppresses the clock's invalidation only. As this tick leaves nothing
  // pending, the next rectangle belongs wholly to the changed percentage.
  EXPECT_TRUE(UpdateRect().IsEmpty());
  g_sample.freeResourcesPercent = 40;
  Tick();
  EXPECT_EQ(UpdateRect(), kGauge);
}

TEST_F(DashboardTick, HiddenTakesNoSampleButStillStartsMinimised) {
  Open();
  win::ShowWindow(H(), win::SW_HIDE);
  desk.PumpUntilIdle();
  // Both figures differ from the stored ones, so a sample taken while hidden would show in FreeMem
  // and FreeRes.
  g_sample = {1'000'000, 3};
  wnd->StartMinimized = 1;
  Tick();
  EXPECT_EQ(wnd->FreeMem, 50'000'000);
  EXPECT_EQ(wnd->FreeRes, 57);
  EXPECT_EQ(wnd->StartMinimized, 0);
  EXPECT_TRUE(win::IsIconic(H()));
}

TEST_F(DashboardTick, AfterTheMinimiseButtonTheFirstTickTitlesTheIcon) {
  Open();
  desk.Click(wnd->MinButton->HWindow, 5, 5);
  ASSERT_TRUE(win::IsIconic(H()));
  EXPECT_EQ(WindowText(), "Trelvio 3.10");
  desk.PumpUntilIdle();
  win::ValidateRect(H(), nullptr);  // an icon keeps what it was not painted
  Tick();                           // the figures did not change, but FreeMem was reset
  // A Kb here is 1000 bytes and the rest is cut off: 50,000,000 gives 50000, and 123,456,789 below
  // gives 123456.
  EXPECT_EQ(WindowText(), "50000 Kb - 57%");
  EXPECT_TRUE(UpdateRect().IsEmpty());
  desk.PumpUntilIdle();
  EXPECT_EQ(HostTitle(), "50000 Kb - 57%");

  g_sample = {123'456'789, 12};
  Tick();
  EXPECT_EQ(WindowText(), "123456 Kb - 12%");
  EXPECT_TRUE(UpdateRect().IsEmpty());
}

// Unlike the minimise button, this way of minimising leaves FreeMem as it was. Equal figures
// therefore keep the program's title, and one more byte is enough to replace it, though the number
// shown is still 50000.
TEST_F(DashboardTick, StartMinimisedFirstTickKeepsTheTitleUntilAChange) {
  file.Set("Settings", "Minimized", "1");
  Open();
  EXPECT_EQ(wnd->StartMinimized, 1);
  EXPECT_FALSE(win::IsIconic(H()));
  desk.Advance(1000);
  EXPECT_TRUE(win::IsIconic(H()));
  EXPECT_EQ(wnd->StartMinimized, 0);
  EXPECT_EQ(WindowText(), "Trelvio 3.10");
  desk.Advance(1000);
  EXPECT_EQ(WindowText(), "Trelvio 3.10");
  g_sample.freeBytes += 1;
  desk.Advance(1000);
  EXPECT_EQ(WindowText(), "50000 Kb - 57%");
}

TEST_F(DashboardTick, MinimizedTwoDoesNotStartMinimised) {
  file.Set("Settings", "Minimized", "2");
  Open();
  // Two seconds cover the first tick, where a start-minimised request would be carried out, and
  // one more.
  desk.Advance(2000);
  EXPECT_FALSE(win::IsIconic(H()));
}

// The value lies above 2^32 = 4,294,967,296; kept in 32 bits it would become 1,705,032,704 and the
// title would read 1705032 Kb.
TEST_F(DashboardTick, MemoryFiguresBeyondFourGigabytesDoNotWrap) {
  g_sample = {6'000'000'000ULL, 57};
  Open();
  EXPECT_EQ(wnd->FreeMem, 6'000'000'000LL);
  desk.Click(wnd->MinButton->HWindow, 5, 5);
  Tick();
  EXPECT_EQ(WindowText(), "6000000 Kb - 57%");
}

TEST_F(DashboardTick, TheTimerRepaintsTheClockEverySecond) {
  Open();
  // Reads the 120 by 20 pixels of kClock, so a change elsewhere in the window does not count.
  auto clockPixels = [&] {
    std::vector<win::COLORREF> px;
    for (int y = 50; y < 70; ++y)
      for (int x = 120; x < 240; ++x) px.push_back(Px(x, y));
    return px;
  };
  const auto before = clockPixels();
  g_time = {14, 22, 33};
  desk.Advance(1000);
  EXPECT_NE(clockPixels(), before);
}

TEST_F(DashboardTick, MovingTheWindowSamplesAndRepaintsTheGauge) {
  Open();
  g_sample = {7'000'000, 80};
  win::MoveWindow(H(), 300, 50, 322, 102, win::TRUE);
  // No tick and no pump come before these checks: the move itself takes the sample, and a paint
  // would already have cleared RepaintGauge.
  EXPECT_EQ(wnd->FreeMem, 7'000'000);
  EXPECT_EQ(wnd->FreeRes, 80);
  EXPECT_EQ(wnd->RepaintGauge, 1);
  EXPECT_EQ(wnd->Attr.X, 300);
  EXPECT_EQ(wnd->Attr.Y, 50);
}

TEST_F(DashboardTick, EndSessionQueryStopsTheTimerAndSaves) {
  Open();
  // Clearing the log first means that the writes found below come from the end-session query and
  // not from opening.
  file.ClearLog();
  EXPECT_EQ(win::SendMessage(H(), win::WM_QUERYENDSESSION, 0, 0), win::TRUE);
  EXPECT_FALSE(file.Writes().empty());
  EXPECT_EQ(file.Value("Settings", "Minimized"), "0");
  // The dashboard stays open, but nothing updates by itself any more.
  EXPECT_TRUE(win::IsWindow(H()));
  g_sample = {1'000, 1};
  // Three seconds would bring three ticks, and the first would store 1,000 in FreeMem if the timer
  // still ran.
  desk.Advance(3000);
  EXPECT_EQ(wnd->FreeMem, 50'000'000);
}

// Without the test's sampler: the real kernel figures and the host's window-system pool,
// which here is scarcer than any kernel table. A change of the pool alone moves the dial.
TEST_F(DashboardTick, TheWindowSystemsSlotsMoveTheResourcesFigure) {
  kernel::SetSampler(nullptr);
  desk.Host().SetWindowSystemPool(host::PoolUse{64, 256});
  Open();
  EXPECT_EQ(wnd->FreeRes, 75);
  desk.Host().SetWindowSystemPool(host::PoolUse{250, 256});
  Tick();
  EXPECT_EQ(wnd->FreeRes, 2);
  EXPECT_EQ(UpdateRect(), kGauge) << "the share moved; the time did not";
  desk.Click(wnd->MinButton->HWindow, 5, 5);
  desk.Host().SetWindowSystemPool(host::PoolUse{128, 256});
  Tick();
  EXPECT_NE(WindowText().find(" Kb - 50%"), std::string::npos) << WindowText();
}

}  // namespace
}  // namespace dash
