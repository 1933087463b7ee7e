// The per-user registry: the first copy claims it, a second sees the first and asks it,
// a crashed copy's socket is taken over, and only our own user is served.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/kernel/instance_registry.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kernel::InstanceRegistry;

class InstanceRegistryTest : public ::testing::Test {
 protected:
  // DefaultPathFollowsXdgRuntimeDir compares this path with the default one, so the file name has
  // to match the registry's own.
  std::string Socket() const { return scratch_ / "trelvio.sock"; }

  // Serves requests on this thread, as the main loop would after a wake, until `done`.
  void ServeUntil(InstanceRegistry& owner, const std::function<bool()>& done) {
    std::mutex m;
    std::condition_variable woken;
    bool wake = false;
    // The flag is set under the mutex, so a wake that comes before the wait below is not lost,
    // whichever thread it comes from.
    owner.SetWake([&] {
      std::lock_guard<std::mutex> lock(m);
      wake = true;
      woken.notify_one();
    });
    while (!done()) {
      {
        std::unique_lock<std::mutex> lock(m);
        // The time limit matters because `done` can become true without a wake, for example when a
        // child process exits; it is then looked at again within about 20 ms.
        woken.wait_for(lock, std::chrono::milliseconds(20), [&] { return wake; });
        wake = false;
      }
      // Runs after the lock is released, so a wake arriving while requests are served can set the
      // flag at once.
      owner.ServePending([](const std::string& request) {
        // The second line of the reply is there to be cut off by the registry; other requests come
        // back with a "?" in front, which shows they arrived unchanged.
        return request == "FindWindow Trelvio 3.10" ? std::string("hwnd 5\nforged") : "?" + request;
      });
    }
    // The callback refers to this function's locals and must be gone before they are.
    owner.SetWake(nullptr);
  }

  kerneltest::ScratchFolder scratch_;
};

TEST_F(InstanceRegistryTest, FirstClaimsSecondSeesTheFirst) {
  InstanceRegistry first(Socket());
  EXPECT_FALSE(first.PeerRunning());
  ASSERT_TRUE(first.Claim());
  EXPECT_TRUE(first.Owner());
  EXPECT_TRUE(first.Claim());  // claiming again changes nothing

  InstanceRegistry second(Socket());
  EXPECT_TRUE(second.PeerRunning());
  EXPECT_FALSE(second.Claim());
  EXPECT_FALSE(second.Owner());
  // No permission bit may be set for the group or for others.
  EXPECT_EQ(kerneltest::ModeOf(Socket()) & 077, 0u);
}

TEST_F(InstanceRegistryTest, AskGetsTheOwnersReply) {
  InstanceRegistry owner(Socket());
  ASSERT_TRUE(owner.Claim());
  // Atomic because this thread polls it while the other runs. The two replies are plain values and
  // are read only after the join.
  std::atomic<bool> finished{false};
  std::optional<std::string> reply, other;
  // Ask() waits for its reply, so it needs a thread of its own while this one serves the owner.
  std::thread secondCopy([&] {
    InstanceRegistry second(Socket());
    reply = second.Ask("FindWindow Trelvio 3.10", 5000);
    other = second.Ask("ShowWindow 5 1", 5000);
    finished = true;
  });
  ServeUntil(owner, [&] { return finished.load(); });
  secondCopy.join();
  EXPECT_EQ(reply, "hwnd 5");  // a reply is one line: the rest is cut
  EXPECT_EQ(other, "?ShowWindow 5 1");
}

TEST_F(InstanceRegistryTest, AskWithoutAnOwnerOrWithALineBreakGetsNothing) {
  InstanceRegistry alone(Socket());
  EXPECT_EQ(alone.Ask("FindWindow Trelvio 3.10", 1000), std::nullopt);
  InstanceRegistry owner(Socket());
  ASSERT_TRUE(owner.Claim());
  // An owner is running by now, so it is the line break that gets the request refused. The zero
  // from ServePending() below shows that nothing reached the owner.
  EXPECT_EQ(alone.Ask("PostMessage 5 16\nShowWindow 5 6", 1000), std::nullopt);
  EXPECT_EQ(owner.ServePending([](const std::string&) { return "x"; }), 0);
}

TEST_F(InstanceRegistryTest, AnUnansweredRequestTimesOut) {
  InstanceRegistry owner(Socket());
  ASSERT_TRUE(owner.Claim());
  InstanceRegistry second(Socket());
  // Nobody calls ServePending() here, so the request can only run out of its 50 ms.
  EXPECT_EQ(second.Ask("FindWindow Trelvio 3.10", 50), std::nullopt);
}

TEST_F(InstanceRegistryTest, ACrashedCopysSocketIsTakenOver) {
  // A bound socket that nobody listens on any more, as a killed copy leaves it.
  const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, Socket().c_str());
  ASSERT_EQ(::bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(dead);
  // Closing the descriptor leaves the socket's file behind, so the file alone must not pass for a
  // running copy.
  ASSERT_TRUE(std::filesystem::exists(Socket()));

  InstanceRegistry next(Socket());
  EXPECT_FALSE(next.PeerRunning());
  EXPECT_TRUE(next.Claim());
  // A further registry must reach the new owner, which proves that the stale file was replaced by
  // a socket in use.
  EXPECT_TRUE(InstanceRegistry(Socket()).PeerRunning());
}

TEST_F(InstanceRegistryTest, TheSocketGoesWithItsOwner) {
  {
    InstanceRegistry owner(Socket());
    ASSERT_TRUE(owner.Claim());
    EXPECT_TRUE(std::filesystem::exists(Socket()));
  }
  EXPECT_FALSE(std::filesystem::exists(Socket()));
  InstanceRegistry later(Socket());
  EXPECT_TRUE(later.Claim());
  // Release() removes the socket at once, as the destructor did for the owner above.
  later.Release();
  EXPECT_FALSE(std::filesystem::exists(Socket()));
  EXPECT_FALSE(later.Owner());
}

TEST_F(InstanceRegistryTest, AForkedSecondCopyAsksTheFirst) {
  InstanceRegistry owner(Socket());
  ASSERT_TRUE(owner.Claim());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceRegistry second(Socket());
    const std::optional<std::string> expected("hwnd 5");
    const bool ok = !second.Claim() && second.PeerRunning() &&
                    second.Ask("FindWindow Trelvio 3.10", 5000) == expected;
    // _exit skips destructors and the rest of the test run; the child holds a copy of `owner`,
    // whose destructor would otherwise run here too.
    _exit(ok ? 0 : 1);
  }
  int status = -1;
  // WNOHANG lets the condition be polled between rounds of serving. The call that returns the
  // child also reaps it and fills in `status`.
  ServeUntil(owner, [&] { return ::waitpid(child, &status, WNOHANG) == child; });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(InstanceRegistryTest, AnotherUserIsNotServed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  // The other user needs search permission on the folder to get to the socket inside it.
  for (const std::string& p : {scratch_.path()}) ::chmod(p.c_str(), 0755);
  InstanceRegistry owner(Socket());
  ASSERT_TRUE(owner.Claim());
  ::chmod(Socket().c_str(), 0666);  // let the stranger reach the socket at all
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, since after setuid the process no longer has the right to change it.
    // The exit codes tell failures apart: 3 for this step, 4 for connecting, 5 for sending, 1 for
    // a stranger who was served or left waiting.
    if (::setgid(kerneltest::kUnprivileged) != 0 || ::setuid(kerneltest::kUnprivileged) != 0) {
      _exit(3);
    }
    // The stranger's own registry sees no copy of its user...
    if (InstanceRegistry(Socket()).PeerRunning()) _exit(1);
    // ...and a request sent by hand is dropped unanswered.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, Socket().c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(4);
    const char request[] = "FindWindow Trelvio 3.10\n";
    // MSG_NOSIGNAL turns a closed connection into EPIPE instead of a signal that would kill the
    // child. The terminating zero is not sent.
    if (::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) < 0) {
      _exit(errno == EPIPE || errno == ECONNRESET ? 0 : 5);  // dropped before it was sent
    }
    const timeval patience{5, 0};  // a server that neither answers nor drops fails
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char reply[16];
    const ssize_t n = ::recv(fd, reply, sizeof reply, 0);
    // End of stream or a reset means the owner hung up. A single byte of reply fails, and so does
    // the timeout, which gives a different errno.
    _exit(n == 0 || (n < 0 && errno == ECONNRESET) ? 0 : 1);
  }
  int status = -1;
  int served = 0;
  // Serves by hand rather than through ServeUntil() to add up the requests answered, which must
  // stay at zero.
  while (::waitpid(child, &status, WNOHANG) != child) {
    served += owner.ServePending([](const std::string&) { return "hwnd 5"; });
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(served, 0);
}

TEST_F(InstanceRegistryTest, OnlyAPrivateFolderHoldsTheSocket) {
  const std::string fresh = scratch_ / "fresh";
  // The folder does not exist yet: the call creates it with mode 0700 rather than only checking
  // it.
  EXPECT_TRUE(InstanceRegistry::IsPrivateFolder(fresh));
  EXPECT_EQ(kerneltest::ModeOf(fresh), 0700u);

  const std::string open = scratch_ / "open";
  std::filesystem::create_directory(open);
  ::chmod(open.c_str(), 0755);
  EXPECT_FALSE(InstanceRegistry::IsPrivateFolder(open));

  const std::string link = scratch_ / "link";
  // The target has just passed, so the refusal is due to the link itself.
  std::filesystem::create_directory_symlink(fresh, link);
  EXPECT_FALSE(InstanceRegistry::IsPrivateFolder(link));

  // Only root can give a folder away. Its mode is right, so ownership alone must get it refused.
  if (::geteuid() == 0) {
    const std::string foreign = scratch_ / "foreign";
    std::filesystem::create_directory(foreign);
    ::chmod(foreign.c_str(), 0700);
    ASSERT_EQ(::chown(foreign.c_str(), kerneltest::kUnprivileged, kerneltest::kUnprivileged), 0);
    EXPECT_FALSE(InstanceRegistry::IsPrivateFolder(foreign));
  }
}

TEST_F(InstanceRegistryTest, DefaultPathFollowsXdgRuntimeDir) {
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  // Copied because the setenv calls below may invalidate the pointer; afterwards `old` is only
  // compared with null.
  const std::string saved = old ? old : "";
  ::setenv("XDG_RUNTIME_DIR", scratch_.path().c_str(), 1);
  EXPECT_EQ(InstanceRegistry::DefaultSocketPath(), Socket());
  ::setenv("XDG_RUNTIME_DIR", ("/" + std::string(200, 'r')).c_str(), 1);
  // The path would be 214 characters, while a Linux socket address holds 108 bytes.
  EXPECT_EQ(InstanceRegistry::DefaultSocketPath(), std::nullopt);  // too long for a socket
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(InstanceRegistry::DefaultSocketPath(),
            "/tmp/trelvio-" + std::to_string(::getuid()) + "/trelvio.sock");
  // If the variable was not set at the start, the unsetenv above has already restored that state.
  if (old) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

}  // namespace
