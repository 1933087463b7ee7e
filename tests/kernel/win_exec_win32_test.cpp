// WinExec on Windows: a program runs through CreateProcess, a missing file is 2, what is
// no program and cannot be opened is 11.
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/kernel/kernel.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kerneltest::ScratchFolder;

bool AppearsWithin(const std::string& path, int ms) {
  for (int i = 0; i < ms / 10 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return std::filesystem::exists(path);
}

TEST(WinExecWin32, RunsAProgramWithItsArguments) {
  ScratchFolder scratch;
  const std::string marker = scratch / "ran";
  const std::string script = scratch / "Leave Marker.cmd";
  kerneltest::WriteFile(script, "@echo %1> \"" + marker + "\"\r\n");
  // The whole line names the file: it runs alone, blank in its name and all.
  EXPECT_GT(win::WinExec(script.c_str(), 1), 31u);
  ASSERT_TRUE(AppearsWithin(marker, 10000));
  std::filesystem::remove(marker);
  // A program and an argument, the program found along PATH.
  const std::string line = "cmd.exe /c echo hello> \"" + marker + "\"";
  EXPECT_GT(win::WinExec(line.c_str(), 1), 31u);
  ASSERT_TRUE(AppearsWithin(marker, 10000));
}

TEST(WinExecWin32, MissingFilesAndFoldersStartNothing) {
  ScratchFolder scratch;
  EXPECT_EQ(win::WinExec((scratch / "none.exe").c_str(), 1), 2u);
  EXPECT_EQ(win::WinExec("no-such-program-anywhere.exe", 1), 2u);
  EXPECT_EQ(win::WinExec("", 1), 2u);
  EXPECT_EQ(win::WinExec(nullptr, 1), 2u);
  EXPECT_EQ(win::WinExec(scratch.path().c_str(), 1), 11u);
}

}  // namespace
