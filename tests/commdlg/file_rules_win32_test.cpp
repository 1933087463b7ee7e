// The Open dialog's rules on Windows, apart from its window: paths as Windows writes them,
// the tree from a drive's root, the drives' labels, what a typed name means with either
// slash, and the label's shortened path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/folder_list.h"
#include "platform/shell/commdlg_folders.h"
#include "tests/commdlg/windows_file_tree.h"
#include "platform/kernel/win32_api.h"

namespace {

TEST(FileDialogRulesWin32, PathsAreWindowsOwn) {
  const struct {
    const char* path;
    const char* base;
    const char* want;
  } cases[] = {
      {"C:\\Windows\\System32", "D:\\x", "C:\\Windows\\System32"},
      {"c:/windows/system32/", "D:\\x", "C:\\windows\\system32"},  // either slash, a capital
      {"C:\\a\\.\\b\\..\\c", "D:\\x", "C:\\a\\c"},
      {"C:\\..\\..", "D:\\x", "C:\\"},  // never above the root
      {"C:/", "D:\\x", "C:\\"},
      {"tools\\edit.exe", "C:\\Apps", "C:\\Apps\\tools\\edit.exe"},
      {"..", "C:\\Apps", "C:\\"},
      {"\\Windows", "D:\\Games\\old", "D:\\Windows"},  // the root of base's drive
      {"C:tools", "C:\\Apps", "C:\\Apps\\tools"},     // base's folder on its drive
      {"\\\\server\\share\\docs\\..\\a.txt", "C:\\", "\\\\server\\share\\a.txt"},
      {"//server/share/", "C:\\", "\\\\server\\share"},
      {"\\\\server\\share\\..", "C:\\", "\\\\server\\share"},
      {"b", "\\\\server\\share\\a", "\\\\server\\share\\a\\b"},
      {"\\x", "\\\\server\\share\\a", "\\\\server\\share\\x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kernel::NormalizePath(c.path, c.base), c.want) << c.path << " from " << c.base;
}

TEST(FileDialogRulesWin32, TheTreeRunsFromTheDrivesRoot) {
  // A share is one row, not a server row with a share row under it. The subfolders bin and src are
  // expected after the current folder, in that order.
  const struct {
    const char* current;
    std::vector<std::string> names, paths;
  } cases[] = {
      {"C:\\Users\\ann",
       {"C:\\", "Users", "ann", "bin", "src"},
       {"C:\\", "C:\\Users", "C:\\Users\\ann", "C:\\Users\\ann\\bin", "C:\\Users\\ann\\src"}},
      {"C:\\", {"C:\\", "bin", "src"}, {"C:\\", "C:\\bin", "C:\\src"}},
      {"\\\\server\\share\\docs",
       {"\\\\server\\share", "docs", "bin", "src"},
       {"\\\\server\\share", "\\\\server\\share\\docs", "\\\\server\\share\\docs\\bin",
        "\\\\server\\share\\docs\\src"}},
  };
  for (const auto& c : cases) {
    const auto rows = shell::FolderRows(c.current, {"bin", "src"});
    ASSERT_EQ(rows.size(), c.names.size()) << c.current;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].name, c.names[i]) << c.current << " row " << i;
      EXPECT_EQ(rows[i].path, c.paths[i]) << c.current << " row " << i;
      // The last two rows are the subfolders. With five rows, 3 and 4 are Closed at depth 5 - 2 =
      // 3, row 2 is Current, and rows 0 and 1 are Open with their own index as depth.
      const bool below = i + 2 >= rows.size();
      EXPECT_EQ(rows[i].depth, below ? static_cast<int>(rows.size()) - 2 : static_cast<int>(i));
      EXPECT_EQ(rows[i].kind, below                     ? shell::FolderRow::Closed
                              : i + 3 == rows.size()    ? shell::FolderRow::Current
                                                        : shell::FolderRow::Open)
          << c.current << " row " << i;
    }
  }
}

TEST(FileDialogRulesWin32, DrivesAsWindows31ListedThem) {
  using K = kernel::DriveInfo;
  // The label is the drive letter and, in brackets, the volume name in lower case. A network drive
  // shows its share instead and falls back to the volume name when the share is empty; with
  // neither, the letter stands alone.
  const struct {
    K drive;
    const char* label;
  } cases[] = {
      {{"C:\\", K::Fixed, "SYSTEM", ""}, "c: [system]"},
      {{"D:\\", K::Fixed, "", ""}, "d:"},
      {{"A:\\", K::Removable, "DISK1", ""}, "a:"},  // a floppy is never read for it
      {{"E:\\", K::CdRom, "Trelvio 3.10", ""}, "e: [trelvio 3.10]"},
      {{"F:\\", K::Network, "DATA", "\\\\Server\\Apps"}, "f: \\\\server\\apps"},
      {{"G:\\", K::Network, "DATA", ""}, "g: [data]"},
      {{"R:\\", K::RamDisk, "RAM", ""}, "r: [ram]"},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::DriveLabel(c.drive), c.label) << c.drive.root;

  const std::vector<shell::Drive> drives = {{"a:", "A:\\"}, {"c: [system]", "C:\\"},
                                            {"f: \\\\server\\apps", "F:\\"}};
  // Folders are matched against the drive's path, whatever the case of the letters, and not
  // against its label: the share named in the label of F: is on no drive when given as a network
  // path. -1 means that no drive holds the folder.
  const struct {
    const char* folder;
    int drive;
  } folders[] = {{"C:\\", 1}, {"C:\\Windows", 1}, {"c:\\windows", 1}, {"A:\\x", 0},
                 {"F:\\tools", 2}, {"Z:\\tmp", -1}, {"\\\\server\\apps", -1}};
  for (const auto& f : folders) EXPECT_EQ(shell::DriveFor(drives, f.folder), f.drive) << f.folder;

  // The system's own: every letter in use, the one the program runs from among them.
  const std::vector<shell::Drive> system = shell::SystemDrives("");
  ASSERT_FALSE(system.empty());
  char windows[MAX_PATH] = "";
  // The call returns 0 on failure. The Windows folder lies on a drive that must exist, so -1 from
  // DriveFor would mean that its letter is missing from the list.
  ASSERT_GT(GetWindowsDirectoryA(windows, sizeof windows), 0u);
  EXPECT_GE(shell::DriveFor(system, windows), 0) << windows;
  for (const shell::Drive& d : system) {
    EXPECT_EQ(d.path.size(), 3u) << d.path;
    // Turns the capital letter of the path into the small one of the label: 'C' - 'A' + 'a' is
    // 'c'. The label may go on after these two characters, so the rest is not compared.
    const std::string letter{static_cast<char>(d.path[0] - 'A' + 'a'), ':'};
    EXPECT_EQ(d.label.substr(0, 2), letter);
  }
}

TEST(FileDialogRulesWin32, WhatATypedNameMeans) {
  ftest::WindowsFileTree tree;
  const std::string here = tree.Path();
  const std::string drive = here.substr(0, 2);
  // Relative names start from here. The file found under other capitals keeps the typed spelling
  // in its path. The case built with rfind goes up one folder and back down by the last part of
  // here: for C:\t\x the text is ..\x/Apps, which mixes both slashes.
  const struct {
    std::string text;
    shell::Typed::Kind kind;
    std::string where;  // folder, or path
    std::string pattern;
  } cases[] = {
      {"  My Tools\\run me.cmd ", shell::Typed::File, tree.Path("My Tools/run me.cmd"), ""},
      {"My Tools/run me.cmd", shell::Typed::File, tree.Path("My Tools/run me.cmd"), ""},
      {"my tools\\RUN ME.CMD", shell::Typed::File, tree.Path() + "\\my tools\\RUN ME.CMD", ""},
      {tree.Path("Apps/edit.exe"), shell::Typed::File, tree.Path("Apps/edit.exe"), ""},
      {"My Tools", shell::Typed::Folder, tree.Path("My Tools"), ""},
      {"My Tools\\", shell::Typed::Folder, tree.Path("My Tools"), ""},
      {"docs\\..", shell::Typed::Folder, here, ""},
      {"..\\" + here.substr(here.rfind('\\') + 1) + "/Apps", shell::Typed::Folder,
       tree.Path("Apps"), ""},
      {"*.txt", shell::Typed::Filter, here, "*.txt"},
      {"My Tools\\*.txt", shell::Typed::Filter, tree.Path("My Tools"), "*.txt"},
      {here + "/My Tools/*.cmd", shell::Typed::Filter, tree.Path("My Tools"), "*.cmd"},
      {drive + "*.exe", shell::Typed::Filter, here, "*.exe"},  // "C:" is the folder we are in
      {drive + "\\", shell::Typed::Folder, drive + "\\", ""},
      {"gone\\*.txt", shell::Typed::Missing, tree.Path("gone"), "*.txt"},
      {"nothing here", shell::Typed::Missing, tree.Path("nothing here"), ""},
      {"   ", shell::Typed::Nothing, "", ""},
  };
  for (const auto& c : cases) {
    const shell::Typed t = shell::ResolveTyped(c.text, here, "");
    EXPECT_EQ(t.kind, c.kind) << c.text;
    const bool folder = t.kind == shell::Typed::Folder || t.kind == shell::Typed::Filter;
    EXPECT_EQ(folder ? t.folder : t.path, c.where) << c.text;
    EXPECT_EQ(t.pattern, c.pattern) << c.text;
  }
}

TEST(FileDialogRulesWin32, UpAFolderAndTheNameInAPath) {
  // A root has no parent: a drive's root and a share both give an empty string. The step up from
  // C:\Windows keeps the backslash, since C: alone would mean the current folder on that drive.
  const struct {
    const char* folder;
    const char* parent;
  } cases[] = {{"C:\\Windows\\System32", "C:\\Windows"}, {"C:\\Windows", "C:\\"}, {"C:\\", ""},
               {"\\\\server\\share\\a", "\\\\server\\share"}, {"\\\\server\\share", ""}};
  for (const auto& c : cases) EXPECT_EQ(shell::ParentFolder(c.folder), c.parent) << c.folder;
  EXPECT_EQ(shell::NameOffset("C:\\Windows\\notepad.exe"), 11u);
  EXPECT_EQ(shell::NameOffset("C:\\notepad.exe"), 3u);
}

TEST(FileDialogRulesWin32, TheLabelKeepsTheEndOfALongPath) {
  auto fitsIn = [](size_t n) { return [n](const std::string& s) { return s.size() <= n; }; };
  // The full path is 31 characters and fits 31. At 30 the form that starts with System32, 27 long,
  // fits; at 26 it no longer does, and the next one takes 18. A share stays whole as the root, and
  // its result of 26 is kept although there is room for 20, since just the last name is left to
  // show.
  const struct {
    const char* path;
    size_t room;
    const char* shown;
  } cases[] = {
      {"C:\\Windows", 20, "C:\\Windows"},
      {"C:\\Windows\\System32\\drivers\\etc", 31, "C:\\Windows\\System32\\drivers\\etc"},
      {"C:\\Windows\\System32\\drivers\\etc", 30, "C:\\...\\System32\\drivers\\etc"},
      {"C:\\Windows\\System32\\drivers\\etc", 26, "C:\\...\\drivers\\etc"},
      {"C:\\Windows\\System32\\drivers\\etc", 18, "C:\\...\\drivers\\etc"},
      {"C:\\Windows\\System32\\drivers\\etc", 10, "C:\\...\\etc"},
      {"\\\\server\\share\\docs\\letters", 20, "\\\\server\\share\\...\\letters"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::ShortenPath(c.path, fitsIn(c.room)), c.shown) << c.path << " in " << c.room;
}

}  // namespace
