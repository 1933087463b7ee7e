// The parsed profile files of the process, each re-read only when its size, modification
// time or inode changes, so frequent reads of the same keys parse nothing. A system call
// costs more than the lookup itself, so reads check the file at most once per recheck
// interval; writes through this cache always check it and refresh every read at once.
// Past the interval, a file whose folder is watched is looked at again only when the
// kernel reports a change there, or after kVerifyNs in any case (a change the folder's
// notifications can't show: a network file system, a link from elsewhere).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/folder_watch.h"
#include "platform/kernel/ini_document.h"

namespace kernel {

// Where a profile file named by the program lives: a bare name in the Windows directory,
// a name with a '/' as given.
std::string ProfileLocation(const char* fileName);

class ProfileCache {
 public:
  static ProfileCache& Instance();

  // The file's current contents; an empty document when it is missing or unreadable.
  std::shared_ptr<const IniDocument> Read(const char* fileName);

  // Applies `edit` to the current contents and, when it changed them, replaces the file.
  // False when the file cannot be written; the old file is then whole.
  bool Edit(const char* fileName, const std::function<bool(IniDocument&)>& edit);

  // How long a read trusts the last check of a file; an edit made by another program
  // shows after at most this long. Zero checks on every read.
  static constexpr long long kDefaultRecheckNs = 20'000'000;
  void SetRecheckInterval(long long nanoseconds);

  // How long a watched file with no reported change is trusted.
  static constexpr long long kVerifyNs = 10'000'000'000LL;

  // How many times a file has been read and parsed from disk.
  uint64_t ParseCount() const;
  // How many times a read looked at the disk to find and check its file.
  uint64_t DiskCheckCount() const;
  // Forgets every parsed file and every folder watched.
  void Clear();

  // The change watch's part in the host's sleep (FolderWatch::WaitDescriptor, Slept).
  int WatchWaitDescriptor();
  void WatchSlept(bool readable);

 private:
  struct Cached {
    FileIdentity identity;
    std::shared_ptr<const IniDocument> document;
  };

  struct Located {
    std::string path;
    std::optional<FileIdentity> identity;  // none: no such file
  };
  // The file `fileName` names: exact, else a case-insensitive match.
  Located Locate(const char* fileName) const;
  // The same for a name already placed (ProfileLocation), into `found`, whose string keeps
  // its room from one look to the next.
  void LocateInto(const std::string& named, Located& found) const;
  // The cached or freshly parsed contents; null when the file exists but cannot be read.
  std::shared_ptr<const IniDocument> Load(const Located& file);

  // What a read of one file name found at its last check.
  struct Checked {
    long long atNs = 0;
    std::shared_ptr<const IniDocument> document;
    bool watched = false;     // a change to the file shows in watch_
    uint64_t generation = 0;  // watch_'s count just before the disk was looked at
    long long verifiedNs = 0;  // when the disk was looked at
  };
  // Watches the folder of a profile path whole; while it is not there, the nearest folder
  // on the way that is, only for the making of the next one on the way. Gives the folder
  // watched, empty when none is.
  const std::string& WatchFolderOf(const std::string& path);
  // For each profile path whose folder is not there: the folder watched instead and the
  // name awaited in it, given up once the path's folder is watched itself.
  struct StandIn {
    std::string folder, name;
  };
  std::unordered_map<std::string, StandIn> standIns_;  // by the path named
  void SetStandIn(const std::string& path, const std::string& folder, const std::string& name);
  void DropStandIn(const std::string& path);
  // Whether a change to what the read found would be reported for that folder.
  static bool ReportedBy(const std::string& folder, const Located& file);

  // A case-insensitive search for a path that is not there exactly, remembered with the
  // nearest folder on the way that exists: while that folder is unchanged (no entry made,
  // removed or renamed in it), the search would find the same. A missing win.ini is looked
  // for on every paint of the clock.
  struct Search {
    std::string folder;
    FileIdentity folderIdentity;
    std::optional<std::string> match;
  };
  std::optional<std::string> ResolveMissing(const std::string& path) const;

  // Where `fileName` lives, as ProfileLocation says, kept while the name asked for and the
  // Windows directory stay the same: the clock asks for win.ini every second, and building
  // its path anew each time would allocate on every tick.
  const std::string& Named(const char* fileName);
  struct NamedPath {
    bool valid = false;
    std::string asked, directory, path;
  };
  NamedPath named_;
  // Room kept between the periodic looks at the disk, so that they allocate nothing.
  Located located_;
  std::string watchScratch_, awaitScratch_;
  mutable std::string folderScratch_;

  mutable std::mutex mutex_;
  mutable std::unordered_map<std::string, Search> searches_;  // by the exact path
  std::unordered_map<std::string, Cached> files_;  // by the path found
  std::unordered_map<std::string, Checked> recent_;  // by the path named
  long long recheckNs_ = kDefaultRecheckNs;
  uint64_t parses_ = 0;
  uint64_t diskChecks_ = 0;
  FolderWatch watch_;
};

}  // namespace kernel
