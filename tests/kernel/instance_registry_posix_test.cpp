// The per-user registry: the first copy claims it, a second sees the first and asks it,
// a crashed copy's socket is taken over, and only our own user is served.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/instance_registry.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using kernel::InstanceRegistry;

// A process that does `prepare` and then stops (as kill -STOP stops it), for as long as
// the object lives; it is killed at the end. ok() is false when `prepare` failed.
class StoppedProcess {
 public:
  explicit StoppedProcess(const std::function<bool()>& prepare) {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (!prepare()) _exit(3);
      ::raise(SIGSTOP);
      _exit(0);
    }
    int status = 0;
    ok_ = pid_ > 0 && ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  }
  ~StoppedProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  StoppedProcess(const StoppedProcess&) = delete;
  StoppedProcess& operator=(const StoppedProcess&) = delete;
  bool ok() const { return ok_; }

 private:
  pid_t pid_ = -1;
  bool ok_ = false;
};

class InstanceRegistryTest : public ::testing::Test {
 protected:
  // DefaultPathFollowsXdgRuntimeDir compares this path with the default one, so the file name has
  // to match the registry's own.
  std::string Socket() const { return scratch_ / "trelvio.sock"; }

  static std::string Answer(const std::string& request) {
    return request == "FindWindow Trelvio 3.10" ? std::string("hwnd 5\nforged") : "?" + request;
  }
  // Serves requests on this thread, as the main loop would after a wake, until `done`.
  void ServeUntil(InstanceRegistry& owner, const std::function<bool()>& done,
                  const std::function<std::string(const std::string&)>& answer = Answer) {
    std::mutex m;
    std::condition_variable woken;
    bool wake = false;
    owner.SetWake([&] {
      std::lock_guard<std::mutex> lock(m);
      wake = true;
      woken.notify_one();
    });
    while (!done()) {
      {
        std::unique_lock<std::mutex> lock(m);
        woken.wait_for(lock, std::chrono::milliseconds(20), [&] { return wake; });
        wake = false;
      }
      owner.ServePending(answer);
    }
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

// A request and its reply are one line each: the reply is what the owner answered up to
// its first CR or LF; either reads whole, over several reads, up to 4096 characters, and a
// longer one is refused rather than cut.
TEST_F(InstanceRegistryTest, ARequestAndItsReplyAreOneLineEach) {
  const std::string longest(4096, 'x');
  const struct {
    std::string reply;
    std::optional<std::string> got;
  } replies[] = {
      {"hwnd 5", "hwnd 5"},          {"hwnd 5\nforged", "hwnd 5"}, {"hwnd 5\rforged", "hwnd 5"},
      {"hwnd 5\r\nforged", "hwnd 5"}, {"", ""},                    {"\nforged", ""},
      {"\rforged", ""},
      {std::string(600, 'y'), std::string(600, 'y')},  // more than one read
      {longest.substr(1), longest.substr(1)},          {longest, longest},
      {longest + "x", std::nullopt},
  };
  const struct {
    std::string request;
    std::optional<std::string> got;  // the owner answers with the length it heard
  } requests[] = {
      {"a", "1"},
      {longest, "4096"},
      {longest + "x", std::nullopt},  // never reaches the owner
      {"a\rb", std::nullopt},         // never sent
      {"a\nb", std::nullopt},
  };
  InstanceRegistry owner(Socket());
  ASSERT_TRUE(owner.Claim());
  std::atomic<bool> finished{false};
  std::vector<std::optional<std::string>> gotReplies, gotForRequests;
  int heard = 0;
  std::thread secondCopy([&] {
    InstanceRegistry second(Socket());
    for (size_t i = 0; i < std::size(replies); ++i)
      gotReplies.push_back(second.Ask("reply " + std::to_string(i), 5000));
    for (const auto& r : requests) gotForRequests.push_back(second.Ask(r.request, 5000));
    finished = true;
  });
  ServeUntil(owner, [&] { return finished.load(); }, [&](const std::string& request) {
    ++heard;
    if (request.rfind("reply ", 0) == 0) return replies[std::stoul(request.substr(6))].reply;
    return std::to_string(request.size());
  });
  secondCopy.join();
  ASSERT_EQ(gotReplies.size(), std::size(replies));
  for (size_t i = 0; i < std::size(replies); ++i)
    EXPECT_EQ(gotReplies[i], replies[i].got) << "reply " << i << " of " << replies[i].reply.size();
  ASSERT_EQ(gotForRequests.size(), std::size(requests));
  for (size_t i = 0; i < std::size(requests); ++i)
    EXPECT_EQ(gotForRequests[i], requests[i].got) << "request of " << requests[i].request.size();
  EXPECT_EQ(heard, static_cast<int>(std::size(replies)) + 2);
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
  const std::string saved = old ? old : "";
  ::setenv("XDG_RUNTIME_DIR", scratch_.path().c_str(), 1);
  EXPECT_EQ(InstanceRegistry::DefaultSocketPath(), Socket());
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(InstanceRegistry::DefaultSocketPath(),
            "/tmp/trelvio-" + std::to_string(::getuid()) + "/trelvio.sock");
  if (old) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

// The socket's folder must be ours alone, as the XDG base directory rules have it for the
// runtime folder; one that is not is passed over, saying so, for the next place.
TEST_F(InstanceRegistryTest, TheSocketLivesOnlyInAFolderOfOursAlone) {
  namespace fs = std::filesystem;
  const std::string tmp = scratch_ / "tmp", own = scratch_ / "own";
  const std::string uid = std::to_string(::getuid());
  const std::string inTmp = tmp + "/trelvio-" + uid + "/trelvio.sock";
  const std::string inOwn = own + "/trelvio.sock";
  const auto folder = [&](const std::string& name, fs::perms mode) {
    const std::string path = scratch_ / name;
    fs::create_directories(path);
    fs::permissions(path, mode);
    return path;
  };
  using fs::perms;
  const std::string run = folder("run", perms::owner_all);
  const std::string open = folder("open", perms::owner_all | perms::group_read | perms::group_exec |
                                               perms::others_read | perms::others_exec);
  const std::string sticky = folder("sticky", perms::all | perms::sticky_bit);
  const std::string longName = folder(std::string(120, 'r'), perms::owner_all);
  std::string foreign;
  if (::geteuid() == 0) {
    foreign = folder("foreign", perms::owner_all);
    ASSERT_EQ(::chown(foreign.c_str(), kerneltest::kUnprivileged, kerneltest::kUnprivileged), 0);
  }
  struct Case {
    std::string runtime;  // "-" for unset
    std::string tmpTrelvio;  // what is at tmp/trelvio-<uid>: "", "open", "foreign", "link"
    std::string ownFolder;
    std::optional<std::string> path;
    std::string told;  // a part of the line on stderr; "" for none
  } cases[] = {
      {run, "", own, run + "/trelvio.sock", ""},
      {"-", "", own, inTmp, ""},
      {"", "", own, inTmp, ""},
      {scratch_ / "missing", "", own, inTmp, "XDG_RUNTIME_DIR"},
      {open, "", own, inTmp, "is not a private folder of ours"},
      {sticky, "", own, inTmp, "is not a private folder of ours"},
      {"relative", "", own, inTmp, "XDG_RUNTIME_DIR (relative)"},
      {longName, "", own, inTmp, "too long for a socket"},
      {foreign, "", own, inTmp, "XDG_RUNTIME_DIR"},
      {"-", "open", own, inOwn, "trelvio-" + uid + " is not a private folder"},
      {"-", "link", own, inOwn, "is not a private folder"},
      {"-", "foreign", own, inOwn, "is not a private folder"},
      {"-", "open", longName + "/" + std::string(60, 'o'), std::nullopt, "will not be noticed"},
  };
  for (const Case& c : cases) {
    if (c.runtime.empty() && &c != &cases[2]) continue;  // the foreign folder without root
    if (c.tmpTrelvio == "foreign" && ::geteuid() != 0) continue;
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    const std::string mine = tmp + "/trelvio-" + uid;
    if (c.tmpTrelvio == "open") {
      fs::create_directory(mine);
      fs::permissions(mine, perms::owner_all | perms::group_read | perms::group_exec);
    } else if (c.tmpTrelvio == "foreign") {
      fs::create_directory(mine);
      fs::permissions(mine, perms::owner_all);
      ASSERT_EQ(::chown(mine.c_str(), kerneltest::kUnprivileged, kerneltest::kUnprivileged), 0);
    } else if (c.tmpTrelvio == "link") {
      fs::create_directory_symlink(run, mine);
    }
    ::testing::internal::CaptureStderr();
    const std::optional<std::string> path = InstanceRegistry::SocketPathFor(
        c.runtime == "-" ? nullptr : c.runtime.c_str(), tmp, c.ownFolder);
    const std::string told = ::testing::internal::GetCapturedStderr();
    const std::string what = c.runtime + " / " + c.tmpTrelvio;
    EXPECT_EQ(path, c.path) << what;
    if (c.told.empty()) {
      EXPECT_EQ(told, "") << what;
    } else {
      EXPECT_NE(told.find(c.told), std::string::npos) << what << ": " << told;
    }
  }
  EXPECT_FALSE(fs::exists(scratch_ / "missing")) << "the runtime folder is never made";
  EXPECT_EQ(kerneltest::ModeOf(own), 0700u) << "our own folder is made private";
}

// Where another user listens on the socket (a shared sticky folder, say), that is no copy
// of ours: this copy runs, without a registry, and says why.
TEST_F(InstanceRegistryTest, AStrangersSocketIsNoCopyOfOurs) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  const std::string shared = scratch_ / "shared";
  std::filesystem::create_directory(shared);
  ::chmod(scratch_.path().c_str(), 0755);
  ::chmod(shared.c_str(), 01777);
  const std::string socket = shared + "/trelvio.sock";
  // Another user's program listening there.
  StoppedProcess stranger([&] {
    if (::setgid(kerneltest::kUnprivileged) != 0 || ::setuid(kerneltest::kUnprivileged) != 0)
      return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
    ::chmod(socket.c_str(), 0666);
    return ::listen(fd, 8) == 0;
  });
  ASSERT_TRUE(stranger.ok());
  InstanceRegistry ours(socket);
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(ours.Claim()) << "not the running copy: another user's program";
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(ours.Owner());
  EXPECT_NE(told.find("belongs to another user"), std::string::npos) << told;
  EXPECT_FALSE(ours.PeerRunning());
}

// A first copy that is stopped (kill -STOP) or hung takes no call: its queue fills, and
// later starts must still end, each knowing a copy runs, with a line on stderr. Each runs
// in a child stopped by an alarm should it wait for good.
TEST_F(InstanceRegistryTest, AStoppedFirstCopyHoldsUpNoLaterStart) {
  InstanceRegistry* owner = nullptr;
  StoppedProcess first([&] {
    owner = new InstanceRegistry(Socket());  // lives until the process is killed
    return owner->Claim() && owner->Owner();
  });
  ASSERT_TRUE(first.ok());

  // Later starts, run together: one before the queue is full, the rest after.
  const auto later = [&](int n, bool fill) {
    if (fill) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strcpy(address.sun_path, Socket().c_str());
      for (int i = 0; i < 64; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) break;
      }
    }
    std::vector<pid_t> starts;
    for (int i = 0; i < n; ++i) {
      const pid_t start = ::fork();
      if (start == 0) {
        ::alarm(20);
        const std::string log = scratch_ / ("start-" + std::to_string(::getpid()));
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 2);
        InstanceRegistry next(Socket());
        const bool second = !next.Claim() && !next.Owner();
        const bool noReply = next.Ask("FindWindow Trelvio 3.10", 2000) == std::nullopt;
        std::fflush(stderr);
        const std::string told = kerneltest::ReadFile(log);
        _exit(!second                                             ? 1
              : !noReply                                          ? 2
              : told.find("does not answer") == std::string::npos ? 4
                                                                  : 0);
      }
      starts.push_back(start);
    }
    for (pid_t start : starts) {
      int st = -1;
      ::waitpid(start, &st, 0);
      EXPECT_TRUE(WIFEXITED(st)) << (fill ? "full queue" : "room in the queue")
                                 << ": a start waited until its alarm";
      EXPECT_EQ(WEXITSTATUS(st), 0) << (fill ? "full queue" : "room in the queue");
    }
  };
  later(1, false);
  later(3, true);
}

// The lock two starts take turns with, held by a start that was stopped: the next start
// goes on without it, says so, and becomes the first copy.
TEST_F(InstanceRegistryTest, AStoppedStartHoldingTheLockHoldsUpNoOther) {
  StoppedProcess holder([&] {
    const int lock = ::open((Socket() + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
    return ::flock(lock, LOCK_EX) == 0;
  });
  ASSERT_TRUE(holder.ok());
  EXPECT_EXIT(
      {
        ::alarm(20);
        InstanceRegistry next(Socket());
        _exit(next.Claim() && next.Owner() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "held by a start that does not finish");
}

}  // namespace
