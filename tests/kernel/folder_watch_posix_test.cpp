// The folder watch alone, and with a loop that sleeps on its descriptor: after a quiet
// sleep a look costs nothing, news seen in a sleep is read by the next look, and a folder
// watched after the sleep is not taken for quiet. A folder where an entry is awaited
// reports that entry's making and nothing else.
#include "platform/kernel/folder_watch.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

class FolderWatchTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/trelvio-watch.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directory(root_ / "a");
    fs::create_directory(root_ / "b");
    ASSERT_TRUE(watch_.Add((root_ / "a").string()));
  }
  void TearDown() override { fs::remove_all(root_); }

  void Touch(const char* folder, const char* name) {
    std::ofstream((root_ / folder / name).string()) << "x";
  }
  // One sleep of the loop, as the desktop host makes it, without waiting.
  void Sleep() {
    const int fd = watch_.WaitDescriptor();
    ASSERT_GE(fd, 0) << "nothing to sleep on";
    pollfd p{fd, POLLIN, 0};
    ASSERT_GE(poll(&p, 1, 0), 0);
    watch_.Slept(p.revents != 0);
  }

  fs::path root_;
  kernel::FolderWatch watch_;
};

TEST_F(FolderWatchTest, WithoutALoopEveryLookAsksTheKernel) {
  const uint64_t quiet = watch_.Generation();
  EXPECT_EQ(watch_.Generation(), quiet);
  Touch("a", "one");
  EXPECT_GT(watch_.Generation(), quiet);
}

TEST_F(FolderWatchTest, NewsOfASleepIsReadByTheNextLook) {
  const uint64_t start = watch_.Generation();
  Sleep();
  EXPECT_EQ(watch_.Generation(), start);
  Touch("a", "one");
  Sleep();
  EXPECT_EQ(watch_.WaitDescriptor(), -1) << "unread news would wake the loop at once";
  const uint64_t after = watch_.Generation();
  EXPECT_GT(after, start);
  EXPECT_GE(watch_.WaitDescriptor(), 0) << "read: the loop sleeps on the watch again";
  Sleep();
  EXPECT_EQ(watch_.Generation(), after);
}

TEST_F(FolderWatchTest, AfterAQuietSleepLooksAnswerFromIt) {
  const uint64_t start = watch_.Generation();
  Sleep();
  // Made after the sleep: seen once the loop has slept again, not before.
  Touch("a", "late");
  EXPECT_EQ(watch_.Generation(), start);
  Sleep();
  EXPECT_GT(watch_.Generation(), start);
}

TEST_F(FolderWatchTest, AFolderWatchedAfterTheSleepIsNotTakenForQuiet) {
  Sleep();
  ASSERT_TRUE(watch_.Add((root_ / "b").string()));
  const uint64_t before = watch_.Generation();
  Touch("b", "one");
  EXPECT_GT(watch_.Generation(), before);
}

// Whether the descriptor would wake a loop sleeping on it now.
bool Readable(const kernel::FolderWatch& watch) {
  pollfd p{watch.WaitDescriptor(), POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

// A folder watched for the making of one entry ("trelvio", the settings folder a new user
// does not have yet): writes there and other files' changes neither wake the loop nor
// count; other entries made there wake it (the kernel cannot tell names apart) but do not
// count; the entry made in any case, or renamed in, counts, as does the folder going away.
TEST_F(FolderWatchTest, AnAwaitedEntryAndNothingElseCounts) {
  const fs::path home = root_ / "b";
  struct Case {
    const char* what;
    std::function<void()> act;
    bool wakes;
    bool counts;
  };
  const Case cases[] = {
      {"nothing", [] {}, false, false},
      {"a file there written in place", [&] { std::ofstream(home / "old", std::ios::app) << "y"; },
       false, false},
      {"a file there touched",
       [&] {
         const timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
         ::utimensat(AT_FDCWD, (home / "old").c_str(), now, 0);
       },
       false, false},
      {"another file made", [&] { std::ofstream(home / "new.tmp") << "x"; }, true, false},
      {"another folder made", [&] { fs::create_directory(home / "trelvio-old"); }, true, false},
      {"the entry made", [&] { fs::create_directory(home / "trelvio"); }, true, true},
      {"the entry made in another case", [&] { fs::create_directory(home / "TRELVIO"); }, true,
       true},
      {"a folder renamed to it", [&] {
         fs::create_directory(root_ / "elsewhere");
         fs::rename(root_ / "elsewhere", home / "Trelvio");
       }, true, true},
      {"the folder itself removed", [&] { fs::remove_all(home); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home);
    fs::create_directory(home);
    std::ofstream(home / "old") << "x";
    kernel::FolderWatch watch;
    ASSERT_TRUE(watch.AddAwaiting(home.string(), "trelvio"));
    const uint64_t before = watch.Generation();
    c.act();
    EXPECT_EQ(Readable(watch), c.wakes);
    EXPECT_EQ(watch.Generation() != before, c.counts);
  }
}

// Once the awaited folder is there and watched itself, its parent is given up: nothing
// there wakes the loop any more. A folder watched whole as well stays watched whole.
TEST_F(FolderWatchTest, AFolderNoLongerAwaitedIsGivenUp) {
  const std::string home = (root_ / "b").string();
  ASSERT_TRUE(watch_.AddAwaiting(home, "trelvio"));
  fs::create_directory(root_ / "b" / "trelvio");
  const uint64_t made = watch_.Generation();
  ASSERT_TRUE(watch_.Add((root_ / "b" / "trelvio").string()));
  watch_.ForgetAwaited(home, "trelvio");
  (void)watch_.Generation();
  std::ofstream((root_ / "b" / "other.tmp").string()) << "x";
  EXPECT_FALSE(Readable(watch_)) << "the parent still wakes the loop";
  EXPECT_EQ(watch_.Generation(), made);
  Touch("b/trelvio", "win.ini");
  EXPECT_GT(watch_.Generation(), made) << "the folder itself is watched";

  // "a" is watched whole (by the fixture) and awaited too: forgetting the name keeps it.
  ASSERT_TRUE(watch_.AddAwaiting((root_ / "a").string(), "x"));
  watch_.ForgetAwaited((root_ / "a").string(), "x");
  const uint64_t before = watch_.Generation();
  Touch("a", "still");
  EXPECT_GT(watch_.Generation(), before);
}

}  // namespace
