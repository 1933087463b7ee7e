// Outside files are copied, not mapped: a file cut or rewritten after it was read leaves
// the copy whole, and only regular files within the size limit are read at all.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>

#include "platform/kernel/file_access.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kernel::FileBytes;
using Outcome = kernel::FileBytes::Outcome;

TEST(FileBytes, ACopyOutlivesTheFileBeingCut) {
  kerneltest::ScratchFolder scratch;
  const std::string path = scratch / "big.ico";
  // A megabyte spans many pages, and all of it must fit within kPictureFileLimit, or ok() is false
  // and the child exits with 1.
  const std::string bytes(1 << 20, 'x');
  kerneltest::WriteFile(path, bytes);
  // In a child: a mapping touched past the new end would end it with SIGBUS.
  EXPECT_EXIT(
      {
        const FileBytes file(path, kernel::kPictureFileLimit);
        if (::truncate(path.c_str(), 0) != 0) _exit(3);
        unsigned long sum = 0;
        for (size_t i = 0; i < file.size(); ++i) sum += file.data()[i];
        _exit(file.ok() && sum == 'x' * bytes.size() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(FileBytes, OnlyRegularFilesWithinTheLimit) {
  kerneltest::ScratchFolder scratch;
  kerneltest::WriteFile(scratch / "ten", "0123456789");
  kerneltest::WriteFile(scratch / "empty", "");
  ASSERT_EQ(::mkfifo((scratch / "fifo").c_str(), 0600), 0);
  // The link is followed: its row below expects the contents of "ten", not NotRegular.
  ASSERT_EQ(::symlink((scratch / "ten").c_str(), (scratch / "link").c_str()), 0);
  struct Case {
    std::string path;
    // With head 0 the file is read whole or refused: 10 bytes pass a limit of 10 but not one of 9.
    // With another head the first min(limit, head, size) bytes are read instead, so limit 3 with
    // head 4 gives "012" rather than TooLarge.
    size_t limit, head;
    Outcome outcome;
    std::string bytes;
  } cases[] = {
      {scratch / "ten", 11, 0, Outcome::Read, "0123456789"},
      {scratch / "ten", 10, 0, Outcome::Read, "0123456789"},
      {scratch / "ten", 9, 0, Outcome::TooLarge, ""},
      {scratch / "ten", 9, 4, Outcome::Read, "0123"},  // a head is read whatever the size
      {scratch / "ten", 3, 4, Outcome::Read, "012"},
      {scratch / "ten", 100, 20, Outcome::Read, "0123456789"},
      {scratch / "link", 100, 0, Outcome::Read, "0123456789"},
      {scratch / "empty", 100, 0, Outcome::Read, ""},
      {scratch / "missing", 100, 0, Outcome::Missing, ""},
      {"", 100, 0, Outcome::Missing, ""},
      {scratch.path(), 100, 0, Outcome::NotRegular, ""},
      {scratch / "fifo", 100, 0, Outcome::NotRegular, ""},
      {"/dev/null", 100, 0, Outcome::NotRegular, ""},
  };
  for (const Case& c : cases) {
    const FileBytes file(c.path, c.limit, c.head);
    EXPECT_EQ(file.outcome(), c.outcome) << c.path << " limit " << c.limit << " head " << c.head;
    EXPECT_EQ(file.text(), c.bytes) << c.path << " limit " << c.limit << " head " << c.head;
    EXPECT_EQ(file.ok(), c.outcome == Outcome::Read);
  }
}

TEST(FileBytes, AFifoIsNeverWaitedOn) {
  kerneltest::ScratchFolder scratch;
  const std::string fifo = scratch / "icon.png";
  // A FIFO opened for reading normally blocks until a writer comes. SIGALRM would end the child by
  // signal, which ExitedWithCode(0) does not accept.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nobody writes to it: an open that waited would never return, so the child is stopped
  // by an alarm.
  EXPECT_EXIT(
      {
        ::alarm(5);
        const FileBytes file(fifo, kernel::kPictureFileLimit);
        _exit(file.outcome() == Outcome::NotRegular ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(FileBytes, AnUnreadableFileFails) {
  kerneltest::ScratchFolder scratch;
  ::chmod(scratch.path().c_str(), 0755);
  // The folder was opened to other users with 0755 so that the refusal comes from the file's own
  // mode, not from a folder they cannot enter.
  const std::string secret = scratch / "secret";
  kerneltest::WriteFile(secret, "x");
  ::chmod(secret.c_str(), 0);
  // Root can read a file of mode 0 regardless, so the check has to hold for an unprivileged user.
  // The file is there, hence Failed rather than Missing.
  EXPECT_TRUE(kerneltest::HoldsUnprivileged(
      [&] { return FileBytes(secret, 100).outcome() == Outcome::Failed; }));
}

TEST(FolderEntries, NamesWithWhatTheFolderSays) {
  kerneltest::ScratchFolder scratch;
  std::filesystem::create_directory(scratch / "sub");
  kerneltest::WriteFile(scratch / "file", "x");
  // The target is relative to the link's own folder, so it leads to the real "sub"; the link is
  // still expected as Other, since the entry's own kind is reported, not its target's.
  ASSERT_EQ(::symlink("sub", (scratch / "link").c_str()), 0);
  std::map<std::string, kernel::EntryKind> seen;
  EXPECT_TRUE(kernel::ForEachFolderEntry(
      scratch.path(),
      [&](std::string_view name, kernel::EntryKind k) { seen[std::string(name)] = k; }));
  const std::map<std::string, kernel::EntryKind> want = {{"file", kernel::EntryKind::File},
                                                         {"link", kernel::EntryKind::Other},
                                                         {"sub", kernel::EntryKind::Folder}};
  // The map makes the order of reading irrelevant, and the exact match fails if "." or ".." is
  // passed on.
  EXPECT_EQ(seen, want);
  EXPECT_FALSE(
      kernel::ForEachFolderEntry(scratch / "none", [](std::string_view, kernel::EntryKind) {}));
}

}  // namespace
