// GetFileTitle: the file name after the last folder separator.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/shell/shell.h"

namespace {

// Both kinds of slash separate folders, and whichever comes last decides. A path that ends in one
// has an empty title, which still counts as success.
TEST(GetFileTitle, TakesTheNameAfterTheLastSeparator) {
  struct Case {
    const char* path;
    const char* title;
  } cases[] = {
      {"/usr/bin/gedit", "gedit"},       {"c:\\apps\\edit.exe", "edit.exe"},
      {"mixed/dir\\file.txt", "file.txt"}, {"back\\slash/last", "last"},
      {"plain.exe", "plain.exe"},          {"/", ""},
      {"", ""},                            {"dir/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    char buffer[64];
    // The filler leaves no stray zero byte, so a missing terminator or an untouched buffer shows
    // in the comparison.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(win::GetFileTitle(c.path, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, c.title);
  }
}

TEST(GetFileTitle, ATitleThatDoesNotFitGivesTheSizeNeeded) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // "edit.exe" needs nine bytes with its terminator.
  EXPECT_EQ(win::GetFileTitle("c:\\apps\\edit.exe", buffer, 8), 9);
  EXPECT_EQ(buffer[0], 'x');  // untouched
  // A null buffer of size 0 is the way to ask for the size alone.
  EXPECT_EQ(win::GetFileTitle("c:\\apps\\edit.exe", nullptr, 0), 9);
  // Exactly fitting.
  char exact[9];
  EXPECT_EQ(win::GetFileTitle("/x/edit.exe", exact, 9), 0);
  EXPECT_STREQ(exact, "edit.exe");
}

}  // namespace
