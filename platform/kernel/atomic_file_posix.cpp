/*
 * Reads, identifies and replaces files through POSIX calls. A replacement resolves links first,
 * fills a temporary file beside the target, flushes it and renames it into place. The identity
 * handed back has the same form as the one from a read or a stat, so callers can compare them.
 */
#include "platform/kernel/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace kernel {
namespace {

FileIdentity IdentityOf(const struct stat& st) {
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
  return FileIdentity{st.st_dev, st.st_ino, st.st_size,
                      static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL +
                          st.st_mtim.tv_nsec};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may accept only part of the bytes, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a link points to, so replacing it keeps the link.
std::string FollowLinks(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char real[PATH_MAX];
  if (::realpath(path.c_str(), real) == nullptr) return path;
  return real;
}

}  // namespace


bool ReadRegularFile(const std::string& path, std::string& bytes, FileIdentity& identity) {
  // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer; the type check then
  // rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  int error = ok ? 0 : (S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  if (ok) {
    identity = IdentityOf(st);
    bytes.clear();
    bytes.reserve(static_cast<size_t>(st.st_size));
    char chunk[8192];
    // Reads until end of file; the size from fstat only reserves room.
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        error = errno;
      }
      if (n <= 0) break;
      bytes.append(chunk, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  // close may change errno, so the saved reason is put back after it.
  if (!ok) errno = error;
  return ok;
}

bool IsPlainEntry(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode);
}

std::optional<FileIdentity> StatIdentity(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return IdentityOf(st);
}

bool MakeFolders(const std::string& folder) {
  struct stat st;
  if (folder.empty()) return false;
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const std::string parent = FolderOf(folder);
  // Parents come first: "a/b" makes "a", then "a/b". The recursion ends at an existing folder or
  // at a path that is its own folder.
  if (parent != folder && !MakeFolders(parent)) return false;
  // EEXIST can mean another process made the entry after the stat above, so a second stat checks
  // that it is a folder.
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
  }
  return false;
}

std::optional<FileIdentity> ReplaceFileAtomically(const std::string& path,
                                                  std::string_view bytes) {
  const std::string target = FollowLinks(path);
  const std::string folder = FolderOf(target);
  const size_t slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

  mode_t mode = 0600;
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;

  // For "a/b.txt" this is "a/.b.txt.XXXXXX". Sharing the folder matters because rename cannot
  // cross file systems.
  std::string temp = folder + "/." + name + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat now;
  // The order counts: the data must be on disk before the rename exposes it, and fstat comes last
  // to see the final size and time.
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0 &&
                       ::fstat(fd, &now) == 0;
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
    if (error == 0) error = errno;
    ::unlink(temp.c_str());
    errno = error;  // the reason, for whoever tells the user
    return std::nullopt;
  }
  // The rename itself is durable only once the folder is flushed.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so a folder that cannot be opened does not turn success into
  // failure.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // Renaming keeps the inode, size and modification time, so the values taken before it still
  // hold.
  return IdentityOf(now);
}

}  // namespace kernel
