// Reading profile files: names without case, trimming, quotes, first match, defaults,
// truncation and the integer rules.
#include <string>
#include <vector>

#include "platform/kernel/time_locale.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kerneltest::ProfileTest;

const char* const kSample =
    "; settings of the dashboard\n"
    "Orphan=before any section\n"
    "[Coordinates]\n"
    "X=259\n"
    "  y =  40  \n"
    "\n"
    "[Apps]\n"
    "Path = \"c:\\apps\\edit.exe\" \n"
    "Padded=\" two blanks \"\n"
    "Half=\"open\n"
    "Empty=\n"
    "TwoQuotes=\"\"\n"
    "TwoQuotesPadded=  \"\"  \n"
    "OneQuote=\"\n"
    "NoEquals line\n"
    "; Hidden=comment\n"
    "Dup=first\n"
    "Dup=second\n"
    "Eq=a=b\n"
    "[apps]\n"
    "Later=in a second section of that name\n"
    "[ Spaced ]\n"
    "k=v\n"
    "[Numbers]\n"
    "Neg=-5\n"
    "Plus=+7\n"
    "Junk=12abc\n"
    "Letters=abc\n"
    "Wrap=4294967297\n"
    "MinusZero=-0\n"
    "Blanks=  42  \n"
    "Quoted=\"17\"\n"
    "SignOnly=-\n";

struct StringCase {
  const char* section;
  const char* key;
  const char* def;
  int size;
  const char* expected;
};

class ProfileReadTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    Prepare("trelvio.ini", kSample);
  }
  std::string Read(const char* section, const char* key, const char* def, int size, int* ret) {
    std::vector<char> buffer(static_cast<size_t>(size) + 8, '#');
    *ret = win::GetPrivateProfileString(section, key, def, buffer.data(), size, "trelvio.ini");
    return std::string(buffer.data());
  }
};

TEST_F(ProfileReadTest, StringsFollowTheWindowsRules) {
  const StringCase cases[] = {
      {"Coordinates", "X", "d", 64, "259"},
      {"coordinates", "Y", "d", 64, "40"},  // case of names, blanks trimmed
      {"APPS", "path", "d", 64, "c:\\apps\\edit.exe"},
      {"Apps", "Padded", "d", 64, " two blanks "},  // quotes keep inner blanks
      {"Apps", "Half", "d", 64, "\"open"},          // an unpaired quote stays
      {"Apps", "Empty", "d", 64, ""},               // present but empty: not the default
      {"Apps", "TwoQuotes", "d", 64, ""},           // just the pair of quotes: empty
      {"Apps", "TwoQuotesPadded", "d", 64, ""},
      {"Apps", "TwoQuotes", "d", 1, ""},
      {"Apps", "OneQuote", "d", 64, "\""},          // one quote is no pair
      {"Apps", "NoEquals line", "d", 64, "d"},      // a line without '=' is no key
      {"Apps", "; Hidden", "d", 64, "d"},           // comments hold no keys
      {"Apps", "Dup", "d", 64, "first"},            // the first match wins
      {"Apps", "Eq", "d", 64, "a=b"},               // the first '=' splits
      {"Apps", "Later", "d", 64, "d"},              // only the first section of a name
      {"Spaced", "k", "d", 64, "v"},                // blanks inside the brackets trimmed
      {"Missing", "X", "fallback", 64, "fallback"},
      {"Coordinates", "Z", "trailing   ", 64, "trailing"},  // the default loses blanks
      {"Coordinates", "Z", nullptr, 64, ""},
      {"Coordinates", "X", "d", 4, "259"},  // size counts the terminator
      {"Coordinates", "X", "d", 3, "25"},
      {"Coordinates", "X", "d", 1, ""},
      {"Missing", "X", "long default", 5, "long"},
  };
  for (const StringCase& c : cases) {
    int ret = -1;
    const std::string got = Read(c.section, c.key, c.def, c.size, &ret);
    EXPECT_EQ(got, c.expected) << c.section << "/" << (c.key ? c.key : "(null)");
    EXPECT_EQ(ret, static_cast<int>(std::string(c.expected).size())) << c.key;
  }
}

TEST_F(ProfileReadTest, NoRoomMeansNothingWritten) {
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(win::GetPrivateProfileString("Coordinates", "X", "d", buffer, 0, "trelvio.ini"), 0);
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(win::GetPrivateProfileString("Coordinates", "X", "d", nullptr, 4, "trelvio.ini"), 0);
}

TEST_F(ProfileReadTest, IntegersTakeSignAndDigitsAndWrap) {
  struct IntCase {
    const char* key;
    int def;
    win::DWORD expected;
  };
  const IntCase cases[] = {
      {"Neg", 9, static_cast<win::DWORD>(-5)},
      {"Plus", 9, 7},
      {"Junk", 9, 12},
      {"Letters", 9, 0},  // text without digits reads as 0, not the default
      {"Wrap", 9, 1},     // modulo 2^32
      {"MinusZero", 9, 0},
      {"Blanks", 9, 42},
      {"Quoted", 9, 17},
      {"SignOnly", 9, 0},
      {"Absent", 9, 9},  // a missing key gives the default
      {"Absent", -1, static_cast<win::DWORD>(-1)},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(win::GetPrivateProfileInt("Numbers", c.key, c.def, "trelvio.ini"), c.expected)
        << c.key;
  }
  EXPECT_EQ(static_cast<int>(win::GetPrivateProfileInt("numbers", "NEG", 0, "trelvio.ini")), -5);
  EXPECT_EQ(win::GetPrivateProfileInt("Numbers", "Neg", 3, "no-such.ini"), 3u);
  EXPECT_EQ(win::GetPrivateProfileInt("Apps", "Empty", 3, "trelvio.ini"), 0u);
}

TEST_F(ProfileReadTest, NullKeyListsKeysAndNullSectionListsSections) {
  char buffer[64];
  int n = win::GetPrivateProfileString("Coordinates", nullptr, "d", buffer, sizeof buffer,
                                       "trelvio.ini");
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(n) + 1), std::string("X\0y\0", 5));

  // Cut short, the list still ends in two NULs.
  char small[4] = {'#', '#', '#', '#'};
  n = win::GetPrivateProfileString("Coordinates", nullptr, "d", small, 4, "trelvio.ini");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(std::string(small, 4), std::string("X\0\0\0", 4));

  // A section without keys, or none at all, gives an empty list: two NULs.
  char empty[3] = {'#', '#', '#'};
  EXPECT_EQ(win::GetPrivateProfileString("Missing", nullptr, "d", empty, 3, "trelvio.ini"), 0);
  EXPECT_EQ(std::string(empty, 3), std::string("\0\0#", 3));

  n = win::GetPrivateProfileString(nullptr, nullptr, "d", buffer, sizeof buffer, "trelvio.ini");
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)),
            std::string("Coordinates\0Apps\0Spaced\0Numbers\0", 32));
}

TEST_F(ProfileReadTest, BareNamesFindTheFileWithoutCase) {
  Prepare("win.ini", "[intl]\nsTime=.\n");
  char buffer[8];
  EXPECT_EQ(win::GetPrivateProfileString("intl", "sTime", ":", buffer, 8, "WIN.INI"), 1);
  EXPECT_STREQ(buffer, ".");
  EXPECT_EQ(win::GetProfileString("INTL", "stime", ":", buffer, 8), 1);
  EXPECT_STREQ(buffer, ".");
  // With a time locale that says nothing, a key the file lacks reads as the default.
  kernel::SetTimeLocaleSource([] { return kernel::TimeLocale{}; });
  EXPECT_EQ(win::GetPrivateProfileInt("intl", "iTime", 5, "win.ini"), 5u);
  kernel::SetTimeLocaleSource(nullptr);
}

TEST_F(ProfileReadTest, NamesWithASlashAreUsedAsGiven) {
  const std::string elsewhere = scratch_ / "Other.INI";
  kerneltest::WriteFile(elsewhere, "[S]\nk=1\n");
  EXPECT_EQ(win::GetPrivateProfileInt("S", "k", 0, elsewhere.c_str()), 1u);
  EXPECT_EQ(win::GetPrivateProfileInt("S", "k", 0, (scratch_ / "other.ini").c_str()), 1u);
  EXPECT_EQ(win::GetPrivateProfileInt("S", "k", 0, "Other.INI"), 0u);  // not in the Windows dir
}

}  // namespace
