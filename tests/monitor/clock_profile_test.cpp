// The clock's settings as WIN.INI holds them: through the profile file, not a stand-in.
#include <gtest/gtest.h>

#include "monitor/clock.h"
#include "platform/kernel/settings_store.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

class ClockProfileTest : public kerneltest::ProfileTest {};

// A pair of quotes around a value is dropped, even with blanks outside it, but a lone quote is
// kept as the suffix. A longer suffix is cut to three characters, so nachm. shows as nac. The
// blank before the suffix stays even when the suffix is empty.
TEST_F(ClockProfileTest, ValuesOfJustTwoQuotesAreEmptySuffixesAndSeparators) {
  struct Case {
    const char* intl;
    const char* afternoon;
    const char* text;  // 13:07:03
  };
  const Case cases[] = {
      {"s2359=\"\"\nsTime=:\n", "", "1:07:03 "},
      {"s2359=  \"\"  \nsTime=:\n", "", "1:07:03 "},
      {"s2359=\"PM\"\nsTime=:\n", "PM", "1:07:03 PM"},
      {"s2359=\"\nsTime=\"\"\n", "\"", "10703 \""},
      {"s2359=\"nachm.\"\nsTime=:\n", "nac", "1:07:03 nac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intl);
    Prepare("win.ini", std::string("[intl]\niTime=0\ns1159=AM\n") + c.intl);
    // Each case has its own win.ini, so values cached from the one before must not answer for it.
    kernel::ProfileCache::Instance().Clear();
    ProfileSettingsStore winIni("win.ini");
    ClockSettings settings;
    const TimeFormat& format = settings.From(winIni);
    EXPECT_EQ(format.afternoon, c.afternoon);
    EXPECT_EQ(FormatTime(13, 7, 3, false, format), c.text);
  }
}

}  // namespace
