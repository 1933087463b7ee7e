/*
 * Checks how a run line, a blank-separated list of programs, is mirrored into one desktop entry
 * file per program. The tests call kernel::MirrorRunLine with a line and an optional resolver,
 * then look at the files on disk, which they find through kernel::AutostartFileName. The fixture
 * first points XDG_CONFIG_HOME at a fresh temporary folder, so the entries land there and not in
 * the user's own settings. Several tests call it twice, to see how the second line changes the
 * files left by the first.
 */
#include "platform/kernel/autostart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class Autostart : public ::testing::Test {
 protected:
  // mkdtemp replaces the X's in place, so the template must be a writable array and not a string
  // literal. The autostart folder itself is not made here: a test that needs it beforehand creates
  // it.
  void SetUp() override {
    char tmpl[] = "/tmp/trelvio-autostart-XXXXXX";
    root_ = mkdtemp(tmpl);
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    dir_ = root_ + "/autostart";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A file that cannot be opened reads as an empty string, so a missing entry fails the caller's
  // find checks rather than stopping the test.
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts whatever lies in the folder, foreign files included. The existence check is needed
  // because directory_iterator throws on a missing folder.
  int Files() {
    if (!fs::exists(dir_)) return 0;
    return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  std::string root_, dir_;
};

std::string Upper(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

TEST_F(Autostart, EveryProgramOfTheLineGetsAnEntry) {
  ASSERT_TRUE(kernel::MirrorRunLine("/opt/a/one /home/u/trelvio", nullptr));
  EXPECT_EQ(Files(), 2);
  std::string text = Read(kernel::AutostartFileName("/home/u/trelvio"));
  EXPECT_NE(text.find("Exec=/home/u/trelvio\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Name=trelvio\n"), std::string::npos);
  EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
}

TEST_F(Autostart, AProgramLeavingTheLineLosesOnlyItsOwnEntry) {
  ASSERT_TRUE(kernel::MirrorRunLine("/opt/a/one /home/u/trelvio", nullptr));
  fs::create_directories(dir_);
  std::ofstream(dir_ + "/someone-else.desktop") << "[Desktop Entry]\nExec=/usr/bin/x\n";
  // Named like ours but not written by us: no marker, so never removed.
  std::ofstream(dir_ + "/trelvio-run-0000000000000000.desktop") << "[Desktop Entry]\n";
  ASSERT_TRUE(kernel::MirrorRunLine("/opt/a/one", nullptr));
  EXPECT_TRUE(fs::exists(dir_ + "/" + kernel::AutostartFileName("/opt/a/one")));
  EXPECT_FALSE(fs::exists(dir_ + "/" + kernel::AutostartFileName("/home/u/trelvio")));
  EXPECT_TRUE(fs::exists(dir_ + "/someone-else.desktop"));
  EXPECT_TRUE(fs::exists(dir_ + "/trelvio-run-0000000000000000.desktop"));
  ASSERT_TRUE(kernel::MirrorRunLine("", nullptr));
  EXPECT_EQ(Files(), 2);  // only the two foreign files are left
}

TEST_F(Autostart, ExecLineIsQuotedSoNoCharacterChangesTheCommand) {
  // A blank puts the whole path in double quotes; $ and the backtick also get a backslash inside
  // them. A percent sign is doubled, because Exec reads a single one as the start of a field code,
  // and needs no quotes.
  struct Case {
    std::string path, exec;
  } cases[] = {
      {"/opt/plain/prog", "/opt/plain/prog"},
      {"/opt/two words/prog", "\"/opt/two words/prog\""},
      {"/opt/$(rm)/`x`", "\"/opt/\\$(rm)/\\`x\\`\""},
      {"/opt/100%/p", "/opt/100%%/p"},
  };
  for (const auto& c : cases) {
    std::string text = kernel::AutostartEntryText(c.path, c.path);
    EXPECT_NE(text.find("Exec=" + c.exec + "\n"), std::string::npos) << c.path << "\n" << text;
  }
}

TEST_F(Autostart, TheResolverGivesThePathOnDisk) {
  ASSERT_TRUE(kernel::MirrorRunLine("/opt/apps/prog",
                                    [](const std::string& p) { return Upper(p); }));
  // The file name and X-Trelvio-Run keep the spelling of the line, while Exec takes what the
  // resolver returned.
  std::string text = Read(kernel::AutostartFileName("/opt/apps/prog"));
  EXPECT_NE(text.find("Exec=/OPT/APPS/PROG\n"), std::string::npos) << text;
  EXPECT_NE(text.find("X-Trelvio-Run=/opt/apps/prog\n"), std::string::npos);
}

TEST_F(Autostart, AnUnwritableFolderIsReported) {
  fs::create_directories(root_);
  // A plain file at the folder's path makes creating the folder fail even for root, which
  // permission bits would not stop.
  std::ofstream(dir_) << "a file where the folder should be";
  EXPECT_FALSE(kernel::MirrorRunLine("/opt/a/one", nullptr));
}

TEST_F(Autostart, AQuotedEntryIsOneProgramWithOneQuotedExec) {
  const std::string mine = "\"/home/u/My Apps/trelvio\"";
  ASSERT_TRUE(kernel::MirrorRunLine("/opt/a/one " + mine + " /opt/b/two", nullptr));
  EXPECT_EQ(Files(), 3);
  const std::string text = Read(kernel::AutostartFileName(mine));
  EXPECT_NE(text.find("Exec=\"/home/u/My Apps/trelvio\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Name=trelvio\n"), std::string::npos) << text;
  // No piece of the path became a program of its own.
  EXPECT_FALSE(fs::exists(dir_ + "/" + kernel::AutostartFileName("\"/home/u/My")));
  EXPECT_FALSE(fs::exists(dir_ + "/" + kernel::AutostartFileName("/home/u/My")));

  // Removing that entry removes exactly its file; the others keep their bytes and inode.
  struct stat before;
  // An equal inode shows that the file was not replaced by a new one, and the equal text that it
  // was not changed in place.
  ASSERT_EQ(stat((dir_ + "/" + kernel::AutostartFileName("/opt/a/one")).c_str(), &before), 0);
  const std::string oneText = Read(kernel::AutostartFileName("/opt/a/one"));
  ASSERT_TRUE(kernel::MirrorRunLine("/opt/a/one /opt/b/two", nullptr));
  EXPECT_EQ(Files(), 2);
  EXPECT_FALSE(fs::exists(dir_ + "/" + kernel::AutostartFileName(mine)));
  struct stat after;
  ASSERT_EQ(stat((dir_ + "/" + kernel::AutostartFileName("/opt/a/one")).c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Read(kernel::AutostartFileName("/opt/a/one")), oneText);
}

TEST_F(Autostart, TheResolverSeesTheEntryWithoutItsQuotes) {
  static std::string seen;
  ASSERT_TRUE(kernel::MirrorRunLine("\"/opt/my apps/prog\"", [](const std::string& p) {
    seen = p;
    return p;
  }));
  EXPECT_EQ(seen, "/opt/my apps/prog");
}

// A FIFO named like one of our entries is never read: nobody writes to it. It is not ours,
// so it stays where it is not wanted, and is replaced where an entry of ours must be.
TEST_F(Autostart, AFifoNamedLikeAnEntryIsNeverWaitedOn) {
  fs::create_directories(dir_);
  const std::string wanted = dir_ + "/" + kernel::AutostartFileName("/opt/a/one");
  const std::string stranger = dir_ + "/trelvio-run-1111111111111111.desktop";
  ASSERT_EQ(mkfifo(wanted.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(stranger.c_str(), 0600), 0);
  // Runs in a child process: a read that blocks on the FIFO is ended by SIGALRM after 10 seconds,
  // which fails the exit code check instead of hanging the test. The child's changes on disk
  // remain for the checks below.
  EXPECT_EXIT(
      {
        alarm(10);
        _exit(kernel::MirrorRunLine("/opt/a/one", nullptr) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::is_regular_file(wanted));
  EXPECT_TRUE(fs::is_fifo(stranger));
}
