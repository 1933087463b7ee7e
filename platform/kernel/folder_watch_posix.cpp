#include "platform/kernel/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/kernel/ini_document.h"

namespace kernel {
namespace {

// A folder watched whole: entries made, removed, renamed, written or changed in their
// attributes, and the folder itself going away.
constexpr uint32_t kWhole = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                            IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// A folder where an entry is awaited: entries made or renamed in, and the folder going away.
constexpr uint32_t kAwaiting = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

FolderWatch::FolderWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

void FolderWatch::Clear() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  watched_.clear();
  known_ = Known::Nothing;
  ++generation_;
}

FolderWatch::Watched* FolderWatch::Find(const std::string& folder) {
  for (Watched& w : watched_)
    if (w.folder == folder) return &w;
  return nullptr;
}

bool FolderWatch::Failed(int error) {
  // Out of watches (other programs hold them all) or refused: stop asking, so reads go
  // back to checking the disk without a failed call each time.
  if (error != ENOENT && error != ENOTDIR && error != EACCES) {
    ::close(fd_);
    fd_ = -1;
    watched_.clear();
  }
  return false;
}

bool FolderWatch::AskKernel(Watched& w) {
  // Added to what the kernel watches there already: two names may reach one folder, and
  // what one of them asks for must not undo what the other asked for.
  const uint32_t mask = (w.whole ? kWhole : kAwaiting) | IN_ONLYDIR | IN_MASK_ADD;
  const int wd = ::inotify_add_watch(fd_, w.folder.c_str(), mask);
  if (wd < 0) return false;
  w.wd = wd;
  return true;
}

bool FolderWatch::Add(const std::string& folder) {
  if (fd_ < 0) return false;
  known_ = Known::Nothing;  // the last sleep did not cover the new folder
  Watched* w = Find(folder);
  const bool known = w != nullptr;
  if (!known) {
    watched_.push_back(Watched{-1, folder, true, {}});
    w = &watched_.back();
  }
  const bool wasWhole = w->whole;
  w->whole = true;
  if (AskKernel(*w)) return true;
  const int error = errno;
  if (!known) {
    watched_.pop_back();
  } else {
    w->whole = wasWhole;
  }
  return Failed(error);
}

bool FolderWatch::AddAwaiting(const std::string& folder, std::string_view name) {
  if (fd_ < 0) return false;
  known_ = Known::Nothing;
  Watched* w = Find(folder);
  const bool known = w != nullptr;
  if (!known) {
    watched_.push_back(Watched{-1, folder, false, {}});
    w = &watched_.back();
  }
  if (AskKernel(*w)) {
    if (std::find(w->awaited.begin(), w->awaited.end(), name) == w->awaited.end())
      w->awaited.emplace_back(name);
    return true;
  }
  const int error = errno;
  if (!known) watched_.pop_back();
  return Failed(error);
}

void FolderWatch::ForgetAwaited(const std::string& folder, std::string_view name) {
  Watched* w = Find(folder);
  if (!w) return;
  w->awaited.erase(std::remove(w->awaited.begin(), w->awaited.end(), name), w->awaited.end());
  if (w->whole || !w->awaited.empty()) return;
  const int wd = w->wd;
  watched_.erase(watched_.begin() + (w - watched_.data()));
  // Its events still queued belong to no watch of ours then, and are passed over.
  const bool shared = std::any_of(watched_.begin(), watched_.end(),
                                  [wd](const Watched& other) { return other.wd == wd; });
  if (fd_ >= 0 && wd >= 0 && !shared) ::inotify_rm_watch(fd_, wd);
}

bool FolderWatch::Counts(const inotify_event& e) {
  // Lost events: the reader must look again.
  if (e.mask & IN_Q_OVERFLOW) return true;
  const std::string_view made = e.len ? std::string_view(e.name) : std::string_view();
  bool counts = false;
  for (Watched& w : watched_) {
    if (w.wd != e.wd) continue;
    // A folder of ours gone, or moved: the reader must look again, and watch anew.
    if (e.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
      if (e.mask & IN_IGNORED) w.wd = -1;
      counts = true;
      continue;
    }
    if (w.whole) counts = true;
    for (const std::string& name : w.awaited)
      if (SameProfileName(made, name)) counts = true;
  }
  return counts;
}

uint64_t FolderWatch::Generation() {
  if (fd_ < 0) return ++generation_;
  if (known_ == Known::Quiet) return generation_;
  alignas(inotify_event) char events[4096];
  bool changed = false;
  for (;;) {
    const ssize_t n = ::read(fd_, events, sizeof events);
    if (n > 0) {
      for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(events + at);
        changed = changed || Counts(*e);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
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
