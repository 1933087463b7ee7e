// The change watch on Windows: a quiet folder costs a look nothing and moves nothing, each
// kind of change moves it, and the folder watched can still be renamed and deleted. The
// profile cache on it: win.ini's folder is looked at again only after a change there.
#include "platform/kernel/folder_watch.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/kernel/kernel_fixture.h"
#include "platform/kernel/win32_api.h"

namespace {

namespace fs = std::filesystem;
using kerneltest::ScratchFolder;
using kerneltest::WriteFile;

// The system reports a change after it was made: waits, up to a limit, for the count to
// move on from `from`.
bool MovesOn(kernel::FolderWatch& watch, uint64_t from) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    if (watch.Generation() != from) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Gives a change made a moment ago the time to be reported, so that quiet means quiet.
void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

TEST(FolderWatchWin32, WhatCanBeWatched) {
  ScratchFolder scratch;
  fs::create_directories(scratch / "folder");
  WriteFile(scratch / "file.txt", "x");
  kernel::FolderWatch watch;
  EXPECT_TRUE(watch.Add(scratch / "folder"));
  EXPECT_TRUE(watch.Add(scratch / "folder"));  // again: the same watch
  EXPECT_TRUE(watch.Add(scratch.path() + "\\FOLDER"));  // the same folder to Windows
  EXPECT_FALSE(watch.Add(scratch / "missing"));
  EXPECT_FALSE(watch.Add(scratch / "file.txt"));
  EXPECT_TRUE(watch.Works());
  EXPECT_EQ(watch.WaitDescriptor(), -1);  // nothing for the loop to sleep on
}

TEST(FolderWatchWin32, EveryKindOfChangeMovesTheCountAndQuietDoesNot) {
  ScratchFolder scratch;
  const std::string folder = scratch / "watched";
  fs::create_directories(folder);
  WriteFile(folder + "/win.ini", "[intl]\r\n");
  fs::create_directories(scratch / "sibling");
  kernel::FolderWatch watch;
  ASSERT_TRUE(watch.Add(folder));
  Settle();
  uint64_t before = watch.Generation();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(watch.Generation(), before);

  // Outside the folder: a file of the parent and a file in a sibling folder.
  WriteFile(scratch / "beside.txt", "x");
  WriteFile(scratch / "sibling/other.ini", "x");
  Settle();
  EXPECT_EQ(watch.Generation(), before) << "a change outside the folder";

  const struct {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"a file made", [&] { WriteFile(folder + "/new.ini", "x"); }},
      {"a file written", [&] { WriteFile(folder + "/win.ini", "[intl]\r\niTime=1\r\n"); }},
      {"a file renamed", [&] { fs::rename(folder + "/new.ini", folder + "/old.ini"); }},
      {"a file made read-only",
       [&] { SetFileAttributesA((folder + "/old.ini").c_str(), FILE_ATTRIBUTE_READONLY); }},
      {"a file removed",
       [&] {
         SetFileAttributesA((folder + "/old.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
         fs::remove(folder + "/old.ini");
       }},
      {"a folder made in it", [&] { fs::create_directories(folder + "/sub"); }},
  };
  for (const auto& c : changes) {
    Settle();
    before = watch.Generation();
    c.make();
    EXPECT_TRUE(MovesOn(watch, before)) << c.what;
    Settle();
    before = watch.Generation();
    EXPECT_EQ(watch.Generation(), before) << c.what << ": nothing since";
  }
}

// The folder is open with every sharing mode: the user can rename it and delete it while
// the program runs, and either shows as a change.
TEST(FolderWatchWin32, TheWatchedFolderCanBeRenamedAndDeleted) {
  ScratchFolder scratch;
  const std::string folder = scratch / "Trelvio";
  fs::create_directories(folder);
  WriteFile(folder + "/win.ini", "x");
  kernel::FolderWatch watch;
  ASSERT_TRUE(watch.Add(folder));
  Settle();
  uint64_t before = watch.Generation();
  ASSERT_TRUE(MoveFileA(folder.c_str(), (scratch / "Renamed").c_str()))
      << "rename refused: " << GetLastError();
  EXPECT_TRUE(MovesOn(watch, before)) << "renamed";

  // Made again and watched, then deleted with what it holds.
  fs::create_directories(folder);
  WriteFile(folder + "/win.ini", "x");
  ASSERT_TRUE(watch.Add(folder));
  Settle();
  before = watch.Generation();
  ASSERT_TRUE(DeleteFileA((folder + "/win.ini").c_str()));
  ASSERT_TRUE(RemoveDirectoryA(folder.c_str())) << "delete refused: " << GetLastError();
  EXPECT_TRUE(MovesOn(watch, before)) << "deleted";
  Settle();
  watch.Generation();
  EXPECT_FALSE(fs::exists(folder));
  // A folder of that name made afterwards is a new one, watched anew.
  fs::create_directories(folder);
  EXPECT_TRUE(watch.Add(folder));
}

// A folder where a folder of ours is awaited: its files written or touched move nothing,
// the awaited folder's making does, and once it is no longer awaited nothing made there
// moves the count.
TEST(FolderWatchWin32, AnAwaitedFolderCountsOnlyNamesMadeThere) {
  ScratchFolder scratch;
  const std::string parent = scratch / "config";
  fs::create_directories(parent);
  WriteFile(parent + "/another.conf", "x");
  kernel::FolderWatch watch;
  EXPECT_FALSE(watch.AddAwaiting(scratch / "missing", "Trelvio"));
  ASSERT_TRUE(watch.AddAwaiting(parent, "Trelvio"));
  Settle();
  uint64_t before = watch.Generation();

  const struct {
    const char* what;
    std::function<void()> make;
  } quiet[] = {
      {"a file there written", [&] { WriteFile(parent + "/another.conf", "yy"); }},
      {"a file there made read-only",
       [&] { SetFileAttributesA((parent + "/another.conf").c_str(), FILE_ATTRIBUTE_READONLY); }},
  };
  for (const auto& c : quiet) {
    c.make();
    Settle();
    EXPECT_EQ(watch.Generation(), before) << c.what;
  }

  fs::create_directories(parent + "/Trelvio");
  EXPECT_TRUE(MovesOn(watch, before)) << "the awaited folder made";

  watch.ForgetAwaited(parent, "Trelvio");
  Settle();
  before = watch.Generation();
  WriteFile(parent + "/new.tmp", "x");
  Settle();
  EXPECT_EQ(watch.Generation(), before) << "a file made where nothing is awaited any more";
}

class ProfileWatchWin32 : public kerneltest::ProfileTest {
 protected:
  // A key of [intl] that the user's locale gives no value of its own.
  std::string Value(const char* key) {
    char buffer[64];
    win::GetProfileString("intl", key, "<default>", buffer, sizeof buffer);
    return buffer;
  }
  // A read as the clock makes it every second, past the recheck interval.
  std::string ReadLater(const char* key) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return Value(key);
  }
  // Reads until the value is `want` (the system reports a change a moment after it), for
  // less time than the cache trusts a quiet folder: what shows came through the watch.
  bool Shows(const char* key, const std::string& want) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (std::chrono::steady_clock::now() < end)
      if (ReadLater(key) == want) return true;
    return false;
  }
};

TEST_F(ProfileWatchWin32, WinIniIsLookedAtAgainOnlyAfterAChangeInItsFolder) {
  auto& cache = kernel::ProfileCache::Instance();
  cache.SetRecheckInterval(1'000'000);  // 1 ms: every read is past it
  const std::string path = Prepare("win.ini", "[intl]\r\nsDecimal=.\r\n");
  EXPECT_EQ(Value("sDecimal"), ".");
  Settle();
  EXPECT_EQ(ReadLater("sDecimal"), ".");
  const uint64_t checks = cache.DiskCheckCount();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ReadLater("sDecimal"), ".");
  EXPECT_EQ(cache.DiskCheckCount(), checks) << "a quiet folder is not looked at";

  const struct {
    const char* what;
    std::function<void()> make;
    const char* expect;
  } changes[] = {
      {"rewritten", [&] { WriteFile(path, "[intl]\r\nsDecimal=:\r\n"); }, ":"},
      {"replaced by a rename",
       [&] {
         WriteFile(WindowsDir() + "/other", "[intl]\r\nsDecimal=-\r\n");
         ASSERT_TRUE(MoveFileExA((WindowsDir() + "/other").c_str(), path.c_str(),
                                 MOVEFILE_REPLACE_EXISTING));
       },
       "-"},
      {"removed", [&] { fs::remove(path); }, "<default>"},
      {"made again", [&] { WriteFile(path, "[intl]\r\nsDecimal=h\r\n"); }, "h"},
  };
  for (const auto& c : changes) {
    c.make();
    EXPECT_TRUE(Shows("sDecimal", c.expect)) << c.what;
    Settle();
    EXPECT_EQ(ReadLater("sDecimal"), c.expect) << c.what;
    const uint64_t after = cache.DiskCheckCount();
    EXPECT_EQ(ReadLater("sDecimal"), c.expect) << c.what << ", read again";
    EXPECT_EQ(cache.DiskCheckCount(), after) << c.what << ": nothing changed since";
  }
}

// No win.ini and no folder yet, as for a new user: the folder and the file made later
// by another program show, and the user may rename the folder away meanwhile.
TEST_F(ProfileWatchWin32, AMissingWinIniShowsWhenMadeAndItsFolderMayGo) {
  kernel::ProfileCache::Instance().SetRecheckInterval(1'000'000);
  fs::remove_all(WindowsDir());
  EXPECT_EQ(ReadLater("sDecimal"), "<default>");
  Prepare("win.ini", "[intl]\r\nsDecimal=/\r\n");
  EXPECT_TRUE(Shows("sDecimal", "/"));
  ASSERT_TRUE(MoveFileA(WindowsDir().c_str(), (scratch_ / "config/moved").c_str()))
      << "the folder could not be renamed: " << GetLastError();
  EXPECT_TRUE(Shows("sDecimal", "<default>"));
  // A new folder of that name, looked at while still empty, then its win.ini.
  fs::create_directories(WindowsDir());
  Settle();
  EXPECT_EQ(ReadLater("sDecimal"), "<default>");
  Settle();
  Prepare("win.ini", "[intl]\r\nsDecimal=+\r\n");
  EXPECT_TRUE(Shows("sDecimal", "+"));
}

}  // namespace
