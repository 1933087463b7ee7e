// A second copy of the program finds the first copy's window, shows it and posts to it,
// through the per-user registry; the first copy answers in its message loop.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/host/host.h"
#include "platform/kernel/instance_registry.h"
#include "platform/user/user_services.h"
#include "tests/user/recorder.h"

namespace usertest {
namespace {

using OtherCopy = UserTest;

// A request is a line of text: a verb, then its arguments, with class and title in hex so that
// spaces in them cannot split the line. The answer is a window handle or 1, and "0" stands for
// every kind of failure, malformed input included. The window starts hidden, so the visibility
// check below depends on SHOW.
TEST_F(OtherCopy, RequestsAreAnsweredFromTheWindowTable) {
  HWND w = Top(0, 0, 50, 50, WS_POPUP, "Trelvio 3.10");
  // "Trelvio 3.10" in hex; "-" is no class.
  const std::string title = "5472656c76696f20332e3130";
  EXPECT_EQ(user::AnswerRemoteRequest("FIND - " + title), std::to_string(w));
  EXPECT_EQ(user::AnswerRemoteRequest("FIND 506c61696e " + title), std::to_string(w))
      << "class Plain";
  EXPECT_EQ(user::AnswerRemoteRequest("FIND - 4e6f7065"), "0") << "Nope";
  EXPECT_EQ(user::AnswerRemoteRequest("FIND - 4e6f706"), "0") << "odd hex";
  EXPECT_EQ(user::AnswerRemoteRequest("FIND - zz"), "0");
  EXPECT_EQ(user::AnswerRemoteRequest("SHOW " + std::to_string(w) + " 1"), "1");
  EXPECT_TRUE(IsWindowVisible(w));
  // 1029 is WM_USER + 5, as WM_USER is 1024. The answer only says that the message was queued; the
  // pump further down delivers it, with the sign of -4 kept.
  EXPECT_EQ(user::AnswerRemoteRequest("POST " + std::to_string(w) + " 1029 3 -4"), "1");
  EXPECT_EQ(user::AnswerRemoteRequest("POST 12345 1029 3 4"), "0") << "no such window";
  EXPECT_EQ(user::AnswerRemoteRequest("SHOW x"), "0");
  EXPECT_EQ(user::AnswerRemoteRequest("DESTROY 1"), "0") << "unknown requests do nothing";
  EXPECT_EQ(user::AnswerRemoteRequest(""), "0");
  desk.PumpUntilIdle();
  auto posted = Log().Of(WM_USER + 5, w);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 3);
  EXPECT_EQ(posted[0].lParam, -4);
}

TEST_F(OtherCopy, ASecondProcessShowsAndPostsToTheFirstCopysWindow) {
  // The process id keeps test runs at the same time out of each other's directory.
  const std::string dir = ::testing::TempDir() + "/trelvio-copies-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string socket = dir + "/s";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The fork comes before this process serves or creates the window, so the child inherits neither
  // and can find the window only by asking through the registry.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The second copy. It reports by exit code and never runs this process's destructors.
    char go;
    // With its own copy of the write end closed, the child's read sees the end of the pipe if the
    // parent gives up, and exits with 10 instead of blocking. Each later step has its own exit
    // code, so the status tells which one failed.
    close(ready[1]);
    if (read(ready[0], &go, 1) != 1) _exit(10);
    user::UseInstanceRegistry(socket);
    if (!user::PreviousInstanceRunning()) _exit(11);
    HWND h = FindWindow(nullptr, "Trelvio 3.10");
    if (!h) _exit(12);
    if (!IsWindow(h)) _exit(13);
    if (!ShowWindow(h, SW_SHOWNORMAL)) _exit(14);
    if (!PostMessage(h, WM_USER + 7, 5, 6)) _exit(15);
    if (FindWindow(nullptr, "Nope")) _exit(16);
    _exit(0);
  }
  close(ready[0]);
  user::UseInstanceRegistry(socket);
  EXPECT_FALSE(user::PreviousInstanceRunning());
  user::ServeOtherCopies();
  HWND w = Top(40, 40, 60, 60, WS_POPUP | WS_BORDER, "Trelvio 3.10");
  // Minimized first, so that the IsIconic check at the end shows the child's ShowWindow took
  // effect.
  ShowWindow(w, SW_MINIMIZE);
  desk.PumpUntilIdle();
  // Lets the child go only now that the registry is served and the window is there to be found.
  ASSERT_EQ(write(ready[1], "g", 1), 1);
  close(ready[1]);
  // Stays -1 if the deadline passes, which WIFEXITED does not take for a normal exit.
  int status = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The child waits for answers that only this thread's pump gives, so a blocking waitpid here
  // would stall both. WNOHANG lets the loop poll instead.
  while (std::chrono::steady_clock::now() < deadline) {
    desk.PumpUntilIdle();  // serves the requests as they wake the loop
    if (waitpid(child, &status, WNOHANG) == child) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Delivers anything still queued when the child was seen to have ended.
  desk.PumpUntilIdle();
  ASSERT_TRUE(WIFEXITED(status)) << "the second copy did not finish";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(IsIconic(w)) << "shown normally at the second copy's request";
  EXPECT_EQ(GetActiveWindow(), w);
  auto posted = Log().Of(WM_USER + 7, w);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 5);
  EXPECT_EQ(posted[0].lParam, 6);
  user::UseInstanceRegistry(socket + "-unused");  // lets the socket go
  std::filesystem::remove_all(dir);
}

// The end of a run, as the loader has it: the registry's thread is stopped before the host
// goes, so a later copy's request that comes in then finds nobody listening, and the first
// copy ends cleanly instead of waking a host that is gone.
TEST_F(OtherCopy, ARequestAtTheEndFindsNobodyAndTheFirstCopyEndsCleanly) {
  const std::string dir = ::testing::TempDir() + "/trelvio-ending-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string socket = dir + "/s";
  int hostGone[2], asked[2];
  ASSERT_EQ(pipe(hostGone), 0);
  ASSERT_EQ(pipe(asked), 0);
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    user::UseInstanceRegistry(socket);
    if (user::PreviousInstanceRunning()) _exit(11);
    user::ServeOtherCopies();
    user::StopServingOtherCopies();
    host::Install(nullptr);
    if (write(hostGone[1], "g", 1) != 1) _exit(12);
    char done;
    if (read(asked[0], &done, 1) != 1) _exit(13);
    _exit(0);
  }
  char go;
  ASSERT_EQ(read(hostGone[0], &go, 1), 1);
  kernel::InstanceRegistry later(socket);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(later.Ask("FIND - 5472656c76696f", 200), std::nullopt);
  ASSERT_EQ(write(asked[1], "d", 1), 1);
  int status = -1;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(std::filesystem::exists(socket)) << "the socket went with the registry";
  for (int fd : {hostGone[0], hostGone[1], asked[0], asked[1]}) close(fd);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace usertest
