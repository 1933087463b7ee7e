#include "platform/kernel/child_spawn.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace kernel {
namespace {

void Report(int fd, int error) {
  while (::write(fd, &error, sizeof error) < 0 && errno == EINTR) {
  }
}

// The grandchild: only async-signal-safe calls from here to exec.
[[noreturn]] void ExecProgram(const char* path, char* const* argv, const char* cwd,
                              int reportFd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction dflt {};
  dflt.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &dflt, nullptr);

  const int null = ::open("/dev/null", O_RDONLY);
  if (null < 0 || ::dup2(null, 0) < 0) {
    Report(reportFd, errno);
    _exit(127);
  }
  if (null != 0) ::close(null);
  if (cwd != nullptr && ::chdir(cwd) != 0) {
    Report(reportFd, errno);
    _exit(127);
  }
  // Our own descriptors (display connection, sockets) are none of the program's business.
  ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  ::execve(path, argv, environ);
  Report(reportFd, errno);
  _exit(127);
}

}  // namespace

int SpawnDetached(const std::vector<std::string>& argv, const std::string& workingDirectory) {
  if (argv.empty()) return ENOENT;
  // Everything the children need is made before fork: they may not allocate.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const char* cwd = workingDirectory.empty() ? nullptr : workingDirectory.c_str();

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return errno;
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return error;
  }
  if (child == 0) {
    // The middle child starts a new session, forks the program and ends at once, so the
    // program belongs to init and no zombie of it can stay with us.
    ::close(report[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild < 0) {
      Report(report[1], errno);
      _exit(1);
    }
    if (grandchild == 0) ExecProgram(args[0], args.data(), cwd, report[1]);
    _exit(0);
  }
  ::close(report[1]);
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes without a word when exec succeeds; a failure sends its errno.
  int error = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  return n == static_cast<ssize_t>(sizeof error) ? (error != 0 ? error : EIO) : 0;
}

}  // namespace kernel
