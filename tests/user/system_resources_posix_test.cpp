// "Free Res" is the lowest of the free shares of the window system's pool and the kernel's
// tables. The kernel's tables are given here as a machine near its limits shows them: in a
// process of its own, the /proc files they are read from are replaced by files of ours,
// in mount namespaces of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct KernelTables {
  const char* fileNr;   // /proc/sys/fs/file-nr: allocated, unused, most
  const char* loadavg;  // /proc/loadavg: the fourth field is running/threads
  const char* threadsMax;
};

bool WriteAll(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

// In the child: a mount namespace of its own (with a user namespace where we are not
// root), the three files bound over the kernel's. Exits 77 where namespaces are refused.
[[noreturn]] void RunProbe(const std::string& folder, const char* const* argv) {
  const uid_t uid = ::getuid();
  const gid_t gid = ::getgid();
  if (uid != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
    if (!WriteAll("/proc/self/setgroups", "deny") ||
        !WriteAll("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteAll("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      _exit(77);
  } else if (::unshare(CLONE_NEWNS) != 0) {
    _exit(77);
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
  const std::pair<const char*, const char*> binds[] = {
      {"file-nr", "/proc/sys/fs/file-nr"},
      {"loadavg", "/proc/loadavg"},
      {"threads-max", "/proc/sys/kernel/threads-max"}};
  for (const auto& [ours, kernels] : binds) {
    if (::mount((folder + "/" + ours).c_str(), kernels, nullptr, MS_BIND, nullptr) != 0) _exit(77);
  }
  ::execv(argv[0], const_cast<char* const*>(argv));
  _exit(78);
}

// The figure GetFreeSystemResources gives with these tables and the host's pool
// (USED LIMIT, or none); nothing where this machine makes no namespaces.
std::optional<std::string> FigureWith(const KernelTables& t, const char* used, const char* limit) {
  char folder[] = "/tmp/trelvio-tables-XXXXXX";
  if (!::mkdtemp(folder)) return std::nullopt;
  const std::string f = folder;
  const bool written = WriteAll(f + "/file-nr", t.fileNr) && WriteAll(f + "/loadavg", t.loadavg) &&
                       WriteAll(f + "/threads-max", t.threadsMax);
  const std::string probe = TRELVIO_BINARY_DIR "/tests/free_resources_probe";
  std::vector<const char*> argv{probe.c_str()};
  if (used) argv.insert(argv.end(), {used, limit});
  argv.push_back(nullptr);
  int out[2];
  if (!written || ::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    RunProbe(f, argv.data());
  }
  ::close(out[1]);
  std::string text;
  char buf[64];
  ssize_t n;
  while ((n = ::read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::filesystem::remove_all(f);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) return std::nullopt;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the probe " << probe;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST(FreeSystemResources, TheLowestShareOfTheWindowSystemsPoolAndTheKernelsTables) {
  // The kernel's thread table holds 1000 throughout; `threads` is the running/total field
  // of loadavg, `files` the allocated and unused handles of file-nr, of 10000.
  const struct {
    const char* what;
    const char* used;
    const char* limit;
    const char* files;
    const char* threads;
    const char* figure;
  } cases[] = {
      // The host's pool is 75 % free (64 of 256 used); threads 90 % free where not said.
      {"open files the scarcest", "64", "256", "9000\t0", "1/100", "10"},
      {"threads the scarcest", "64", "256", "100\t0", "1/950", "5"},
      {"the host's pool the scarcest", "64", "256", "1000\t0", "1/100", "75"},
      // Open files one point either side of the pool's 75 %, and at it.
      {"files one below the pool", "64", "256", "2600\t0", "1/100", "74"},
      {"files level with the pool", "64", "256", "2500\t0", "1/100", "75"},
      {"files one above the pool", "64", "256", "2400\t0", "1/100", "75"},
      // Allocated file handles not in use are free.
      {"unused handles are free", "64", "256", "9000\t8000", "1/100", "75"},
      {"the pool used up", "256", "256", "100\t0", "1/100", "0"},
      {"no pool: the files", nullptr, nullptr, "9000\t0", "1/100", "10"},
      {"no pool: the threads", nullptr, nullptr, "100\t0", "1/333", "66"},
      {"an unreadable thread count leaves the threads out", "64", "256", "100\t0", "garbled", "75"},
  };
  for (const auto& c : cases) {
    const std::string fileNr = std::string(c.files) + "\t10000\n";
    const std::string loadavg = std::string("0.10 0.20 0.30 ") + c.threads + " 7\n";
    const std::optional<std::string> figure =
        FigureWith({fileNr.c_str(), loadavg.c_str(), "1000\n"}, c.used, c.limit);
    if (!figure) GTEST_SKIP() << "this machine makes no mount namespaces";
    EXPECT_EQ(*figure, c.figure) << c.what;
  }
}

}  // namespace
