// Starting programs: a fixture script records how it was started in a marker file.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/kernel/kernel.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kerneltest::ReadFile;
using kerneltest::WriteFile;

// Folds only the ASCII letters A to Z, one byte at a time, so the other bytes of a path, those of
// UTF-8 sequences included, pass through unchanged.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
  return s;
}

// Each test gets its own scratch folder with a script at Apps/Edit. WinExec's result tells whether
// the start succeeded; the marker file, written by the child and polled by Marker(), tells what
// the child was given. Reading the marker consumes it, so one test can start several programs in
// turn.
class WinExecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    marker_ = scratch_ / "marker";
    apps_ = scratch_ / "Apps";
    std::filesystem::create_directories(apps_);
    // The capitals in Apps and Edit matter: they make Lower(program_) a spelling that is not on
    // disk.
    program_ = apps_ + "/Edit";
    MakeScript(program_);
  }

  // The script writes its arguments, its stdin and whether it leads its own session.
  void MakeScript(const std::string& path) {
    // The output goes to a .tmp file that is renamed at the end, so a poller never meets a
    // half-written marker. It has three lines: the arguments in brackets, the target of file
    // descriptor 0, and field 6 of /proc/PID/stat, the session id.
    WriteFile(path,
              "#!/bin/sh\n"
              "{ printf 'args:'; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo;\n"
              "  readlink /proc/$$/fd/0; cut -d' ' -f6 /proc/$$/stat; } > '" + marker_ +
                  ".tmp'\nmv '" + marker_ + ".tmp' '" + marker_ + "'\n");
    ::chmod(path.c_str(), 0755);
  }

  // The marker's lines once the script has run; fails after a generous wait.
  std::string Marker() {
    // At most 1000 sleeps of 10 ms, ten seconds in all; the loop ends as soon as the marker
    // exists.
    for (int i = 0; i < 1000 && !std::filesystem::exists(marker_); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string text = ReadFile(marker_);
    // Without this the next call would find the old marker at once and report the previous
    // program.
    std::filesystem::remove(marker_);
    return text;
  }
  // Gives the marker's first line without its newline. It consumes the whole marker, so a test
  // that also needs the later lines must call Marker() instead.
  std::string Arguments() {
    const std::string text = Marker();
    return text.substr(0, text.find('\n'));
  }

  kerneltest::ScratchFolder scratch_;
  std::string marker_, apps_, program_;
};

TEST_F(WinExecTest, APathRunsWithoutArguments) {
  // WinExec reports a start with a value above 31; smaller values are error codes.
  EXPECT_GT(win::WinExec(program_.c_str(), win::SW_SHOW), 31u);
  const std::string text = Marker();
  EXPECT_EQ(text.substr(0, text.find('\n')), "args:");
  // stdin is /dev/null and the child leads a session other than ours.
  const size_t second = text.find('\n') + 1;
  EXPECT_EQ(text.substr(second, text.find('\n', second) - second), "/dev/null");
  // The third line begins after the second newline; stol stops at the newline that ends it.
  const std::string session = text.substr(text.find('\n', second) + 1);
  EXPECT_NE(std::stol(session), static_cast<long>(::getsid(0)));
}

TEST_F(WinExecTest, TheLowerCasedPathFindsCapitalsOnDisk) {
  const std::string lowered = Lower(program_);
  // These two checks keep the test meaningful: the lower-cased path must differ, and the file
  // system must be case-sensitive, or a plain exact lookup would pass as well.
  ASSERT_NE(lowered, program_);
  ASSERT_FALSE(std::filesystem::exists(lowered));
  EXPECT_GT(win::WinExec(lowered.c_str(), win::SW_SHOW), 31u);
  EXPECT_EQ(Arguments(), "args:");
  // An exact match wins over one that only differs in case.
  const std::string twin = apps_ + "/edit";
  // The twin writes a text of its own, so the marker's contents tell which of the two files ran.
  WriteFile(twin, "#!/bin/sh\necho twin > '" + marker_ + "'\n");
  ::chmod(twin.c_str(), 0755);
  EXPECT_GT(win::WinExec((apps_ + "/edit").c_str(), win::SW_SHOW), 31u);
  EXPECT_EQ(Marker(), "twin\n");
  EXPECT_GT(win::WinExec(program_.c_str(), win::SW_SHOW), 31u);
  EXPECT_EQ(Arguments(), "args:") << "Edit itself, not its lower-case twin";
}

TEST_F(WinExecTest, BlanksAloneSeparateArguments) {
  // Runs of blanks and the tab yield no empty arguments, and quotes are ordinary characters:
  // "three four" arrives as two arguments, each keeping its one quote mark.
  const std::string line = "  " + Lower(program_) + "  one\ttwo  \"three four\" 'five'  ";
  EXPECT_GT(win::WinExec(line.c_str(), win::SW_SHOW), 31u);
  EXPECT_EQ(Arguments(), "args: [one] [two] [\"three] [four\"] ['five']");
}

TEST_F(WinExecTest, ShellSyntaxIsPlainText) {
  const std::string x = scratch_ / "x", y = scratch_ / "y", z = scratch_ / "z";
  // A shell given this line would create x through the semicolon or the redirection, y through $(
  // ) and z through the backquotes, so each file betrays one kind of interpretation.
  const std::string line = program_ + " ; touch " + x + " $(touch " + y + ") `touch " + z +
                           "` | >" + x + " &&";
  EXPECT_GT(win::WinExec(line.c_str(), win::SW_SHOW), 31u);
  EXPECT_EQ(Arguments(), "args: [;] [touch] [" + x + "] [$(touch] [" + y + ")] [`touch] [" +
                             z + "`] [|] [>" + x + "] [&&]");
  EXPECT_FALSE(std::filesystem::exists(x));
  EXPECT_FALSE(std::filesystem::exists(y));
  EXPECT_FALSE(std::filesystem::exists(z));
}

TEST_F(WinExecTest, AWholeLineNamingAFileRunsThatFile) {
  // The whole line has to be tried as a file name before it is split at blanks; otherwise the
  // program would be "my" and "editor" its argument.
  const std::string spaced = apps_ + "/My Editor";
  MakeScript(spaced);
  EXPECT_GT(win::WinExec(Lower(spaced).c_str(), win::SW_SHOW), 31u);
  EXPECT_EQ(Arguments(), "args:");
}

// A bare name is a program of PATH, found by its exact name as a shell finds it: never
// one whose name differs in case (x is not the X server), never a file of the working
// directory.
TEST_F(WinExecTest, BareNamesAreFoundAlongPathByTheirExactName) {
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::string oldDir = std::filesystem::current_path();
  const std::string here = scratch_ / "here";
  std::filesystem::create_directories(here);
  MakeScript(here + "/local");
  const std::string plain = apps_ + "/plain";
  WriteFile(plain, "not a program\n");  // on PATH, but may not be run
  std::filesystem::create_directories(apps_ + "/folder");
  const struct {
    const char* line;
    unsigned result;
    const char* arguments;  // what the program was started with; null for nothing started
  } cases[] = {
      {"Edit a", 33, "args: [a]"},
      {"edit a", 2, nullptr},
      {"EDIT", 2, nullptr},
      {"local", 2, nullptr},
      {"plain", 2, nullptr},
      {"folder", 2, nullptr},
  };
  ::setenv("PATH", ("relative:" + apps_ + ":/usr/bin:/bin").c_str(), 1);
  std::filesystem::current_path(here);
  for (const auto& c : cases) {
    EXPECT_EQ(win::WinExec(c.line, win::SW_SHOW), c.result) << c.line;
    if (c.arguments) {
      EXPECT_EQ(Arguments(), c.arguments) << c.line;
    }
  }
  std::filesystem::current_path(oldDir);
  ::setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(std::filesystem::exists(marker_));
}

// A stored path names exactly its file: blanks at its ends are part of the name, and the
// file next to it without them is not what was chosen.
TEST_F(WinExecTest, AWholeLineKeepsItsBlanks) {
  const auto script = [&](const std::string& path, const std::string& says) {
    WriteFile(path, "#!/bin/sh\necho '" + says + "' > '" + marker_ + "'\n");
    ::chmod(path.c_str(), 0755);
  };
  script(apps_ + "/trailing ", "with the blank");
  script(apps_ + "/trailing", "without");
  script(apps_ + "/ leading", "leading blank");
  script(apps_ + "/Upper ", "upper with the blank");
  const struct {
    std::string line;
    const char* ran;
  } cases[] = {
      {apps_ + "/trailing ", "with the blank\n"},
      {apps_ + "/trailing", "without\n"},
      {apps_ + "/ leading", "leading blank\n"},
      {Lower(apps_ + "/Upper "), "upper with the blank\n"},  // stored lower-cased
      {apps_ + "/trailing  ", "without\n"},  // no such file: the first word is the program
  };
  for (const auto& c : cases) {
    EXPECT_GT(win::WinExec(c.line.c_str(), win::SW_SHOW), 31u) << "[" << c.line << "]";
    EXPECT_EQ(Marker(), c.ran) << "[" << c.line << "]";
  }
}

// A FIFO named like a desktop entry is never read: nobody writes to it.
TEST_F(WinExecTest, AFifoIsNoDesktopEntry) {
  const std::string fifo = apps_ + "/Piped.desktop";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EXIT(
      {
        ::alarm(10);
        _exit(win::WinExec(fifo.c_str(), win::SW_SHOW) == 11 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(WinExecTest, DocumentsAndMissingFilesStartNothing) {
  const std::string document = apps_ + "/readme.txt";
  WriteFile(document, "just text\n");
  // Executable, but with neither a #! line nor a binary header, so the system cannot run it. A
  // shell would try it as a script; WinExec must answer 11.
  const std::string junk = apps_ + "/junk";
  WriteFile(junk, "neither script nor program\n");
  ::chmod(junk.c_str(), 0755);
  const std::string orphan = apps_ + "/orphan";
  WriteFile(orphan, "#!/no/such/interpreter\n");
  ::chmod(orphan.c_str(), 0755);
  struct Case {
    std::string line;
    unsigned result;
  };
  // 2 means nothing was found, 11 that something is there but is no program. The orphan gives 2
  // although the script exists, because its interpreter does not. A valid program later in the
  // line does not rescue a bad first word.
  const Case cases[] = {
      {apps_ + "/missing", 2},
      {apps_ + "/missing " + program_, 2},
      {"no-such-program-anywhere", 2},
      {"", 2},
      {"   ", 2},
      {document, 11},
      {document + " " + program_, 11},
      {apps_, 11},
      {junk, 11},
      {orphan, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::WinExec(c.line.c_str(), win::SW_SHOW), c.result) << c.line;
  }
  // Tested apart from the table, since a std::string cannot be built from a null pointer.
  EXPECT_EQ(win::WinExec(nullptr, win::SW_SHOW), 2u);
  EXPECT_FALSE(std::filesystem::exists(marker_));
}

TEST_F(WinExecTest, DesktopEntriesRunTheirExecLine) {
  const std::string entry = apps_ + "/Editor.desktop";
  // Here, unlike on a command line, quotes do group words. %f vanishes because there is no file to
  // pass, and %% becomes a single percent sign.
  WriteFile(entry, "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + program_ +
                       " one %f \"two words\" 50%%\n");
  EXPECT_GT(win::WinExec(Lower(entry).c_str(), win::SW_SHOW), 31u);
  EXPECT_EQ(Arguments(), "args: [one] [two words] [50%]");

  WriteFile(entry, "[Desktop Entry]\nType=Link\nURL=file:///\n");
  EXPECT_EQ(win::WinExec(entry.c_str(), win::SW_SHOW), 11u);
  WriteFile(entry, "[Desktop Entry]\nType=Application\nExec=/no/such/program %U\n");
  EXPECT_EQ(win::WinExec(entry.c_str(), win::SW_SHOW), 2u);
}

TEST_F(WinExecTest, StartedProgramsLeaveNoZombies) {
  for (int i = 0; i < 5; ++i) {
    ASSERT_GT(win::WinExec(program_.c_str(), win::SW_SHOW), 31u);
    Marker();
  }
  // A failed start must leave no child behind either.
  EXPECT_EQ(win::WinExec((apps_ + "/missing").c_str(), win::SW_SHOW), 2u);
  // Not one child of ours is left, running or dead.
  errno = 0;
  // With WNOHANG a child still running would give 0 and a dead one its pid; only having no
  // children at all gives -1 with ECHILD.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
