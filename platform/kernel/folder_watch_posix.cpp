#include "platform/kernel/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace kernel {

FolderWatch::FolderWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

void FolderWatch::Clear() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  known_ = Known::Nothing;
  ++generation_;
}

bool FolderWatch::Add(const std::string& folder) {
  if (fd_ < 0) return false;
  known_ = Known::Nothing;  // the last sleep did not cover the new folder
  constexpr uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF |
                                IN_MOVE_SELF | IN_ONLYDIR;
  if (::inotify_add_watch(fd_, folder.c_str(), kChanges) >= 0) return true;
  // Out of watches (other programs hold them all) or refused: stop asking, so reads go
  // back to checking the disk without a failed call each time.
  if (errno != ENOENT && errno != ENOTDIR && errno != EACCES) {
    ::close(fd_);
    fd_ = -1;
  }
  return false;
}

uint64_t FolderWatch::Generation() {
  if (fd_ < 0) return ++generation_;
  if (known_ == Known::Quiet) return generation_;
  // Every event counts, a lost one (IN_Q_OVERFLOW) and a dropped watch (IN_IGNORED)
  // included: the reader only needs to know that it must look again.
  alignas(inotify_event) char events[4096];
  bool changed = false;
  for (;;) {
    const ssize_t n = ::read(fd_, events, sizeof events);
    if (n > 0) {
      changed = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) changed = true;
    break;
  }
  if (changed) ++generation_;
  known_ = Known::Nothing;
  return generation_;
}

int FolderWatch::WaitDescriptor() const { return known_ == Known::News ? -1 : fd_; }

void FolderWatch::Slept(bool readable) {
  if (fd_ >= 0) known_ = readable ? Known::News : Known::Quiet;
}

}  // namespace kernel
