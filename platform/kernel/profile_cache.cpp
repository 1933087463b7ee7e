#include "platform/kernel/profile_cache.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/coarse_clock.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/path_resolve.h"

namespace kernel {
namespace {

bool IsBareName(const char* fileName) { return std::strchr(fileName, '/') == nullptr; }

const std::shared_ptr<const IniDocument>& EmptyDocument() {
  static const std::shared_ptr<const IniDocument> empty = std::make_shared<IniDocument>();
  return empty;
}

// A write that does not reach the disk loses what the user did: say so, once a try.
bool ToldFailure(const std::string& path, int error) {
  std::fprintf(stderr, "trelvio: cannot write %s: %s\n", path.c_str(), std::strerror(error));
  return false;
}

}  // namespace

std::string ProfileLocation(const char* fileName) {
  if (IsBareName(fileName)) return win::GetWindowsDirectory() + "/" + fileName;
  return fileName;
}

ProfileCache& ProfileCache::Instance() {
  static ProfileCache cache;
  return cache;
}

std::optional<std::string> ProfileCache::ResolveMissing(const std::string& path) const {
  // Cut down in place: a missing win.ini is looked for again every few seconds.
  std::string& folder = folderScratch_;
  folder = path;
  std::optional<FileIdentity> folderIdentity;
  do {
    const size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos || slash == 0) folder = "/";
    else folder.resize(slash);
    folderIdentity = StatIdentity(folder);
  } while (!folderIdentity && folder != "/");
  auto it = searches_.find(path);
  if (folderIdentity && it != searches_.end() && it->second.folder == folder &&
      it->second.folderIdentity == *folderIdentity) {
    return it->second.match;
  }
  std::optional<std::string> match = ResolvePathNoCase(path);
  if (folderIdentity) searches_[path] = Search{folder, *folderIdentity, match};
  return match;
}

ProfileCache::Located ProfileCache::Locate(const char* fileName) const {
  Located found;
  LocateInto(ProfileLocation(fileName), found);
  return found;
}

void ProfileCache::LocateInto(const std::string& named, Located& found) const {
  found.path = named;
  found.identity = StatIdentity(found.path);
  if (found.identity) return;
  if (std::optional<std::string> match = ResolveMissing(found.path)) {
    found.path = *match;
    found.identity = StatIdentity(found.path);
  }
}

std::shared_ptr<const IniDocument> ProfileCache::Load(const Located& file) {
  if (!file.identity) return EmptyDocument();
  auto it = files_.find(file.path);
  if (it != files_.end() && it->second.identity == *file.identity) return it->second.document;
  std::string bytes;
  FileIdentity identity;
  if (!ReadRegularFile(file.path, bytes, identity)) return nullptr;
  ++parses_;
  auto document = std::make_shared<const IniDocument>(std::move(bytes));
  files_[file.path] = Cached{identity, document};
  return document;
}

const std::string& ProfileCache::WatchFolderOf(const std::string& path) {
  // Walked up in place, so the periodic look allocates nothing.
  std::string& folder = watchScratch_;
  folder = path;
  CutToFolder(folder);
  if (watch_.Add(folder)) {
    DropStandIn(path);
    return folder;
  }
  // The folder is not there (a new user's, before the first save): what can change the
  // answer is its making, or the making of the next missing folder on the way, and only
  // that is watched for. A file written or made under another name in the folder watched
  // then neither wakes the program nor sends it to the disk.
  std::string& awaited = awaitScratch_;
  while (watch_.Works()) {
    awaited = folder;
    if (!CutToFolder(folder)) break;
    const size_t slash = awaited.rfind('/');
    const std::string_view name =
        slash == std::string::npos ? std::string_view(awaited)
                                   : std::string_view(awaited).substr(slash + 1);
    if (watch_.AddAwaiting(folder, name)) {
      SetStandIn(path, folder, std::string(name));
      return folder;
    }
  }
  DropStandIn(path);
  folder.clear();
  return folder;
}

void ProfileCache::SetStandIn(const std::string& path, const std::string& folder,
                              const std::string& name) {
  auto it = standIns_.find(path);
  if (it != standIns_.end() && it->second.folder == folder && it->second.name == name) return;
  DropStandIn(path);
  standIns_[path] = StandIn{folder, name};
}

void ProfileCache::DropStandIn(const std::string& path) {
  auto it = standIns_.find(path);
  if (it == standIns_.end()) return;
  const StandIn old = std::move(it->second);
  standIns_.erase(it);
  for (const auto& [other, standIn] : standIns_)
    if (standIn.folder == old.folder && standIn.name == old.name) return;  // still awaited
  watch_.ForgetAwaited(old.folder, old.name);
}

bool ProfileCache::ReportedBy(const std::string& folder, const Located& file) {
  if (folder.empty()) return false;
  // A missing file: its making shows in the folder watched, its own or the nearest one
  // on the way to it.
  if (!file.identity) return true;
  if (!IsFolderOf(folder, file.path)) return false;
  // A link's target changes where the folder's notifications don't reach.
  return IsPlainEntry(file.path);
}

const std::string& ProfileCache::Named(const char* fileName) {
  const std::string& directory = win::GetWindowsDirectory();
  if (!named_.valid || named_.asked != fileName || named_.directory != directory) {
    named_.asked = fileName;
    named_.directory = directory;
    named_.path = ProfileLocation(fileName);
    named_.valid = true;
  }
  return named_.path;
}

std::shared_ptr<const IniDocument> ProfileCache::Read(const char* fileName) {
  if (fileName == nullptr || *fileName == '\0') return EmptyDocument();
  const long long now = CoarseNowNs();
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string& named = Named(fileName);
  auto recent = recent_.find(named);
  if (recent != recent_.end()) {
    Checked& checked = recent->second;
    if (now - checked.atNs < recheckNs_) return checked.document;
    if (recheckNs_ > 0 && checked.watched && now - checked.verifiedNs < kVerifyNs &&
        watch_.Generation() == checked.generation) {
      checked.atNs = now;
      return checked.document;
    }
  }
  // The watch is in place before the disk is looked at, so a change made after the look
  // moves the generation on.
  static const std::string kNoFolder;
  const std::string& folder = recheckNs_ > 0 ? WatchFolderOf(named) : kNoFolder;
  const uint64_t generation = watch_.Generation();
  ++diskChecks_;
  Located& file = located_;
  LocateInto(named, file);
  std::shared_ptr<const IniDocument> document = Load(file);
  if (!document) document = EmptyDocument();
  recent_[named] = Checked{now, document, ReportedBy(folder, file), generation, now};
  return document;
}

bool ProfileCache::Edit(const char* fileName, const std::function<bool(IniDocument&)>& edit) {
  if (fileName == nullptr || *fileName == '\0') return false;
  std::lock_guard<std::mutex> lock(mutex_);
  Located file = Locate(fileName);
  if (!file.identity) {
    if (IsBareName(fileName)) {
      // A new file in the Windows directory takes the lower-case name, so "WIN.INI" and
      // "win.ini" stay one file.
      file.path = ProfileLocation(FoldProfileName(fileName).c_str());
      if (!MakeFolders(win::GetWindowsDirectory())) return ToldFailure(file.path, errno);
    } else {
      std::optional<std::string> fresh = ResolveNewPathNoCase(fileName);
      if (!fresh) return ToldFailure(fileName, ENOENT);
      file.path = *fresh;
    }
    file.identity = StatIdentity(file.path);
  }
  // A file that exists but cannot be read is never overwritten with a partial picture.
  std::shared_ptr<const IniDocument> current = Load(file);
  if (!current) return ToldFailure(file.path, errno);
  IniDocument document = *current;
  if (!edit(document)) return true;
  const std::optional<FileIdentity> identity = ReplaceFileAtomically(file.path, document.Text());
  if (!identity) return ToldFailure(file.path, errno);
  files_[file.path] = Cached{*identity, std::make_shared<const IniDocument>(std::move(document))};
  // Any name may have led to this file; the next read of each checks again.
  recent_.clear();
  return true;
}

void ProfileCache::SetRecheckInterval(long long nanoseconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  recheckNs_ = nanoseconds;
  recent_.clear();
}

uint64_t ProfileCache::ParseCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return parses_;
}

uint64_t ProfileCache::DiskCheckCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return diskChecks_;
}

int ProfileCache::WatchWaitDescriptor() {
  std::lock_guard<std::mutex> lock(mutex_);
  return watch_.WaitDescriptor();
}

void ProfileCache::WatchSlept(bool readable) {
  std::lock_guard<std::mutex> lock(mutex_);
  watch_.Slept(readable);
}

void ProfileCache::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  files_.clear();
  recent_.clear();
  searches_.clear();
  watch_.Clear();
  standIns_.clear();
}

}  // namespace kernel
