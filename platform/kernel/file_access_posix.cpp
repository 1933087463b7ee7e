// File facts and copies of files through POSIX.
#include "platform/kernel/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace kernel {

std::optional<FileFacts> StatFile(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileFacts f;
  f.regular = S_ISREG(st.st_mode);
  f.folder = S_ISDIR(st.st_mode);
  f.executable = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  f.size = static_cast<uint64_t>(st.st_size);
  return f;
}

FileBytes::FileBytes(const std::string& path, size_t limit, size_t head) {
  // A look first, so that a FIFO or a device is not even opened; the open itself does not
  // wait either, should one take the file's place in between.
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) {
    outcome_ = Outcome::Missing;
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    outcome_ = Outcome::NotRegular;
    return;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    outcome_ = errno == ENOENT ? Outcome::Missing : Outcome::Failed;
    return;
  }
  outcome_ = Outcome::Failed;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    outcome_ = Outcome::NotRegular;
    ::close(fd);
    return;
  }
  const size_t want = head != 0 ? std::min(head, limit) : limit;
  if (head == 0 && static_cast<uint64_t>(st.st_size) > limit) {
    outcome_ = Outcome::TooLarge;
    ::close(fd);
    return;
  }
  // The size is only a hint: the file may grow or shrink while it is read, so the read
  // goes on to the end it finds, and one byte past the limit tells a file grown too large.
  bytes_.reserve(std::min(static_cast<size_t>(st.st_size), want));
  char chunk[65536];
  bool failed = false;
  while (bytes_.size() <= want) {
    const size_t room = std::min(sizeof chunk, want + 1 - bytes_.size());
    const ssize_t n = ::read(fd, chunk, room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    bytes_.append(chunk, static_cast<size_t>(n));
  }
  ::close(fd);
  if (failed) {
    bytes_.clear();
    return;
  }
  if (bytes_.size() > want) {
    if (head != 0) {
      bytes_.resize(want);
    } else {
      bytes_.clear();
      outcome_ = Outcome::TooLarge;
      return;
    }
  }
  outcome_ = Outcome::Read;
}

bool ForEachFolderEntry(const std::string& folder,
                        const std::function<void(std::string_view, EntryKind)>& visit) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    visit(name, e->d_type == DT_DIR   ? EntryKind::Folder
                : e->d_type == DT_REG ? EntryKind::File
                                      : EntryKind::Other);
  }
  ::closedir(dir);
  return true;
}

namespace {

void AddFolders(std::vector<std::string>& out, const std::string& list) {
  size_t start = 0;
  // The last item sets start to one past the size, which ends the loop. "/a/:b:/c" adds /a and /c.
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string dir = list.substr(start, end - start);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // Relative entries are invalid in these variables and are ignored.
    if (!dir.empty() && dir[0] == '/') out.push_back(dir);
    start = end + 1;
  }
}

}  // namespace

std::vector<std::string> DataDirectories() {
  std::vector<std::string> out;
  const char* home = std::getenv("XDG_DATA_HOME");
  if (home && home[0] == '/') {
    // A single folder takes the same route to lose its trailing slashes.
    AddFolders(out, home);
  } else if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    AddFolders(out, std::string(h) + "/.local/share");
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // An empty variable counts as unset and gives the default pair.
  AddFolders(out, dirs && dirs[0] ? dirs : "/usr/local/share:/usr/share");
  return out;
}

}  // namespace kernel
