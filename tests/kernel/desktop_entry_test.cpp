// Desktop entries: the Exec line's quoting and field codes, and which entries run.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kernel/desktop_entry.h"

namespace {

using Args = std::vector<std::string>;

TEST(DesktopEntry, ExecLineSplitsByQuotingRules) {
  struct Case {
    const char* exec;
    Args expected;
  };
  // A field code standing alone takes its whole argument with it, while one inside an argument
  // leaves the rest, as in "--file=". A quoted empty argument is kept, and shell syntax stays
  // plain text.
  const Case cases[] = {
      {"gedit %U", {"gedit"}},
      {"  gedit   --new-window  ", {"gedit", "--new-window"}},
      {"\"/opt/My App/run\" --file=%f", {"/opt/My App/run", "--file="}},
      {R"(prog "say \"hi\"" "\$HOME" "\`x\`" "back\\slash")",
       {"prog", "say \"hi\"", "$HOME", "`x`", "back\\slash"}},
      {"prog 100%% %i %c %k", {"prog", "100%"}},
      {"prog \"\" last", {"prog", "", "last"}},
      {"prog a;b $(x) `y`", {"prog", "a;b", "$(x)", "`y`"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kernel::SplitExecLine(c.exec), c.expected) << c.exec;
  }
  EXPECT_EQ(kernel::SplitExecLine("prog \"unterminated"), std::nullopt);
  // With the field codes gone no argument is left to name a program.
  EXPECT_EQ(kernel::SplitExecLine("%f %U"), std::nullopt);
  EXPECT_EQ(kernel::SplitExecLine(""), std::nullopt);
  EXPECT_EQ(kernel::SplitExecLine("\"\" --help"), std::nullopt);
  // The dropped %f makes the empty string the first argument, and an empty program name is
  // refused.
  EXPECT_EQ(kernel::SplitExecLine("%f \"\""), std::nullopt);
}

TEST(DesktopEntry, OnlyApplicationEntriesWithExecRun) {
  // The first Exec of the main group wins: neither the repeated key nor the action group's Exec
  // may replace it. Blanks around "=" are ignored.
  const auto app = kernel::ParseDesktopEntry(
      "# comment\n[Desktop Entry]\nName=Edit\nType = Application\nExec=edit\\s--x %F\n"
      "Exec=second\nPath=/work\n[Desktop Action New]\nExec=other\n");
  ASSERT_TRUE(app);
  EXPECT_EQ(app->argv, (Args{"edit", "--x"}));  // \s is a blank, so it splits
  EXPECT_EQ(app->workingDirectory, "/work");

  // In order: wrong type, no Exec, wrong group, no group at all, an open quote, an empty program
  // name, and the start of a binary. That last literal is split because "E" would otherwise be
  // read as part of the hex escape.
  const char* refused[] = {
      "[Desktop Entry]\nType=Link\nURL=https://example.org\n",
      "[Desktop Entry]\nType=Application\nName=No command\n",
      "[Desktop Action New]\nType=Application\nExec=edit\n",
      "Type=Application\nExec=edit\n",
      "[Desktop Entry]\nType=Application\nExec=\"broken\n",
      "[Desktop Entry]\nType=Application\nExec=\"\" --help\n",
      "\x7f" "ELF\x02\x01\x01",
  };
  for (const char* text : refused) EXPECT_FALSE(kernel::ParseDesktopEntry(text)) << text;
}

}  // namespace
