/*
 * Checks the rules behind the Open dialog on POSIX systems without opening a window: the rows of
 * the folder tree, the list of drives, which files a pattern shows, what a typed name means and
 * how a long path is shortened. These are plain functions, so most checks pass strings in and
 * compare the result with a table of cases. The two tests that need real files build an
 * ftest::FileTree, which lays out a temporary folder in its constructor and removes it in its
 * destructor.
 */
#include <gtest/gtest.h>

#include "platform/kernel/folder_list.h"
#include "platform/shell/commdlg_folders.h"
#include "tests/commdlg/file_tree.h"

namespace {

TEST(FileDialogRules, TheTreeRunsFromTheRootToTheFolderAndItsSubfolders) {
  auto rows = shell::FolderRows("/home/ann", {"bin", "src"});
  // Stops here on a wrong count, since the loop below uses the row number as an index into the
  // five wanted rows.
  ASSERT_EQ(rows.size(), 5u);
  const struct {
    const char* name;
    const char* path;
    int depth;
    shell::FolderRow::Kind kind;
  } want[] = {
      {"/", "/", 0, shell::FolderRow::Open},         {"home", "/home", 1, shell::FolderRow::Open},
      {"ann", "/home/ann", 2, shell::FolderRow::Current}, {"bin", "/home/ann/bin", 3, shell::FolderRow::Closed},
      {"src", "/home/ann/src", 3, shell::FolderRow::Closed},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, want[i].name);
    EXPECT_EQ(rows[i].path, want[i].path);
    EXPECT_EQ(rows[i].depth, want[i].depth);
    EXPECT_EQ(rows[i].kind, want[i].kind) << i;
  }
  // At the root the first row is also the current folder, and the child's path is /etc with a
  // single slash.
  auto root = shell::FolderRows("/", {"etc"});
  ASSERT_EQ(root.size(), 2u);
  EXPECT_EQ(root[0].kind, shell::FolderRow::Current);
  EXPECT_EQ(root[1].path, "/etc");
  EXPECT_EQ(root[1].depth, 1);
}

TEST(FileDialogRules, DrivesFromTheHomeTheRootAndTheMountTable) {
  // A mount table writes a blank as a backslash and octal 040, which must come back as a blank in
  // the path. The root, proc and tmpfs rows are dropped; the network mounts stay.
  const char* table =
      "/dev/sda1 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sdb1 /media/ann/USB\\040STICK vfat rw 0 0\n"
      "server:/export /net/share nfs4 rw 0 0\n"
      "tmpfs /run/user/1000 tmpfs rw 0 0\n"
      "//nas/music /srv/music cifs rw 0 0\n";
  auto mounts = kernel::MountsFromTable(table);
  EXPECT_EQ(mounts, (std::vector<std::string>{"/media/ann/USB STICK", "/net/share", "/srv/music"}));
  auto drives = shell::MakeDrives("/home/ann", mounts);
  ASSERT_EQ(drives.size(), 5u);
  EXPECT_EQ(drives[0].label, "~ [home]");
  EXPECT_EQ(drives[1].label, "/ [root]");
  EXPECT_EQ(drives[2].label, "USB STICK [/media/ann/USB STICK]");
  // /home/annie begins with the same letters as /home/ann but is not inside it, so it falls to the
  // root, drive 1. A match has to end at a slash or at the end of the folder.
  const struct {
    const char* folder;
    int drive;
  } cases[] = {
      {"/home/ann/src", 0}, {"/home/ann", 0}, {"/home/annie", 1}, {"/etc", 1},
      {"/media/ann/USB STICK/photos", 2}, {"/net/share", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::DriveFor(drives, c.folder), c.drive) << c.folder;
}

// The home folder and the root are drives once each, whether or not the mount table lists
// them; a mount inside the home folder or beside it is a drive of its own.
TEST(FileDialogRules, TheHomeFolderAndTheRootInTheMountTable) {
  const struct {
    const char* home;
    std::vector<std::string> mounts;
    std::vector<std::string> labels;
  } cases[] = {
      {"/home/ann", {}, {"~ [home]", "/ [root]"}},
      {"/home/ann", {"/home/ann"}, {"~ [home]", "/ [root]"}},
      {"/home/ann", {"/"}, {"~ [home]", "/ [root]"}},
      {"/home/ann", {"/home/ann/usb"}, {"~ [home]", "/ [root]", "usb [/home/ann/usb]"}},
      {"/home/ann", {"/home/an"}, {"~ [home]", "/ [root]", "an [/home/an]"}},
      {"/home/ann", {"/home/annie"}, {"~ [home]", "/ [root]", "annie [/home/annie]"}},
      {"/home/ann", {"/home", "/home/ann"}, {"~ [home]", "/ [root]", "home [/home]"}},
      {"/", {"/media/x", "/"}, {"/ [root]", "x [/media/x]"}},  // the root as home: no "~"
  };
  for (const auto& c : cases) {
    std::vector<std::string> labels;
    for (const shell::Drive& d : shell::MakeDrives(c.home, c.mounts)) labels.push_back(d.label);
    EXPECT_EQ(labels, c.labels) << c.home << " with " << c.mounts.size() << " mounts";
  }
  // A folder is on the drive of the longest path that holds it.
  const auto drives = shell::MakeDrives("/home/ann", {"/home"});
  // Drive 2 is /home here. /home/ann/src lies in drives 0, 1 and 2 and goes to 0, whose path is
  // the longest; /homely lies in the root alone.
  const struct {
    const char* folder;
    int drive;
  } on[] = {{"/home/ann/src", 0}, {"/home/ann", 0}, {"/home/an", 2},
            {"/home", 2},         {"/homely", 1},   {"/", 1}};
  for (const auto& c : on) EXPECT_EQ(shell::DriveFor(drives, c.folder), c.drive) << c.folder;
}

TEST(FileDialogRules, WhichFilesAPatternShows) {
  const std::string programs = "*.exe;*.com;*.bat;*.pif;*.desktop";
  // The execute bit counts when the list holds one of the program patterns; with *.sh alone, tool
  // is judged by its name and stays out. A hidden name is left out even with the bit set.
  const struct {
    const char* name;
    bool executable;
    const char* patterns;
    bool shown;
  } cases[] = {
      {"tool", true, programs.c_str(), true},       // the execute bit makes a program
      {"tool", false, programs.c_str(), false},
      {"SETUP.EXE", false, programs.c_str(), true},  // and so does the name
      {"app.desktop", false, programs.c_str(), true},
      {".hidden", true, programs.c_str(), false},
      {"run.sh", true, "*.sh", true},
      {"RUN.SH", false, "*.sh", true},
      {"tool", true, "*.sh", false},                // a pattern of the user's: names only
      {"tool", true, "*.EXE", true},                // a program pattern in any case,
      {"tool", true, "*.txt; *.Com ", true},        // anywhere in the list, blanks around
      {"tool", true, "*.exe.txt", false},           // but whole
      {"readme", false, "*.*", true},               // "*.*" with no dot in the name
      {"a.txt", false, "*.sh;*.txt", true},
      {"ab", false, "a?", true},
  };
  for (const auto& c : cases) {
    kernel::FolderEntry e;
    e.name = c.name;
    e.executable = c.executable;
    EXPECT_EQ(shell::FileShown(e, c.patterns), c.shown) << c.name << " " << c.patterns;
  }
}

TEST(FileDialogRules, WhatATypedNameMeans) {
  ftest::FileTree tree;
  const std::string home = tree.Path("docs");
  const struct {
    std::string text;
    shell::Typed::Kind kind;
    std::string where;  // folder, or path
    std::string pattern;
  } cases[] = {
      {"  My Tools/run me.sh ", shell::Typed::File, tree.Path("My Tools/run me.sh"), ""},
      {"my tools/RUN ME.SH", shell::Typed::File, tree.Path("My Tools/run me.sh"), ""},  // as DOS would
      {tree.Path("tool"), shell::Typed::File, tree.Path("tool"), ""},
      {"My Tools", shell::Typed::Folder, tree.Path("My Tools"), ""},
      {"docs/..", shell::Typed::Folder, tree.Path(), ""},
      {"~", shell::Typed::Folder, home, ""},
      {"~/a.txt", shell::Typed::File, tree.Path("docs/a.txt"), ""},
      {"*.sh", shell::Typed::Filter, tree.Path(), "*.sh"},
      {"My Tools/*.txt", shell::Typed::Filter, tree.Path("My Tools"), "*.txt"},
      {"gone/*.txt", shell::Typed::Missing, tree.Path("gone"), "*.txt"},
      {"nothing here", shell::Typed::Missing, tree.Path("nothing here"), ""},
      {"   ", shell::Typed::Nothing, "", ""},
      {"caf\xe9.sh", shell::Typed::File, tree.Path("caf\xc3\xa9.sh"), ""},  // typed é, a UTF-8 name
      {"CAF\xc3\xa9.SH", shell::Typed::File, tree.Path("caf\xc3\xa9.sh"), ""},
  };
  for (const auto& c : cases) {
    shell::Typed t = shell::ResolveTyped(c.text, tree.Path(), home);
    EXPECT_EQ(t.kind, c.kind) << c.text;
    // Folder and Filter give their place in folder, the other kinds in path. A pattern in a
    // missing folder is Missing: path names that folder, and the pattern is still returned.
    EXPECT_EQ(t.kind == shell::Typed::Folder || t.kind == shell::Typed::Filter ? t.folder : t.path, c.where) << c.text;
    EXPECT_EQ(t.pattern, c.pattern) << c.text;
  }
}

TEST(FileDialogRules, TheLabelKeepsTheEndOfALongPath) {
  // Measures by length: a string fits when it has at most n bytes. /.../projects/trelvio is
  // exactly 21 long, so it fits 21; at 15 one more folder is dropped, which leaves 12. The last
  // case shows that the final name is kept whole even when it does not fit.
  auto fitsIn = [](size_t n) { return [n](const std::string& s) { return s.size() <= n; }; };
  EXPECT_EQ(shell::ShortenPath("/home/ann", fitsIn(20)), "/home/ann");
  EXPECT_EQ(shell::ShortenPath("/home/ann/projects/trelvio", fitsIn(21)), "/.../projects/trelvio");
  EXPECT_EQ(shell::ShortenPath("/home/ann/projects/trelvio", fitsIn(15)), "/.../trelvio");
  EXPECT_EQ(shell::ShortenPath("/home/ann/averyveryverylongname", fitsIn(10)), "/.../averyveryverylongname");
}

TEST(FileDialogRules, FoldersThatCannotBeOpened) {
  ftest::FileTree tree;
  // Root passes over permission bits, so the locked folder would open for it and the check would
  // fail.
  if (::geteuid() != 0) {
    EXPECT_FALSE(kernel::ListFolder(tree.Path("locked")));
  }
  EXPECT_FALSE(kernel::ListFolder(tree.Path("gone")));
  EXPECT_FALSE(kernel::ListFolder(tree.Path("tool")));
  auto entries = kernel::ListFolder(tree.Path());
  ASSERT_TRUE(entries);
  // Guards against a loop that passes because secret was not listed at all.
  bool sawSecret = false;
  for (const auto& e : *entries) {
    if (e.name == "secret") {
      sawSecret = true;
      // Mode 0311 gives the owner write and execute but no read, so the file is listed as a
      // program that cannot be read; root could read it regardless.
      EXPECT_TRUE(e.executable);
      if (::geteuid() != 0) {
        EXPECT_FALSE(e.readable);
      }
    }
  }
  EXPECT_TRUE(sawSecret);
}

}  // namespace
