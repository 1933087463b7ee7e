// WIN.INI's clock settings from the time locale: the mapping from the locale's strings,
// the locales that give nothing, and WIN.INI reads that fall back on it.
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/time_locale.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kernel::TimeLocale;

// Checks how clock settings taken from the LC_TIME locale reach reads of WIN.INI. MapTimeLocale is
// tried on plain strings, ReadTimeLocale on locale names and on the environment, and the profile
// calls on a fake locale, so their results don't depend on the machine. The fake is installed
// through a process-wide source, which the fixture sets before a test and clears after it. Tests
// that need a real locale first probe for it with newlocale, which leaves the process locale
// alone.
bool Installed(const char* name) {
  const locale_t l = newlocale(LC_TIME_MASK, name, nullptr);
  if (l != nullptr) freelocale(l);
  return l != nullptr;
}

// The first hour conversion decides both the clock and the padding, and the text between hour and
// minutes becomes the separator. For "%l.%M %p" the blank-padded 12-hour %l gives "0" and "0", and
// the separator is ".".
TEST(TimeLocale, MapsTheFormatToTheFiveSettings) {
  struct Case {
    const char* what;
    const char* timeFormat;
    const char* amPmFormat;
    const char* am;
    const char* pm;
    // In order: morning string, evening string, separator, "1" for a 24-hour clock, "1" for a
    // leading zero. An empty {} means the locale gives no value, as with an empty am or pm string.
    TimeLocale want;
  } cases[] = {
      {"de_DE", "%T", "", "", "", {{}, {}, ":", "1", "1"}},
      {"fi_FI", "%H.%M.%S", "", "", "", {{}, {}, ".", "1", "1"}},
      {"en_US", "%r", "%I:%M:%S %p", "AM", "PM", {"AM", "PM", ":", "0", "1"}},
      {"%r without its own format", "%r", "", "AM", "PM", {"AM", "PM", ":", "0", "1"}},
      {"en_GB", "%T", "%l:%M:%S %P %Z", "am", "pm", {"am", "pm", ":", "1", "1"}},
      {"no seconds", "%R", "", "", "", {{}, {}, ":", "1", "1"}},
      {"blank-padded 24-hour", "%k:%M", "", "", "", {{}, {}, ":", "1", "0"}},
      {"blank-padded 12-hour", "%l.%M %p", "", "a", "p", {"a", "p", ".", "0", "0"}},
      {"unpadded by flag", "%-H:%M:%S", "", "", "", {{}, {}, ":", "1", "0"}},
      {"blank by flag", "%_I:%M", "", "", "", {{}, {}, ":", "0", "0"}},
      {"zero by flag", "%0k:%M", "", "", "", {{}, {}, ":", "1", "1"}},
      {"alternative digits", "%OH:%OM:%OS", "", "", "", {{}, {}, ":", "1", "1"}},
      {"suffix first", "%p %I:%M:%S", "", "AM", "PM", {"AM", "PM", ":", "0", "1"}},
      {"a word between", "%Hh%M", "", "", "", {{}, {}, "h", "1", "1"}},
      {"a literal per cent", "%H %% %M", "", "", "", {{}, {}, " % ", "1", "1"}},
      {"no minutes after the hour", "%H:%S", "", "", "", {{}, {}, {}, "1", "1"}},
      {"the first hour counts", "%H:%M (%I)", "", "", "", {{}, {}, ":", "1", "1"}},
      {"no hour", "%M:%S", "", "", "", {}},
      {"empty", "", "", "", "", {}},
      {"cut short", "%H:%", "", "", "", {{}, {}, {}, "1", "1"}},
      {"a missing morning string", "%I:%M:%S %p", "", "", "PM", {{}, "PM", ":", "0", "1"}},
      {"longer than three", "%I:%M %p", "", "vorm.", "nachm.", {"vorm.", "nachm.", ":", "0", "1"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kernel::MapTimeLocale(c.timeFormat, c.amPmFormat, c.am, c.pm), c.want) << c.what;
  }
}

TEST(TimeLocale, PlainAndMissingLocalesGiveNothingAndTheProcessLocaleStays) {
  // A null locale only queries. The name is copied because a later setlocale call may overwrite
  // the returned string.
  const std::string before = setlocale(LC_TIME, nullptr);
  for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NO.NOWHERE"}) {
    // A locale that doesn't exist gives the same empty result as the plain ones, not an error.
    EXPECT_EQ(kernel::ReadTimeLocale(name), TimeLocale{}) << name;
  }
  EXPECT_EQ(setlocale(LC_TIME, nullptr), before);
}

// The user's locale as setlocale finds it in the environment.
TEST(TimeLocale, GermanFromTheEnvironment) {
  if (!Installed("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed (make test makes it where it can)";
  const char* old = std::getenv("LC_ALL");
  // Copied before setenv, which may invalidate the pointer; afterwards old only tells whether the
  // variable was set at all.
  const std::string saved = old ? old : "";
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  // The empty name means the environment's locale. LC_ALL outranks LC_TIME and LANG, so setting it
  // alone is enough.
  const TimeLocale german = kernel::ReadTimeLocale("");
  if (old) ::setenv("LC_ALL", saved.c_str(), 1); else ::unsetenv("LC_ALL");
  EXPECT_EQ(german, (TimeLocale{{}, {}, ":", "1", "1"}));
}

// Three characters and the terminator exactly fill the four-byte buffer that String reads into.
TimeLocale Finnish() { return TimeLocale{"ap.", "ip.", ".", "1", "1"}; }

class WinIniLocale : public kerneltest::ProfileTest {
 protected:
  void SetUp() override {
    // The base sets up its part first and is torn down last, so the fake source lives wholly
    // inside it.
    ProfileTest::SetUp();
    kernel::SetTimeLocaleSource(&Finnish);
  }
  void TearDown() override {
    kernel::SetTimeLocaleSource(nullptr);
    ProfileTest::TearDown();
  }
  std::string String(const char* key, const char* file = "win.ini", const char* section = "intl") {
    // Room for three characters and the terminator. The "?" would show up if the call wrote
    // nothing.
    char buffer[4] = "?";
    win::GetPrivateProfileString(section, key, "def", buffer, sizeof buffer, file);
    return buffer;
  }
};

TEST_F(WinIniLocale, AMissingKeyTakesTheLocalesValueAndAFileValueWins) {
  // s1159, iTime and iTLZero are left out on purpose: those must come from the locale, while s2359
  // is present but empty.
  Prepare("win.ini", "[intl]\nsTime=-\ns2359=\n[windows]\nrun=\n");
  EXPECT_EQ(String("sTime"), "-") << "the file's value";
  EXPECT_EQ(String("s2359"), "") << "an empty value is a value";
  EXPECT_EQ(String("s1159"), "ap.");
  EXPECT_EQ(String("STIME", "WIN.INI", "INTL"), "-") << "names in any case";
  EXPECT_EQ(String("S1159", "WIN.INI", "Intl"), "ap.");
  // The default is 0, so a 1 can't be the caller's own value.
  EXPECT_EQ(win::GetPrivateProfileInt("intl", "iTime", 0, "win.ini"), 1u);
  EXPECT_EQ(win::GetPrivateProfileInt("intl", "iTLZero", 0, "win.ini"), 1u);
  // Only the clock's keys of WIN.INI's [intl].
  EXPECT_EQ(String("sDate"), "def");
  EXPECT_EQ(String("sTime", "win.ini", "windows"), "def");
  EXPECT_EQ(String("sTime", "trelvio.ini"), "def");
  EXPECT_EQ(win::GetPrivateProfileInt("intl", "iTime", 7, "trelvio.ini"), 7u);
}

TEST_F(WinIniLocale, AMissingFileIsNotWritten) {
  EXPECT_EQ(String("sTime"), ".");
  char buffer[4];
  // The result counts the characters without the terminator, and the locale's "ip." goes before
  // the caller's "PM".
  EXPECT_EQ(win::GetProfileString("intl", "s2359", "PM", buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "ip.");
  EXPECT_FALSE(std::filesystem::exists(WindowsDir() + "/win.ini"));
}

TEST_F(WinIniLocale, ALongValueIsCutLikeAStoredOne) {
  // Replaces the fixture's source for this test; TearDown clears it. Five characters go into a
  // four-byte buffer, so "vorm." ends as "vor".
  kernel::SetTimeLocaleSource([] { return TimeLocale{"vorm.", {}, {}, {}, {}}; });
  EXPECT_EQ(String("s1159"), "vor");
}

TEST_F(WinIniLocale, WithoutALocaleValueTheCallersDefaultStands) {
  // With all five settings absent, the lookup has to go on to the default passed by the caller.
  kernel::SetTimeLocaleSource([] { return TimeLocale{}; });
  EXPECT_EQ(String("s1159"), "def");
  EXPECT_EQ(win::GetPrivateProfileInt("intl", "iTime", 5, "win.ini"), 5u);
}

}  // namespace
