// The profile cache: unchanged files are not parsed again, changed ones are, and our own
// writes refresh it. Hostile files read without harm.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/kernel/kernel_fixture.h"

namespace {

using kerneltest::ProfileTest;
using kerneltest::ReadFile;
using kerneltest::WriteFile;

uint64_t Parses() { return kernel::ProfileCache::Instance().ParseCount(); }

std::string Value(const char* section, const char* key, const char* file = "cache.ini") {
  char buffer[256];
  win::GetPrivateProfileString(section, key, "<default>", buffer, sizeof buffer, file);
  return buffer;
}

class ProfileCacheTest : public ProfileTest {};

TEST_F(ProfileCacheTest, UnchangedFileIsParsedOnce) {
  Prepare("cache.ini", "[intl]\nsTime=:\niTime=1\n");
  const uint64_t start = Parses();
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(Value("intl", "sTime"), ":");
    EXPECT_EQ(win::GetPrivateProfileInt("intl", "iTime", 0, "cache.ini"), 1u);
  }
  EXPECT_EQ(Parses(), start + 1);
}

TEST_F(ProfileCacheTest, ChangedFileIsReadAgain) {
  kernel::ProfileCache::Instance().SetRecheckInterval(0);
  const std::string path = Prepare("cache.ini", "[A]\nk=1\n");
  EXPECT_EQ(Value("A", "k"), "1");

  WriteFile(path, "[A]\nk=22\n");  // new size
  EXPECT_EQ(Value("A", "k"), "22");

  // Same size, rewritten in place: only the modification time tells.
  WriteFile(path, "[A]\nk=33\n");
  const timespec times[2] = {{0, UTIME_OMIT}, {12345, 678}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(Value("A", "k"), "33");

  // Replaced by another file of the same size and time: the inode tells.
  const std::string other = WindowsDir() + "/other";
  WriteFile(other, "[A]\nk=44\n");
  ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
  std::filesystem::rename(other, path);
  EXPECT_EQ(Value("A", "k"), "44");

  std::filesystem::remove(path);
  EXPECT_EQ(Value("A", "k"), "<default>");
}

TEST_F(ProfileCacheTest, AnotherProgramsEditShowsAfterTheRecheckInterval) {
  const std::string path = Prepare("cache.ini", "[A]\nk=1\n");
  EXPECT_EQ(Value("A", "k"), "1");
  WriteFile(path, "[A]\nk=22\n");
  std::this_thread::sleep_for(
      std::chrono::nanoseconds(2 * kernel::ProfileCache::kDefaultRecheckNs));
  EXPECT_EQ(Value("A", "k"), "22");
}

TEST_F(ProfileCacheTest, OwnWritesRefreshTheCacheWithoutParsing) {
  Prepare("cache.ini", "[A]\nk=1\n");
  EXPECT_EQ(Value("A", "k"), "1");
  const uint64_t afterRead = Parses();
  ASSERT_TRUE(win::WritePrivateProfileString("A", "k", "2", "cache.ini"));
  EXPECT_EQ(Value("A", "k"), "2");
  EXPECT_EQ(Parses(), afterRead);
}

TEST_F(ProfileCacheTest, AnExternalEditBetweenOurWritesIsKept) {
  const std::string path = Prepare("cache.ini", "[A]\nk=1\n");
  ASSERT_TRUE(win::WritePrivateProfileString("A", "k", "2", "cache.ini"));
  WriteFile(path, "[A]\nk=2\nhand=edited\n");
  ASSERT_TRUE(win::WritePrivateProfileString("A", "m", "3", "cache.ini"));
  EXPECT_EQ(ReadFile(path), "[A]\nk=2\nhand=edited\nm=3\n");
}

TEST_F(ProfileCacheTest, HostileFilesReadWithoutHarm) {
  struct Hostile {
    const char* name;
    std::string bytes;
    const char* section;
    const char* key;
    const char* expected;
  };
  const std::string longLine(1 << 20, 'x');
  const Hostile cases[] = {
      {"binary", std::string("\0\xff\xfe[A]\0\n\x01k=\x02v\n[A]\nk=\xff\n", 22), "A", "k",
       "\xff"},
      {"NUL inside a value", std::string("[A]\nk=ab\0cd\n", 12), "A", "k", "ab"},
      {"overlong line", "[A]\n" + longLine + "\nk=after\n", "A", "k", "after"},
      {"overlong value", "[A]\nk=" + longLine + "\n", "A", "missing", "<default>"},
      {"CR-only line ends", "[A]\rk=1\rm=2", "A", "m", "2"},
      {"no final newline", "[A]\nk=last", "A", "k", "last"},
      {"duplicate sections", "[A]\nk=1\n[A]\nk=2\nm=3\n", "A", "k", "1"},
      {"unclosed header", "[A\nk=1\n", "A", "k", "1"},
      {"empty header", "[]\nk=1\n", "", "k", "1"},
      {"only line ends", "\r\r\n\n\r", "A", "k", "<default>"},
      {"only an equals sign", "=", "A", "k", "<default>"},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    kernel::ProfileCache::Instance().Clear();
    Prepare("hostile.ini", c.bytes);
    EXPECT_EQ(Value(c.section, c.key, "hostile.ini"), c.expected);
    // A write keeps every byte that was there before the new line.
    ASSERT_TRUE(win::WritePrivateProfileString("New", "key", "v", "hostile.ini"));
    const std::string after = ReadFile(WindowsDir() + "/hostile.ini");
    EXPECT_EQ(after.substr(0, c.bytes.size()), c.bytes);
    EXPECT_EQ(Value("New", "key", "hostile.ini"), "v");
  }
  char buffer[64];
  EXPECT_EQ(win::GetPrivateProfileString("A", "k", "d", buffer, 64, WindowsDir().c_str()), 1)
      << "a folder reads as no file";
}

TEST_F(ProfileCacheTest, AnUnreadableFileIsNeverOverwritten) {
  const std::string path = Prepare("secret.ini", "[A]\nk=1\n");
  for (const std::string& p : {scratch_.path(), scratch_ / "config"}) ::chmod(p.c_str(), 0755);
  if (::geteuid() == 0) {
    // The unprivileged child must own the folder, so only the file's mode stops it.
    for (const std::string& p : {WindowsDir(), path}) {
      ASSERT_EQ(::chown(p.c_str(), kerneltest::kUnprivileged, kerneltest::kUnprivileged), 0);
    }
  }
  ::chmod(path.c_str(), 0200);
  EXPECT_TRUE(kerneltest::HoldsUnprivileged([] {
    return win::WritePrivateProfileString("A", "m", "2", "secret.ini") == win::FALSE;
  }));
  // Readable again to look at it: a caller who is not root could not read it at 0200.
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(ReadFile(path), "[A]\nk=1\n");
}

}  // namespace

// A missing file's case-insensitive search is remembered only while the folders on the
// way are unchanged: a file made later by another program, in any case, shows.
TEST_F(ProfileCacheTest, AMissingFileThatAppearsLaterIsFound) {
  kernel::ProfileCache::Instance().SetRecheckInterval(0);
  char buffer[16];
  struct Step {
    const char* create;  // file made in the Windows directory before the read, or null
    const char* expect;
  } steps[] = {
      {nullptr, "none"},
      {nullptr, "none"},
      {"WIN.INI", "upper"},
      {nullptr, "upper"},
  };
  for (const auto& step : steps) {
    if (step.create) Prepare(step.create, "[intl]\nsTime=upper\n");
    win::GetPrivateProfileString("intl", "sTime", "none", buffer, sizeof buffer, "win.ini");
    EXPECT_STREQ(buffer, step.expect) << (step.create ? step.create : "(no change)");
  }
  // The folder itself missing at first, then made with the file in it.
  std::filesystem::remove_all(WindowsDir());
  win::GetPrivateProfileString("intl", "sTime", "none", buffer, sizeof buffer, "win.ini");
  EXPECT_STREQ(buffer, "none");
  Prepare("win.ini", "[intl]\nsTime=lower\n");
  win::GetPrivateProfileString("intl", "sTime", "none", buffer, sizeof buffer, "win.ini");
  EXPECT_STREQ(buffer, "lower");
}

// Reads measure time with the coarse monotonic clock: waiting for its next tick puts the
// next read past a 1 ns recheck interval.
void NextCoarseTick() {
  timespec start{}, now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &start);
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  } while (now.tv_sec == start.tv_sec && now.tv_nsec == start.tv_nsec);
}

// Past the recheck interval a file in a watched folder is looked at only when the folder
// reports a change; every kind of change made by another program still shows on the very
// next read.
TEST_F(ProfileCacheTest, AWatchedFileIsLookedAtAgainOnlyWhenItsFolderChanges) {
  auto& cache = kernel::ProfileCache::Instance();
  cache.SetRecheckInterval(1);  // every read is past the interval
  const std::string path = Prepare("cache.ini", "[A]\nk=1\n");
  EXPECT_EQ(Value("A", "k"), "1");
  const uint64_t checks = cache.DiskCheckCount();
  for (int i = 0; i < 5; ++i) {
    NextCoarseTick();
    EXPECT_EQ(Value("A", "k"), "1");
  }
  EXPECT_EQ(cache.DiskCheckCount(), checks);

  const timespec sameTime[2] = {{0, UTIME_OMIT}, {12345, 678}};
  struct Change {
    const char* what;
    std::function<void()> make;
    const char* expect;
  } changes[] = {
      {"rewritten, longer", [&] { WriteFile(path, "[A]\nk=22\n"); }, "22"},
      {"rewritten in place, same size",
       [&] {
         WriteFile(path, "[A]\nk=33\n");
         ::utimensat(AT_FDCWD, path.c_str(), sameTime, 0);
       },
       "33"},
      {"replaced by a rename",
       [&] {
         const std::string other = WindowsDir() + "/other";
         WriteFile(other, "[A]\nk=44\n");
         ::utimensat(AT_FDCWD, other.c_str(), sameTime, 0);
         std::filesystem::rename(other, path);
       },
       "44"},
      {"removed", [&] { std::filesystem::remove(path); }, "<default>"},
      {"made again", [&] { WriteFile(path, "[A]\nk=55\n"); }, "55"},
  };
  for (const Change& c : changes) {
    c.make();
    NextCoarseTick();
    EXPECT_EQ(Value("A", "k"), c.expect) << c.what;
    const uint64_t after = cache.DiskCheckCount();
    NextCoarseTick();
    EXPECT_EQ(Value("A", "k"), c.expect) << c.what << ", read again";
    EXPECT_EQ(cache.DiskCheckCount(), after) << c.what << ": nothing changed since";
  }
}

// A missing file, and a missing folder, made later by another program show at once.
TEST_F(ProfileCacheTest, AWatchedMissingFileShowsWhenMade) {
  kernel::ProfileCache::Instance().SetRecheckInterval(1);
  char buffer[16];
  auto read = [&] {
    NextCoarseTick();
    win::GetPrivateProfileString("intl", "sTime", "none", buffer, sizeof buffer, "win.ini");
    return std::string(buffer);
  };
  std::filesystem::remove_all(WindowsDir());
  EXPECT_EQ(read(), "none");
  EXPECT_EQ(read(), "none");
  std::filesystem::create_directories(WindowsDir());
  EXPECT_EQ(read(), "none");
  Prepare("WIN.INI", "[intl]\nsTime=upper\n");
  EXPECT_EQ(read(), "upper");
}

// Before the settings folder is made (a new user's, until the first save) the profiles'
// watch lies on the folder it will be made in, for its making only: a program writing its
// own files there neither wakes the loop nor sends a read to the disk. Once the folder is
// made, the watch moves into it and the parent no longer wakes the loop at all.
TEST_F(ProfileCacheTest, BeforeItsFolderIsMadeOnlyItsMakingCounts) {
  auto& cache = kernel::ProfileCache::Instance();
  cache.SetRecheckInterval(1);
  const std::string parent = scratch_ / "config";
  std::filesystem::remove_all(WindowsDir());
  std::filesystem::create_directories(parent);
  WriteFile(parent + "/other.conf", "x");
  char buffer[16];
  auto read = [&] {
    NextCoarseTick();
    win::GetPrivateProfileString("intl", "sTime", "none", buffer, sizeof buffer, "win.ini");
    return std::string(buffer);
  };
  auto wakes = [&] {
    pollfd p{cache.WatchWaitDescriptor(), POLLIN, 0};
    return poll(&p, 1, 0) > 0;
  };
  EXPECT_EQ(read(), "none");
  EXPECT_EQ(read(), "none");

  WriteFile(parent + "/other.conf", "y");
  EXPECT_FALSE(wakes()) << "a file written beside where the folder will be";
  const uint64_t checks = cache.DiskCheckCount();
  WriteFile(parent + "/new.tmp", "x");
  EXPECT_EQ(read(), "none");
  EXPECT_EQ(cache.DiskCheckCount(), checks) << "another file made there sent the read to disk";

  std::filesystem::create_directories(WindowsDir());
  EXPECT_EQ(read(), "none");
  EXPECT_GT(cache.DiskCheckCount(), checks) << "the folder's making was not seen";
  Prepare("win.ini", "[intl]\nsTime=made\n");
  EXPECT_EQ(read(), "made");
  WriteFile(parent + "/other.conf", "z");
  WriteFile(parent + "/newer.tmp", "x");
  EXPECT_FALSE(wakes()) << "the parent is still watched after the folder was made";
  Prepare("win.ini", "[intl]\nsTime=edited\n");
  EXPECT_EQ(read(), "edited");
}

// A profile that is a link to a file elsewhere is looked at on every read: its target's
// folder is not the one watched.
TEST_F(ProfileCacheTest, ALinkedProfileIsLookedAtEveryTime) {
  auto& cache = kernel::ProfileCache::Instance();
  cache.SetRecheckInterval(1);
  std::filesystem::create_directories(scratch_ / "elsewhere");
  const std::string target = scratch_ / "elsewhere/real.ini";
  WriteFile(target, "[A]\nk=1\n");
  std::filesystem::create_directories(WindowsDir());
  std::filesystem::create_symlink(target, WindowsDir() + "/cache.ini");
  EXPECT_EQ(Value("A", "k"), "1");
  const uint64_t checks = cache.DiskCheckCount();
  NextCoarseTick();
  EXPECT_EQ(Value("A", "k"), "1");
  EXPECT_EQ(cache.DiskCheckCount(), checks + 1);
  WriteFile(target, "[A]\nk=22\n");
  NextCoarseTick();
  EXPECT_EQ(Value("A", "k"), "22");
}
