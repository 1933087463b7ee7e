// The folder watch alone, and with a loop that sleeps on its descriptor: after a quiet
// sleep a look costs nothing, news seen in a sleep is read by the next look, and a folder
// watched after the sleep is not taken for quiet.
#include "platform/kernel/folder_watch.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

}  // namespace
