// Whether anything changed in a few folders, from the kernel's change notifications: one
// read of a descriptor tells, where a stat of every file and folder a read depends on
// would cost a path walk each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct inotify_event;

namespace kernel {

class FolderWatch {
 public:
  FolderWatch();
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Watches a folder for entries made, removed, renamed, written or changed in their
  // attributes, and for the folder itself going away. False when it can't be watched
  // (missing, not a folder, not readable); when the system refuses for any other reason
  // (no watches left), every later call is false at once too.
  bool Add(const std::string& folder);
  // Watches a folder only for the making of one entry, `name` in any case (the next folder
  // on the way to a profile's folder that is not there yet), and for the folder itself
  // going away. Nothing else done in it counts: entries written, changed or made under
  // other names there move nothing (and the kernel is not even asked to report writes).
  // Asking again for the same name watches the folder anew (it may have been made again).
  bool AddAwaiting(const std::string& folder, std::string_view name);
  // No longer awaits the name there; a folder awaited for nothing more and not watched
  // whole is no longer watched.
  void ForgetAwaited(const std::string& folder, std::string_view name);
  // A count that moves on whenever something that counts happened in a watched folder
  // since the last call, or the kernel lost track of what did.
  uint64_t Generation();
  // Whether watches can still be made.
  bool Works() const { return fd_ >= 0; }
  // Stops watching every folder (on Windows a watch holds its folder open, which keeps a
  // deleted folder from going for good); the count moves on.
  void Clear();

  // For a loop that sleeps on descriptors: the one to sleep on as well, or -1 when there
  // is none or when news seen in the last sleep is still unread (so the loop does not
  // wake for it again and again). After each sleep that included it, the loop tells
  // Slept whether it was readable; after a quiet sleep, Generation answers without asking
  // the kernel again until the next sleep. A change made between a quiet sleep's end and
  // a look is seen after the next sleep.
  int WaitDescriptor() const;
  void Slept(bool readable);

 private:
  // What the loop's last sleep said, until the next look reads the descriptor.
  enum class Known : uint8_t { Nothing, Quiet, News };
  // A folder the kernel watches for us: whole, or only for the names awaited there.
  struct Watched {
    int wd = -1;
    std::string folder;
    bool whole = false;
    std::vector<std::string> awaited;
  };
  Watched* Find(const std::string& folder);
  bool AskKernel(Watched& w);  // (re)makes the kernel's watch with what w asks for
  bool Failed(int error);  // after a refused watch: whether to go on without any
  bool Counts(const inotify_event& e);

  // Linux: the inotify descriptor. Windows: 0 while folders can be watched, with the
  // folders open in folders_.
  int fd_ = -1;
  struct OpenFolders;
  [[maybe_unused]] OpenFolders* folders_ = nullptr;
  uint64_t generation_ = 0;
  Known known_ = Known::Nothing;
  std::vector<Watched> watched_;  // Linux
};

}  // namespace kernel
