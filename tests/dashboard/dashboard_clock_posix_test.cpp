// The dashboard's clock on the real profile files: its format follows WIN.INI's [intl],
// an edit of which shows at the next tick, and where the file says nothing, the user's
// time locale.
#include <locale.h>

#include <cstring>
#include <fstream>

#include "monitor/clock.h"
#include "platform/gdi/gdi_services.h"
#include "platform/host/host.h"
#include "tests/fixtures/test_pictures.h"
#include "platform/kernel/profile_cache.h"
#include "platform/kernel/time_locale.h"
#include "tests/dashboard/dashboard_fixture.h"

namespace {

using dash::DashboardTest;

constexpr win::RECT kBox{120, 50, 240, 70};

// The clock box as it must look with this text in it, drawn here from the literal text.
gdi::Surface ExpectedBox(const char* text) {
  gdi::Surface s(kBox.right - kBox.left, kBox.bottom - kBox.top, 0x000000);
  const win::HDC dc =
      gdi::CreateSurfaceDC(&s, win::POINT{0, 0}, gdi::Region(win::RECT{0, 0, 120, 20}));
  const win::HFONT font = win::CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  const win::HBRUSH fill = win::CreateSolidBrush(0x0080FFFF);
  const win::HPEN pen = win::CreatePen(win::PS_SOLID, 0, 0x00800000);
  win::SelectObject(dc, fill);
  win::SelectObject(dc, pen);
  win::Rectangle(dc, 0, 0, 120, 20);
  win::SelectObject(dc, font);
  win::SetTextColor(dc, 0x00800000);
  win::SetBkMode(dc, win::TRANSPARENT);
  win::TextOut(dc, 3, 3, text, static_cast<int>(std::strlen(text)));
  gdi::DestroySurfaceDC(dc);
  for (win::HGDIOBJ o : {win::HGDIOBJ(font), win::HGDIOBJ(fill), win::HGDIOBJ(pen)})
    win::DeleteObject(o);
  return s;
}

class DashboardClock : public DashboardTest {
 protected:
  void TearDown() override {
    kernel::SetTimeLocaleSource(nullptr);
    kernel::ProfileCache::Instance().SetRecheckInterval(kernel::ProfileCache::kDefaultRecheckNs);
    kernel::ProfileCache::Instance().Clear();
    DashboardTest::TearDown();
  }
  void WriteWinIni(const std::string& text) {
    std::filesystem::create_directories(configDir_ + "/trelvio");
    std::ofstream(configDir_ + "/trelvio/win.ini", std::ios::trunc) << text;
  }
  // Whether the dashboard's clock box shows exactly the box with this text.
  ::testing::AssertionResult Shows(const char* text, const char* picture) {
    const gdi::Surface want = ExpectedBox(text);
    gdi::Surface got(want.width, want.height);
    int wrong = 0;
    for (int y = 0; y < want.height; ++y)
      for (int x = 0; x < want.width; ++x) {
        got.At(x, y) = gdi::ToPixel(Px(kBox.left + x, kBox.top + y));
        wrong += got.At(x, y) != want.At(x, y);
      }
    test::SavePicture(got, picture, 4);
    if (wrong == 0) return ::testing::AssertionSuccess();
    test::SavePicture(want, std::string(picture) + "_expected", 4);
    return ::testing::AssertionFailure() << wrong << " pixels differ from \"" << text << "\"";
  }
};

TEST_F(DashboardClock, AnEditOfWinIniShowsAtTheNextTick) {
  kernel::ProfileCache::Instance().SetRecheckInterval(0);
  OpenOnProfiles();
  EXPECT_TRUE(Shows("Time - 1:05:09 PM", "clock_defaults"));
  WriteWinIni("[intl]\niTime=1\niTLZero=1\n");
  dash::g_time = {7, 8, 9};
  desk.Advance(1000);
  EXPECT_TRUE(Shows("Time - 07:08:09 ", "clock_edited"));
  WriteWinIni("[intl]\nsTime=.\ns1159=vorm.\n");
  desk.Advance(1000);
  EXPECT_TRUE(Shows("Time - 7.08.09 vor", "clock_edited_again"));
}

// The wall clock moving with the test's clock: g_wallAtZero is its time of day, in
// milliseconds, when the host's clock reads 0.
int64_t g_wallAtZero = 0;
win::TimeOfDay WallTime() {
  const int64_t ms = g_wallAtZero + host::Current().NowMs();
  return win::TimeOfDay{static_cast<int>(ms / 3'600'000 % 24), static_cast<int>(ms / 60'000 % 60),
                        static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

class ClockSecond : public DashboardClock {
 protected:
  // Puts the wall clock at this time of day (milliseconds) now.
  void SetWall(int64_t ms) {
    g_wallAtZero = ms - desk.Host().NowMs();
    kernel::SetTimeOfDaySource(&WallTime);
  }
  int64_t Wall() { return g_wallAtZero + desk.Host().NowMs(); }
  // Moves the test's clock on until the wall clock reads ms.
  void AdvanceTo(int64_t ms) { desk.Advance(static_cast<uint32_t>(ms - Wall())); }
  static std::string LineAt(int64_t ms) {
    const int64_t s = ms / 1000;
    return "Time - " + FormatTime(static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60),
                                  static_cast<int>(s % 60), false, TimeFormat{});
  }
  // From second `first` for `count` seconds: a moment before each turn the box shows the
  // second before, and a few milliseconds after it (kOnTheSecondMs) the new one.
  void ExpectEachSecondAsItTurns(int64_t first, int count) {
    for (int64_t s = first; s < first + count; ++s) {
      AdvanceTo(s * 1000 - 1);
      ASSERT_TRUE(Shows(LineAt(s * 1000 - 1).c_str(), "second_before")) << "second " << s;
      AdvanceTo(s * 1000 + kOnTheSecondMs);
      ASSERT_TRUE(Shows(LineAt(s * 1000).c_str(), "second_after")) << "second " << s;
    }
  }
  static constexpr int64_t kStart = (13 * 3600 + 5 * 60 + 8) * 1000;  // 13:05:08.000
};

// However far into its second the dashboard starts, its clock shows each second from just
// after the wall clock's second turns: the timer's first tick comes as the next second
// turns, and every later one a whole second after it, keeping that beat.
TEST_F(ClockSecond, ShowsEachSecondJustAfterItTurns) {
  for (int startMs : {0, 1, kOnTheSecondMs - 1, kOnTheSecondMs, 537, 998, 999}) {
    SCOPED_TRACE(startMs);
    SetWall(kStart + startMs);
    Open();
    EXPECT_TRUE(Shows(LineAt(kStart).c_str(), "second_start"));
    ExpectEachSecondAsItTurns(kStart / 1000 + 1, 65);
    wnd.reset();
  }
}

// A tick given late (a busy machine), the wall clock set forward or back, and the program
// stopped for a while each leave the clock off the second for at most a tick: it finds
// its way back to the turn of the second.
TEST_F(ClockSecond, FindsTheSecondAgainAfterItLostIt) {
  const struct {
    const char* what;
    int wallStep;       // the wall clock set forward (or back) by this much
    uint32_t stopped;   // the program stopped for this long, ticks missed
  } cases[] = {
      {"the wall clock set forward", 400, 0},
      {"the wall clock set back", -300, 0},
      {"the program stopped for ten seconds and a half", 0, 10'500},
      {"a tick given 30 ms late", 0, 1030},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetWall(kStart + 250);
    Open();
    ExpectEachSecondAsItTurns(kStart / 1000 + 1, 5);
    g_wallAtZero += c.wallStep;
    if (c.stopped) {
      desk.Host().AdvanceClock(c.stopped);
      desk.PumpUntilIdle();
    }
    // The next tick may still find it off the second; the one after it is back on it.
    const int64_t resume = Wall() / 1000 + 2;
    AdvanceTo(resume * 1000 - 10);
    ExpectEachSecondAsItTurns(resume, 10);
    wnd.reset();
  }
}

// The time locale as the program finds it: LC_ALL set to a generated German locale.
class GermanClock : public DashboardClock {
 protected:
  void SetUp() override {
    DashboardClock::SetUp();
    const locale_t german = newlocale(LC_TIME_MASK, "de_DE.UTF-8", nullptr);
    if (german == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed (make test makes it where it can)";
    freelocale(german);
    const char* old = std::getenv("LC_ALL");
    hadAll_ = old != nullptr;
    if (hadAll_) oldAll_ = old;
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    kernel::SetTimeLocaleSource([] { return kernel::ReadTimeLocale(""); });
    dash::g_time = {7, 8, 9};
  }
  void TearDown() override {
    if (hadAll_) ::setenv("LC_ALL", oldAll_.c_str(), 1); else ::unsetenv("LC_ALL");
    DashboardClock::TearDown();
  }

 private:
  bool hadAll_ = false;
  std::string oldAll_;
};

TEST_F(GermanClock, ShowsTheTwentyFourHourClockWithItsLeadingZero) {
  OpenOnProfiles();
  EXPECT_TRUE(Shows("Time - 07:08:09 ", "clock_de_DE"));
  EXPECT_FALSE(std::filesystem::exists(configDir_ + "/trelvio/win.ini")) << "nothing written";
}

TEST_F(GermanClock, AnIntlSectionOverridesTheLocaleKeyByKey) {
  WriteWinIni("[intl]\niTime=0\nsTime=.\n");
  OpenOnProfiles();
  // The clock and separator from the file; the leading zero from the locale, and the
  // morning string, which the German locale lacks, is the built-in one.
  EXPECT_TRUE(Shows("Time - 07.08.09 AM", "clock_de_DE_intl"));
}

}  // namespace
