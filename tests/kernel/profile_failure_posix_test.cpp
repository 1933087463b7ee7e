// A save that cannot reach the disk is told on standard error, one line naming the file
// and the reason; the write still reports failure and nothing else changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/kernel/autostart.h"
#include "platform/kernel/kernel.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kerneltest::ProfileTest;

// Makes profile writes and autostart entries fail for real, by putting folders, files or
// permissions in their way, and compares the whole of standard error with the expected text.
// Comparing everything, not searching for a part, also catches a second line or a stray message.
// Save wraps a single write in its own capture, so output from the preparation stays out of the
// result.
class ProfileFailures : public ProfileTest {
 protected:
  // What one write of the settings prints, and whether it was refused.
  std::string Save(const char* file, bool* refused = nullptr) {
    ::testing::internal::CaptureStderr();
    const win::BOOL ok = win::WritePrivateProfileString("Applications", "Count", "2", file);
    if (refused) *refused = ok == win::FALSE;
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(ProfileFailures, AWriteThatFailsPrintsOneLineWithTheFileAndTheReason) {
  // The reasons are the system's own error texts, so each obstacle must lead to exactly one error.
  const struct {
    const char* name;
    std::function<void()> prepare;
    std::string file;     // under the scratch folder
    const char* message;  // the line, after "trelvio: cannot write <file>: "
  } cases[] = {
      {"trelvio.ini is a folder",
       [this] { std::filesystem::create_directories(WindowsDir() + "/trelvio.ini"); },
       "config/trelvio/trelvio.ini", "Is a directory"},
      {"a file where the settings folder should be",
       [this] {
         // Only the parent is made, because the next line puts a plain file at the settings
         // folder's own path.
         std::filesystem::create_directories(scratch_ / "config");
         kerneltest::WriteFile(WindowsDir(), "not a folder");
       },
       "config/trelvio/trelvio.ini", "Not a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole tree goes, since one case needs a folder where the other needs a file; the cache
    // is cleared so that nothing read in the last round is used again.
    std::filesystem::remove_all(scratch_ / "config");
    kernel::ProfileCache::Instance().Clear();
    c.prepare();
    bool refused = false;
    EXPECT_EQ(Save("trelvio.ini", &refused),
              "trelvio: cannot write " + (scratch_ / c.file) + ": " + c.message + "\n");
    EXPECT_TRUE(refused);
  }
}

TEST_F(ProfileFailures, AFolderThatDoesNotExistIsNamed) {
  // The name has a slash, so it is used as given, and the write does not make the absent folder.
  const std::string file = scratch_ / "gone/trelvio.ini";
  EXPECT_EQ(Save(file.c_str()), "trelvio: cannot write " + file + ": No such file or directory\n");
}

TEST_F(ProfileFailures, ASettingsFolderOnlyRootMayWriteIsTold) {
  const std::string path = LockedProfile("[Applications]\nCount=1\n");
  ::testing::internal::CaptureStderr();
  // Root passes permission checks, so the write runs in an unprivileged child. The capture starts
  // before it because the child inherits the redirected standard error.
  EXPECT_TRUE(kerneltest::HoldsUnprivileged([&] {
    return win::WritePrivateProfileString("Applications", "Count", "2", path.c_str()) ==
           win::FALSE;
  }));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "trelvio: cannot write " + path + ": Permission denied\n");
}

TEST_F(ProfileFailures, AWriteThatWorksPrintsNothing) {
  EXPECT_EQ(Save("trelvio.ini"), "");
  // Count is already 2 by now.
  EXPECT_EQ(Save("trelvio.ini"), "") << "nor one that changes nothing";
}

TEST_F(ProfileFailures, AnAutostartEntryThatCannotBeMadeIsTold) {
  // The parent folder must exist before a plain file can take the place of the autostart folder.
  std::filesystem::create_directories(scratch_ / "config");
  kerneltest::WriteFile(scratch_ / "config/autostart", "a file where the folder should be");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(kernel::MirrorRunLine("/opt/tools/clock", nullptr));
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(told, "trelvio: cannot write autostart entry " + (scratch_ / "config/autostart/") +
                      kernel::AutostartFileName("/opt/tools/clock") + ": Not a directory\n");
}

}  // namespace
