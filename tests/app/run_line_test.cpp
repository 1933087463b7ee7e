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

TEST(EditRunLine, WorkedTableKeepsEveryOtherByte) {
  const Case cases[] = {
      {"", true, "c:\\qd\\trelvio.exe"},
      {"", false, kNone},
      {"C:\\WINDOWS\\CLOCK.EXE", true, "C:\\WINDOWS\\CLOCK.EXE c:\\qd\\trelvio.exe"},
      {"c:\\qd\\trelvio.exe", true, kNone},
      {"c:\\qd\\trelvio.exe", false, ""},
      {"c:\\a\\one.exe c:\\qd\\trelvio.exe c:\\b\\two.exe", false, "c:\\a\\one.exe c:\\b\\two.exe"},
      {"c:\\qd\\trelvio.exe c:\\b\\two.exe", false, "c:\\b\\two.exe"},
      {"c:\\a\\one.exe c:\\qd\\trelvio.exe", false, "c:\\a\\one.exe"},
      {"d:\\old\\trelvio.exe", true, kNone},
      {"d:\\old\\trelvio.exe", false, ""},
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
      // Two entries of the program: only the first goes, the second waits for next time.
      {"c:\\x\\trelvio.exe c:\\a\\one.exe d:\\y\\trelvio.exe", false,
       "c:\\a\\one.exe d:\\y\\trelvio.exe"},
      // Capitals: the name is found whatever its case; the rest keeps its capitals.
      {"C:\\QD\\TRELVIO.EXE C:\\B\\TWO.EXE", false, "C:\\B\\TWO.EXE"},
      {"C:\\QD\\TRELVIO.EXE", true, kNone},
      // Bytes above 127 pass unchanged.
      {"C:\\\xC4"
       "RGER\\\xC9"
       "DIT.EXE",
       true,
       "C:\\\xC4"
       "RGER\\\xC9"
       "DIT.EXE c:\\qd\\trelvio.exe"},
  };
  Check(cases, std::size(cases), "c:\\qd\\trelvio.exe");
}

// The line as a Linux desktop holds it: case-sensitive paths, blanks inside quotes, and
// names that merely contain the program's.
TEST(EditRunLine, EntriesAreWholePathsAndKeepTheirBytes) {
  const Case cases[] = {
      {"", true, "/usr/games/trelvio"},
      {"/usr/bin/xclock", true, "/usr/bin/xclock /usr/games/trelvio"},
      {"/opt/trelvio/bin/trelvio", true, kNone},
      {"/usr/bin/xclock /opt/Trelvio/trelvio /usr/bin/xeyes", false,
       "/usr/bin/xclock /usr/bin/xeyes"},
      // Other entries are never lower-cased, whether the line is written or not.
      {"/opt/CamelTool/Run", true, "/opt/CamelTool/Run /usr/games/trelvio"},
      {"/opt/CamelTool/Run /usr/games/trelvio", false, "/opt/CamelTool/Run"},
      {"/opt/CamelTool/Run /usr/games/TRELVIO", true, kNone},
      // A name that only contains the program's is someone else's entry.
      {"/home/u/trelvio-notes/sync.sh", true, "/home/u/trelvio-notes/sync.sh /usr/games/trelvio"},
      {"/home/u/trelvio-notes/sync.sh", false, kNone},
      {"/home/u/trelvio-notes/sync.sh /usr/games/trelvio", false, "/home/u/trelvio-notes/sync.sh"},
      {"/tools/mytrelvio /tools/trelvio.sh", true,
       "/tools/mytrelvio /tools/trelvio.sh /usr/games/trelvio"},
      {"/tools/trelvio/helper", false, kNone},
      // Either separator ends a folder.
      {"c:\\qd\\trelvio", false, ""},
      // A quoted run is part of its entry, blanks and all.
      {"\"/home/u/My Apps/trelvio\"", true, kNone},
      {"\"/home/u/My Apps/trelvio\"", false, ""},
      {"/bin/a \"/home/u/My Apps/trelvio\" /bin/b", false, "/bin/a /bin/b"},
      {"\"/opt/My Tools/run\" /bin/a", true, "\"/opt/My Tools/run\" /bin/a /usr/games/trelvio"},
      {"\"/opt/My Tools/run\" /usr/games/trelvio", false, "\"/opt/My Tools/run\""},
      {"/home/\"u v\"/trelvio /bin/a", false, "/bin/a"},
      // A quote left open takes the rest of the line into its entry.
      {"/bin/a \"/x/trelvio /bin/b", true, "/bin/a \"/x/trelvio /bin/b /usr/games/trelvio"},
      {"/bin/a \"/x/y /bin/trelvio", false, "/bin/a"},
  };
  Check(cases, std::size(cases), "/usr/games/trelvio");
}

TEST(EditRunLine, PathWithABlankIsAddedInQuotes) {
  const Case cases[] = {
      {"", true, "\"/home/u/My Apps/trelvio\""},
      {"/bin/a", true, "/bin/a \"/home/u/My Apps/trelvio\""},
      {"/bin/a /home/u/my", true, "/bin/a /home/u/my \"/home/u/My Apps/trelvio\""},
      {"\"/home/u/My Apps/trelvio\" /bin/a", false, "/bin/a"},
      // The pieces an older version split the path into: the second ends in the name.
      {"/home/u/my apps/trelvio", true, kNone},
      {"/home/u/my apps/trelvio", false, "/home/u/my"},
  };
  Check(cases, std::size(cases), "/home/u/My Apps/trelvio");
}

TEST(EditRunLine, PathKeepsItsCapitals) {
  EXPECT_EQ(EditRunLine("", "/Opt/QD/Trelvio", true), "/Opt/QD/Trelvio");
  EXPECT_EQ(EditRunLine("/opt/qd/trelvio", "/Opt/QD/Trelvio", true), std::nullopt);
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
