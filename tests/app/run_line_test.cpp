// The run-line edit: the worked table for a program in c:\qd, then the awkward lines a
// hand-edited file or another program can leave behind.
#include "app/run_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kNone = "<nothing written>";

struct Case {
  const char* before;
  bool box;
  const char* written;  // kNone: no write at all
};

std::string Show(const std::optional<std::string>& r) { return r ? "[" + *r + "]" : kNone; }
std::string Want(const char* w) { return w == kNone ? kNone : "[" + std::string(w) + "]"; }

void Check(const Case* cases, size_t n, const char* path) {
  for (size_t i = 0; i < n; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(Show(EditRunLine(c.before, path, c.box)), Want(c.written))
        << "line [" << c.before << "] box " << c.box;
  }
}

TEST(EditRunLine, WorkedTable) {
  const Case cases[] = {
      {"", true, "c:\\qd\\trelvio.exe"},
      {"", false, kNone},
      {"C:\\WINDOWS\\CLOCK.EXE", true, "c:\\windows\\clock.exe c:\\qd\\trelvio.exe"},
      {"c:\\qd\\trelvio.exe", true, kNone},
      {"c:\\qd\\trelvio.exe", false, ""},
      {"c:\\a\\one.exe c:\\qd\\trelvio.exe c:\\b\\two.exe", false, "c:\\a\\one.exe c:\\b\\two.exe"},
      {"c:\\qd\\trelvio.exe c:\\b\\two.exe", false, "c:\\b\\two.exe"},
      {"c:\\a\\one.exe c:\\qd\\trelvio.exe", false, "c:\\a\\one.exe"},
      {"d:\\old\\trelvio.exe", true, kNone},
      {"d:\\old\\trelvio.exe", false, ""},
      {"c:\\tools\\mytrelvio.exe", true, kNone},
      {"c:\\tools\\mytrelvio.exe c:\\a\\one.exe", false, "c:\\a\\one.exe"},
      {"C:\\A\\One.EXE c:\\qd\\trelvio.exe", true, kNone},
  };
  Check(cases, std::size(cases), "c:\\qd\\trelvio.exe");
}

TEST(EditRunLine, AwkwardLines) {
  const Case cases[] = {
      // Blanks at the ends: only the entry and one neighbouring blank go.
      {" c:\\qd\\trelvio.exe", false, ""},
      {"c:\\qd\\trelvio.exe ", false, ""},
      {" c:\\a\\one.exe c:\\qd\\trelvio.exe ", false, " c:\\a\\one.exe "},
      {"c:\\a\\one.exe ", true, "c:\\a\\one.exe  c:\\qd\\trelvio.exe"},
      // Doubled blanks elsewhere stay as they were.
      {"c:\\a\\one.exe  c:\\qd\\trelvio.exe  c:\\b\\two.exe", false,
       "c:\\a\\one.exe   c:\\b\\two.exe"},
      {"c:\\qd\\trelvio.exe  c:\\b\\two.exe", false, " c:\\b\\two.exe"},
      // Two entries holding the name: only the first goes, the second waits for next time.
      {"c:\\x\\trelvio.exe c:\\a\\one.exe d:\\y\\trelvio.exe", false,
       "c:\\a\\one.exe d:\\y\\trelvio.exe"},
      {"c:\\a\\one.exe d:\\y\\trelvio.exe", false, "c:\\a\\one.exe"},
      // Capitals: found whatever their case; a rewritten line is lower case throughout.
      {"C:\\QD\\TRELVIO.EXE C:\\B\\TWO.EXE", false, "c:\\b\\two.exe"},
      {"C:\\QD\\TRELVIO.EXE", true, kNone},
      // Only A to Z are lowered; other bytes pass unchanged.
      {"C:\\\xC4"
       "RGER\\\xC9"
       "DIT.EXE",
       true,
       "c:\\\xC4"
       "rger\\\xC9"
       "dit.exe c:\\qd\\trelvio.exe"},
  };
  Check(cases, std::size(cases), "c:\\qd\\trelvio.exe");
}

TEST(EditRunLine, RootDirectoryPathKeepsItsDoubledBackslash) {
  EXPECT_EQ(EditRunLine("", "c:\\\\trelvio.exe", true), "c:\\\\trelvio.exe");
}

TEST(EditRunLine, LinuxExecutablePath) {
  const Case cases[] = {
      {"", true, "/usr/games/trelvio"},
      {"/usr/bin/xclock", true, "/usr/bin/xclock /usr/games/trelvio"},
      {"/opt/trelvio/bin/trelvio", true, kNone},
      {"/usr/bin/xclock /opt/Trelvio/trelvio /usr/bin/xeyes", false,
       "/usr/bin/xclock /usr/bin/xeyes"},
  };
  Check(cases, std::size(cases), "/usr/games/trelvio");
}

TEST(EditRunLine, PathIsLowerCasedBeforeItIsAdded) {
  EXPECT_EQ(EditRunLine("", "C:\\QD\\TRELVIO.EXE", true), "c:\\qd\\trelvio.exe");
}

// Windows kept the line in 139 characters; here a long line is handled whole, so no
// entry is ever lost or cut.
TEST(EditRunLine, LongLinesAreKeptWhole) {
  std::string many;
  for (int i = 0; i < 40; ++i)
    many += (i ? " c:\\apps\\prog" : "c:\\apps\\prog") + std::to_string(i) + ".exe";
  ASSERT_GT(many.size(), 139u);

  const auto added = EditRunLine(many, "c:\\qd\\trelvio.exe", true);
  ASSERT_TRUE(added);
  EXPECT_EQ(*added, many + " c:\\qd\\trelvio.exe");

  // Our entry in the middle of the long line, on a word boundary.
  const size_t cut = many.find(' ', 200);
  const std::string line = many.substr(0, cut) + " c:\\qd\\trelvio.exe" + many.substr(cut);
  EXPECT_EQ(EditRunLine(line, "c:\\qd\\trelvio.exe", false), many);
}

TEST(LowerAscii, OnlyLettersAToZChange) {
  EXPECT_EQ(LowerAscii("AZaz@[`{09\xC0\xDE"), "azaz@[`{09\xC0\xDE");
}

TEST(ProgramName, FileNamePartOfEitherSeparator) {
  EXPECT_EQ(ProgramName("c:\\qd\\trelvio.exe"), "trelvio.exe");
  EXPECT_EQ(ProgramName("/usr/bin/trelvio"), "trelvio");
  EXPECT_EQ(ProgramName("trelvio"), "trelvio");
  EXPECT_EQ(ProgramName("/usr/bin/"), "");
}

TEST(EditRunLine, EmptyProgramNameNeverMatches) {
  EXPECT_EQ(EditRunLine("c:\\a\\one.exe", "/usr/bin/", false), std::nullopt);
}

}  // namespace
