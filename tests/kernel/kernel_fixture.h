// Shared helpers of the kernel tests: a scratch folder removed afterwards, whole-file
// reads and writes, and a fixture that points the Windows directory into the scratch
// folder with an empty profile cache.
#pragma once

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_cache.h"
#include "tests/fixtures/test_env.h"

namespace kerneltest {

class ScratchFolder {
 public:
  ScratchFolder() : path_(testenv::MakeTempFolder("trelvio-kernel")) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

#ifndef _WIN32
// Permissions and users are the Linux tests' business.
inline mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The user a test becomes when it must not have root's right to ignore permissions.
constexpr uid_t kUnprivileged = 65534;

// Runs `check` in a child process that is not root (it gives root up first); true when
// the check held there.
inline bool HoldsUnprivileged(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(kUnprivileged) != 0 || ::setuid(kUnprivileged) != 0)) {
      _exit(3);
    }
    kernel::ProfileCache::Instance().Clear();
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

// The Windows directory is <scratch>/config/trelvio for the duration of a test.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    configHome_.emplace(scratch_ / "config");
    kernel::ProfileCache::Instance().Clear();
  }
  void TearDown() override {
#ifndef _WIN32
    if (!lockedFolder_.empty()) ::chmod(lockedFolder_.c_str(), 0700);
#endif
    kernel::ProfileCache::Instance().SetRecheckInterval(kernel::ProfileCache::kDefaultRecheckNs);
    configHome_.reset();
    kernel::ProfileCache::Instance().Clear();
  }
  std::string WindowsDir() const { return scratch_ / "config/trelvio"; }
  // Writes a file into the Windows directory, creating it.
  std::string Prepare(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(WindowsDir());
    const std::string path = WindowsDir() + "/" + name;
    WriteFile(path, bytes);
    return path;
  }

#ifndef _WIN32
  // A profile file holding `bytes` in a folder only root may write to, for tests that
  // run the writer unprivileged; the folder is opened again at the end of the test.
  std::string LockedProfile(const std::string& bytes) {
    lockedFolder_ = scratch_ / "locked";
    std::filesystem::create_directories(lockedFolder_);
    const std::string path = lockedFolder_ + "/trelvio.ini";
    WriteFile(path, bytes);
    ::chmod(path.c_str(), 0644);
    ::chmod(lockedFolder_.c_str(), 0555);
    ::chmod(scratch_.path().c_str(), 0755);
    return path;
  }
  // How many entries the locked folder holds: 1 when no temporary file was left behind.
  long LockedFolderEntries() const {
    return static_cast<long>(std::distance(std::filesystem::directory_iterator(lockedFolder_),
                                           std::filesystem::directory_iterator()));
  }
#endif

  ScratchFolder scratch_;

 private:
  std::string lockedFolder_;
  std::optional<testenv::ConfigHome> configHome_;
};

}  // namespace kerneltest
