// Writing profile files: the exact bytes after each edit, refusals that leave the file
// alone, permission modes and folders that cannot be written.
#include <filesystem>
#include <string>

#include "tests/kernel/kernel_fixture.h"

namespace {

using kerneltest::ModeOf;
using kerneltest::ProfileTest;
using kerneltest::ReadFile;

// Edits profile files through the win:: calls and then looks at the disk itself: bytes, modes,
// inode numbers and folder entries. Reading the raw file matters because a parser would forgive a
// lost blank line or a changed line end. In the table, a null key asks for the section to be
// deleted and a null value for the key; an empty value is stored. Tests that need an existing file
// put it in place first, since the call under test edits whatever it finds there.
struct WriteCase {
  const char* name;
  const char* before;  // null: no file
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

class ProfileWriteTest : public ProfileTest {};

TEST_F(ProfileWriteTest, EditsChangeOnlyTheirLines) {
  // Replacing touches the first match, while deleting takes every copy, so k=1, K=2 loses both
  // lines. New lines copy the file's own line end. A new section is set off by one blank line,
  // added when the file doesn't already end in one: "[A]\nk=1" first gets its missing newline and
  // then the blank line, "[A]\nk=1\n\n" gets neither.
  const WriteCase cases[] = {
      {"new file", nullptr, "Coordinates", "X", "259", "[Coordinates]\nX=259\n"},
      {"new key after the last key, before blank lines", "[A]\nk=1\n\n[B]\nm=2\n", "A", "n",
       "3", "[A]\nk=1\nn=3\n\n[B]\nm=2\n"},
      {"new key before a trailing comment", "; top\n[U]\nfree text\n[A]\n; note\nk=1\n; end\n",
       "A", "k2", "v", "; top\n[U]\nfree text\n[A]\n; note\nk=1\nk2=v\n; end\n"},
      {"new key in a section without keys", "[A]\n[B]\n", "a", "k", "1", "[A]\nk=1\n[B]\n"},
      {"replace keeps the key's spelling and spacing", "[A]\n  Key = old\n", "a", "KEY", "new",
       "[A]\n  Key = new\n"},
      {"replace a quoted value", "[A]\nk=\"x y\"\nz=1\n", "A", "k", "2", "[A]\nk=2\nz=1\n"},
      {"replace the first of duplicates", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n"},
      {"first of duplicate sections", "[A]\nk=1\n[a]\nk=2\n", "A", "k", "3",
       "[A]\nk=3\n[a]\nk=2\n"},
      {"CRLF style kept", "[A]\r\nk=1\r\n", "A", "n", "2", "[A]\r\nk=1\r\nn=2\r\n"},
      {"CRLF new section", "[A]\r\nk=1\r\n", "B", "n", "2", "[A]\r\nk=1\r\n\r\n[B]\r\nn=2\r\n"},
      {"CR-only style kept", "[A]\rk=1\r", "A", "n", "2", "[A]\rk=1\rn=2\r"},
      {"new section after a file without final newline", "[A]\nk=1", "B", "x", "y",
       "[A]\nk=1\n\n[B]\nx=y\n"},
      {"new key after a last line without newline", "[A]\nk=1", "A", "x", "y",
       "[A]\nk=1\nx=y\n"},
      {"new section after a blank last line", "[A]\nk=1\n\n", "B", "x", "y",
       "[A]\nk=1\n\n[B]\nx=y\n"},
      {"keys before any section are left alone", "k=0\n[A]\n", "A", "k", "1",
       "k=0\n[A]\nk=1\n"},
      {"blanks around names are trimmed", "[ A ]\nk=1\n", " a ", " k ", "2", "[ A ]\nk=2\n"},
      {"empty value", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
      {"delete a key", "[A]\nk=1\nm=2\n", "A", "k", nullptr, "[A]\nm=2\n"},
      {"delete every copy of a key", "[A]\nk=1\nK=2\nm=3\n", "A", "k", nullptr, "[A]\nm=3\n"},
      {"delete a missing key", "[A]\nm=2\n", "A", "k", nullptr, "[A]\nm=2\n"},
      {"delete a section", "[A]\nk=1\n\n[B]\nm=2\n", "A", nullptr, nullptr, "\n[B]\nm=2\n"},
      {"delete the last section", "[A]\nk=1\n[B]\nm=2\n", "b", nullptr, "ignored",
       "[A]\nk=1\n"},
      {"delete duplicate sections", "[A]\nk=1\n[B]\n[a]\nk=2\n", "A", nullptr, nullptr,
       "[B]\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WindowsDir() + "/case.ini";
    std::filesystem::remove(path);
    // The cache is one shared instance and the rows reuse one file name, so without this a row
    // could be answered from what the previous row left in memory.
    kernel::ProfileCache::Instance().Clear();
    if (c.before) Prepare("case.ini", c.before);
    EXPECT_EQ(win::WritePrivateProfileString(c.section, c.key, c.value, "case.ini"), win::TRUE);
    EXPECT_EQ(ReadFile(path), c.after);
  }
}

TEST_F(ProfileWriteTest, ReadsSeeWhatWasWritten) {
  ASSERT_TRUE(win::WritePrivateProfileString("Applications", "App_1", "/home/u/apps/edit",
                                             "trelvio.ini"));
  ASSERT_TRUE(win::WritePrivateProfileString("Applications", "Select", "-1", "trelvio.ini"));
  char buffer[140];
  win::GetPrivateProfileString("applications", "app_1", "", buffer, sizeof buffer,
                               "trelvio.ini");
  EXPECT_STREQ(buffer, "/home/u/apps/edit");
  // The call returns an unsigned number, so a stored -1 has to be cast back before it compares
  // equal.
  EXPECT_EQ(static_cast<int>(win::GetPrivateProfileInt("Applications", "Select", 0,
                                                       "trelvio.ini")),
            -1);
  ASSERT_TRUE(win::WritePrivateProfileString("Applications", "Select", nullptr, "trelvio.ini"));
  EXPECT_EQ(win::GetPrivateProfileInt("Applications", "Select", 7, "trelvio.ini"), 7u);
  ASSERT_TRUE(win::WritePrivateProfileString("Applications", nullptr, nullptr, "trelvio.ini"));
  // 4 is the length of "gone" without its terminator: the section's removal took App_1 with it,
  // and the default came back.
  EXPECT_EQ(win::GetPrivateProfileString("Applications", "App_1", "gone", buffer,
                                         sizeof buffer, "trelvio.ini"),
            4);
}

TEST_F(ProfileWriteTest, WinIniIsOneFileWhateverTheCase) {
  ASSERT_TRUE(win::WriteProfileString("windows", "run", "a"));
  ASSERT_TRUE(win::WritePrivateProfileString("Windows", "Run", "b", "WIN.INI"));
  // The second write finds the first one's section and key in spite of the different case, so the
  // value alone changes and the older spelling stays.
  EXPECT_EQ(ReadFile(WindowsDir() + "/win.ini"), "[windows]\nrun=b\n");
  EXPECT_FALSE(std::filesystem::exists(WindowsDir() + "/WIN.INI"));
}

TEST_F(ProfileWriteTest, UnchangedValueLeavesTheFileAlone) {
  const std::string path = Prepare("same.ini", "[A]\nk=1\n");
  struct stat before, after;
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  EXPECT_TRUE(win::WritePrivateProfileString("A", "k", "1", "same.ini"));
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // Putting a new file in the old one's place would give a new inode number, so an equal number
  // shows that no replacement took place, even one with identical bytes.
  EXPECT_EQ(before.st_ino, after.st_ino);
  // Removing what is not there creates no file.
  EXPECT_TRUE(win::WritePrivateProfileString("A", "k", nullptr, "absent.ini"));
  EXPECT_FALSE(std::filesystem::exists(WindowsDir() + "/absent.ini"));
}

TEST_F(ProfileWriteTest, TextThatWouldForgeOtherLinesIsRefused) {
  const std::string original = "[A]\nk=1\n";
  const std::string path = Prepare("forge.ini", original);
  struct Refusal {
    const char* section;
    const char* key;
    const char* value;
  };
  // Each text would read back as something else. A line break starts a new line, "Count=9;x" would
  // be split at its first equals sign and set Count, "[B]" as a key looks like a section header, "
  // ;k" becomes a comment once its blank is trimmed, and "A]x" closes the header early.
  const Refusal refusals[] = {
      {"A", "k", "1\n[Settings]\nOnTop=1"}, {"A", "k", "1\rx=2"},
      {"A", "k\nx", "1"},                   {"A\r\n[B", "k", "1"},
      {"A", "Count=9;x", "y"},              {"A", "[B]", "1"},
      {"A", " ;k", "1"},                    {"A]x", "k", "1"},
  };
  for (const Refusal& r : refusals) {
    EXPECT_EQ(win::WritePrivateProfileString(r.section, r.key, r.value, "forge.ini"), win::FALSE)
        << r.section << "/" << r.key;
  }
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_EQ(win::WritePrivateProfileString(nullptr, "k", "1", "forge.ini"), win::FALSE);
  // With all three null there is no edit to make, which counts as success, whereas a key without a
  // section is an error.
  EXPECT_EQ(win::WritePrivateProfileString(nullptr, nullptr, nullptr, "forge.ini"), win::TRUE);
  EXPECT_EQ(ReadFile(path), original);
}

TEST_F(ProfileWriteTest, NewFilesArePrivateAndExistingOnesKeepTheirMode) {
  ASSERT_TRUE(win::WritePrivateProfileString("A", "k", "1", "trelvio.ini"));
  EXPECT_EQ(ModeOf(WindowsDir()), 0700u);
  EXPECT_EQ(ModeOf(WindowsDir() + "/trelvio.ini"), 0600u);

  const std::string shared = Prepare("shared.ini", "[A]\n");
  ::chmod(shared.c_str(), 0644);
  ASSERT_TRUE(win::WritePrivateProfileString("A", "k", "1", "shared.ini"));
  // The file was widened to 0644 beforehand, so a write that applied the 0600 of new files here
  // would lock out its other readers.
  EXPECT_EQ(ModeOf(shared), 0644u);
}

TEST_F(ProfileWriteTest, ALinkIsFollowedAndKept) {
  const std::string target = scratch_ / "real.ini";
  kerneltest::WriteFile(target, "[A]\n");
  std::filesystem::create_directories(WindowsDir());
  std::filesystem::create_symlink(target, WindowsDir() + "/linked.ini");
  ASSERT_TRUE(win::WritePrivateProfileString("A", "k", "1", "linked.ini"));
  // Renaming a finished file over the link's own path would turn the link into a plain file and
  // leave the target with its old text.
  EXPECT_TRUE(std::filesystem::is_symlink(WindowsDir() + "/linked.ini"));
  EXPECT_EQ(ReadFile(target), "[A]\nk=1\n");
}

TEST_F(ProfileWriteTest, NoWindowsDirectoryMeansFalse) {
  // The configuration home is a file, so the folder cannot be made.
  kerneltest::WriteFile(scratch_ / "config", "not a folder");
  EXPECT_EQ(win::WritePrivateProfileString("A", "k", "1", "trelvio.ini"), win::FALSE);
  // A missing folder in a path given by the caller makes the write fail.
  EXPECT_EQ(win::WritePrivateProfileString("A", "k", "1", (scratch_ / "no/such/x.ini").c_str()),
            win::FALSE);
}

TEST_F(ProfileWriteTest, AFolderThatCannotBeWrittenKeepsTheOldFileWhole) {
  const std::string original = "[A]\nk=1\n";
  const std::string path = LockedProfile(original);
  // Permission bits don't hold back root, so the check is only meaningful without privileges. The
  // read after the refused write must still give 1, which shows that the new value didn't stay
  // behind in the cache.
  EXPECT_TRUE(kerneltest::HoldsUnprivileged([&] {
    return win::WritePrivateProfileString("A", "k", "2", path.c_str()) == win::FALSE &&
           win::GetPrivateProfileInt("A", "k", 0, path.c_str()) == 1;
  }));
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_EQ(LockedFolderEntries(), 1);  // no temporary file left behind
}

}  // namespace
