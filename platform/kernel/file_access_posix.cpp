// File facts and read-only mappings through POSIX.
#include "platform/kernel/file_access.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace kernel {

std::optional<FileFacts> StatFile(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileFacts f;
  f.regular = S_ISREG(st.st_mode);
  // Folders usually carry execute bits too, so this flag means a program only together with
  // regular.
  f.executable = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  f.size = static_cast<uint64_t>(st.st_size);
  return f;
}

MappedFile::MappedFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  // fstat asks about the descriptor, not the path, so the size belongs to the very file that gets
  // mapped.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    ok_ = true;
    // mmap refuses a length of 0, so an empty file stays ok with null data and size 0.
    if (st.st_size > 0) {
      void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p == MAP_FAILED) {
        ok_ = false;
      } else {
        data_ = static_cast<const uint8_t*>(p);
        size_ = static_cast<size_t>(st.st_size);
      }
    }
  }
  ::close(fd);
}

MappedFile::~MappedFile() {
  // data_ is null when nothing was mapped, and then there is nothing to release.
  if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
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
