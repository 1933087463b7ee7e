// A save that was killed between writing its temporary file and the rename leaves that
// file behind; the next save of the same file removes it, and nothing else: not another
// file's, not a live writer's, not a stranger's, not one of another kind.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "platform/kernel/atomic_file.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

// Made an hour ago, as a save that was killed at its last start would have left it.
void Age(const std::string& path, std::chrono::minutes by = std::chrono::minutes(60)) {
  const timespec times[2] = {{::time(nullptr) - by.count() * 60, 0},
                             {::time(nullptr) - by.count() * 60, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(StaleTemporaries, OnlyOursOldAndUnheldGo) {
  kerneltest::ScratchFolder scratch;
  const std::string ini = scratch / "trelvio.ini";
  kerneltest::WriteFile(ini, "[A]\nk=1\n");
  struct Case {
    const char* name;
    const char* kind;  // "file", "link", "folder", "fifo", "young", "held", "stranger"
    bool removed;
  } cases[] = {
      {".trelvio.ini.AbC123", "file", true},
      {".trelvio.ini.zzzzzz", "file", true},
      {".trelvio.ini.000000", "file", true},
      {".trelvio.ini.AbC12", "file", false},    // five: not mkostemp's
      {".trelvio.ini.AbC1234", "file", false},  // seven
      {".trelvio.ini.AbC-12", "file", false},
      {".trelvio.ini.AbC 12", "file", false},
      {"trelvio.ini.AbC123", "file", false},
      {".trelvio.inI.AbC123", "file", false},
      {".win.ini.AbC123", "file", false},  // another file's: its own save sees to it
      {".trelvio.ini.Link01", "link", false},
      {".trelvio.ini.Fold01", "folder", false},
      {".trelvio.ini.Fifo01", "fifo", false},
      {".trelvio.ini.Young1", "young", false},   // nine minutes: a writer may be at it
      {".trelvio.ini.Older1", "older", true},    // eleven minutes
      {".trelvio.ini.Held01", "held", false},    // a live writer holds it
      {".trelvio.ini.Other1", "stranger", false},
  };
  int heldFd = -1;
  for (const Case& c : cases) {
    const std::string path = scratch / c.name;
    const std::string kind = c.kind;
    if (kind == "link") {
      ASSERT_EQ(::symlink(ini.c_str(), path.c_str()), 0);
    } else if (kind == "folder") {
      fs::create_directory(path);
    } else if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      kerneltest::WriteFile(path, "half a save");
    }
    if (kind == "stranger") {
      if (::geteuid() != 0) continue;
      ASSERT_EQ(::chown(path.c_str(), kerneltest::kUnprivileged, kerneltest::kUnprivileged), 0);
    }
    if (kind == "held") {
      heldFd = ::open(path.c_str(), O_RDONLY);
      ASSERT_EQ(::flock(heldFd, LOCK_EX), 0);
    }
    if (kind == "young") {
      Age(path, std::chrono::minutes(9));
    } else if (kind == "older") {
      Age(path, std::chrono::minutes(11));
    } else {
      Age(path);
    }
  }
  ASSERT_TRUE(kernel::ReplaceFileAtomically(ini, "[A]\nk=2\n").has_value());
  const std::set<std::string> left = Names(scratch.path());
  for (const Case& c : cases) {
    if (std::string(c.kind) == "stranger" && ::geteuid() != 0) continue;
    EXPECT_EQ(left.count(c.name) == 0, c.removed) << c.name;
  }
  EXPECT_EQ(kerneltest::ReadFile(ini), "[A]\nk=2\n");
  EXPECT_EQ(kerneltest::ReadFile(scratch / ".trelvio.ini.Held01"), "half a save");
  ::close(heldFd);
}

// The whole story: saves killed in the middle leave their temporary files; once they are
// old, the next save leaves the folder with the settings file alone.
TEST(StaleTemporaries, KilledSavesLeaveNothingAfterTheNextSave) {
  kerneltest::ScratchFolder scratch;
  const std::string ini = scratch / "trelvio.ini";
  const std::string big(4 << 20, 'x');  // a write long enough to be caught in the middle
  kerneltest::WriteFile(ini, "[A]\nk=1\n");
  int left = 0;
  for (int round = 0; round < 50 && left < 3; ++round) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      for (;;) kernel::ReplaceFileAtomically(ini, big);
    }
    ::usleep(static_cast<useconds_t>(2000 + round * 500));
    ::kill(writer, SIGKILL);
    ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);
    left = static_cast<int>(Names(scratch.path()).size()) - 1;
  }
  ASSERT_GT(left, 0) << "no save was caught between its temporary file and the rename";
  for (const std::string& name : Names(scratch.path())) Age(scratch / name);
  ASSERT_TRUE(kernel::ReplaceFileAtomically(ini, "[A]\nk=2\n").has_value());
  EXPECT_EQ(Names(scratch.path()), std::set<std::string>{"trelvio.ini"});
}

}  // namespace
