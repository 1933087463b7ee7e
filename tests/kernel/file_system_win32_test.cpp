// The Windows file backends: replacement in one step with nothing left behind, identities
// that tell a changed file, nested folders, and the Windows directory under %APPDATA%.
#include <filesystem>
#include <string>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/file_access.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/system_sample.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kerneltest::ReadFile;
using kerneltest::ScratchFolder;

TEST(FilesWin32, ReplacementIsWholeAndLeavesNoTemporaryFile) {
  ScratchFolder scratch;
  const std::string path = scratch / "trelvio.ini";
  kerneltest::WriteFile(path, "[old]\r\nx=1\r\n");
  const auto before = kernel::StatIdentity(path);
  ASSERT_TRUE(before.has_value());
  const auto after = kernel::ReplaceFileAtomically(path, "[new]\r\ny=22\r\n");
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(ReadFile(path), "[new]\r\ny=22\r\n");
  EXPECT_EQ(after->size, 13);
  EXPECT_NE(*after, *before);
  EXPECT_EQ(kernel::StatIdentity(path), after);
  long entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(scratch.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(FilesWin32, AReplacementThatCannotBeMadeKeepsTheOldFile) {
  ScratchFolder scratch;
  EXPECT_FALSE(kernel::ReplaceFileAtomically(scratch / "no/such/folder/x.ini", "x").has_value());
  EXPECT_FALSE(kernel::StatIdentity(scratch / "missing.ini").has_value());
}

TEST(FilesWin32, FoldersAreMadeWithTheirParents) {
  ScratchFolder scratch;
  const std::string deep = scratch / "a/b/c";
  EXPECT_TRUE(kernel::MakeFolders(deep));
  EXPECT_TRUE(std::filesystem::is_directory(deep));
  EXPECT_TRUE(kernel::MakeFolders(deep));  // there already
  kerneltest::WriteFile(scratch / "file", "x");
  EXPECT_FALSE(kernel::MakeFolders(scratch / "file"));
}

TEST(FilesWin32, ProgramsAreKnownByTheirNames) {
  ScratchFolder scratch;
  for (const char* name : {"run.EXE", "go.cmd", "notes.txt"}) kerneltest::WriteFile(scratch / name, "x");
  EXPECT_TRUE(kernel::StatFile(scratch / "run.EXE")->executable);
  EXPECT_TRUE(kernel::StatFile(scratch / "go.cmd")->executable);
  EXPECT_FALSE(kernel::StatFile(scratch / "notes.txt")->executable);
  EXPECT_FALSE(kernel::StatFile(scratch.path())->regular);
  EXPECT_FALSE(kernel::StatFile(scratch / "none").has_value());
  kernel::FileBytes mapped(scratch / "notes.txt", kernel::kTextFileLimit);
  ASSERT_TRUE(mapped.ok());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.data()), mapped.size()), "x");
}

TEST(WindowsDirectoryWin32, IsTrelvioUnderAppData) {
  {
    testenv::ConfigHome home("C:\\Users\\me\\AppData\\Roaming\\");
    EXPECT_EQ(win::GetWindowsDirectory(), "C:/Users/me/AppData/Roaming/Trelvio");
  }
  // The answer is kept between calls: a changed %APPDATA% must still move it.
  testenv::ConfigHome other("D:\\Profiles\\me");
  EXPECT_EQ(win::GetWindowsDirectory(), "D:/Profiles/me/Trelvio");
}

TEST(SystemFiguresWin32, AreTheMachinesOwn) {
  EXPECT_GT(win::GetFreeSpace(0), 1024u * 1024u);
  const unsigned resources = kernel::SampleFreeResources();  // the kernel's part of USER's figure
  EXPECT_LE(resources, 100u);
  EXPECT_GT(resources, 0u);  // a test program holds hardly any GDI or USER objects
}

}  // namespace
