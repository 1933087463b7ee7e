#include "platform/kernel/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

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

// A save's temporary file: "." + the file's name + "." + the six letters and digits
// mkostemp puts in place of its XXXXXX.
constexpr size_t kUniqueLength = 6;

bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  if (entry.size() != name.size() + 2 + kUniqueLength || entry[0] != '.' ||
      entry.substr(1, name.size()) != name || entry[name.size() + 1] != '.')
    return false;
  for (char c : entry.substr(name.size() + 2)) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return true;
}

// A writer holds a lock on its temporary file from just after making it until the rename;
// one younger than this may belong to a writer that has not taken its lock yet.
constexpr time_t kStaleAfterSeconds = 10 * 60;

// Temporary files that an earlier save of the same file left when it was stopped before
// its rename (killed, or the machine went down): ours alone, by our exact naming, in the
// file's own folder, plain files of our user, old, and locked by no live writer.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  DIR* listing = ::fdopendir(dir);
  if (listing == nullptr) {
    ::close(dir);
    return;
  }
  const time_t now = ::time(nullptr);
  while (const dirent* e = ::readdir(listing)) {
    if (!IsTemporaryOf(e->d_name, name)) continue;
    struct stat seen;
    if (::fstatat(dir, e->d_name, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
        seen.st_uid != ::geteuid() || seen.st_mtime > now - kStaleAfterSeconds)
      continue;
    const int fd = ::openat(dir, e->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat opened;
    // The very file looked at, and no writer holds it.
    if (::fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev &&
        opened.st_ino == seen.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dir, e->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(listing);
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

  RemoveStaleTemporaries(folder, name);
  std::string temp = folder + "/." + name + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Held until the rename, on a second descriptor of the same open file, so that the
  // close below (which reports a write the disk refused) does not let it go.
  const int lock = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  struct stat now;
  const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0 &&
                       ::fstat(fd, &now) == 0;
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
    if (error == 0) error = errno;
    ::unlink(temp.c_str());
    if (lock >= 0) ::close(lock);
    errno = error;  // the reason, for whoever tells the user
    return std::nullopt;
  }
  if (lock >= 0) ::close(lock);
  // The rename itself is durable only once the folder is flushed.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return IdentityOf(now);
}

}  // namespace kernel
