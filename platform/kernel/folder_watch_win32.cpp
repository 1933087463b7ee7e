// Change notifications on Windows: each folder is opened for listing with every sharing
// mode, FILE_SHARE_DELETE included, so that the user can still rename or delete it while
// the program runs, and carries one pending ReadDirectoryChangesW. A look tests whether
// a read has completed, which the system writes into its OVERLAPPED: no call at all, so
// the loop need not sleep on anything of ours. The folder's own rename or removal shows
// in its parent, which is watched for the names of its folders.
#include <cwchar>
#include <memory>
#include <vector>

#include "platform/kernel/folder_watch.h"
#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

constexpr DWORD kEntryChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_CREATION;
constexpr DWORD kFolderNames = FILE_NOTIFY_CHANGE_DIR_NAME;

struct Watch {
  std::string folder;
  DWORD filter = 0;
  HANDLE handle = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped{};
  // What changed is not read, only that something did; a change that does not fit
  // completes the read all the same.
  alignas(DWORD) char news[512];
};

bool SameFolder(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] == '\\' ? '/' : a[i], y = b[i] == '\\' ? '/' : b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The folder a folder lies in ("C:\" for "C:\Users"), or empty for a drive's root.
std::string ParentOf(const std::string& folder) {
  std::string f = folder;
  while (f.size() > 1 && (f.back() == '/' || f.back() == '\\')) f.pop_back();
  const size_t slash = f.find_last_of("/\\");
  if (slash == std::string::npos || slash == 0) return {};
  if (slash == 2 && f[1] == ':') return f.substr(0, 3);
  return f.substr(0, slash);
}

bool Arm(Watch& w) {
  w.overlapped = OVERLAPPED{};
  return ReadDirectoryChangesW(w.handle, w.news, sizeof w.news, FALSE, w.filter, nullptr,
                               &w.overlapped, nullptr) != FALSE;
}

// The read still pending is cancelled and waited for before its buffer goes.
void Close(Watch& w) {
  if (w.handle == INVALID_HANDLE_VALUE) return;
  if (!HasOverlappedIoCompleted(&w.overlapped)) {
    CancelIoEx(w.handle, &w.overlapped);
    DWORD n = 0;
    GetOverlappedResult(w.handle, &w.overlapped, &n, TRUE);
  }
  CloseHandle(w.handle);
  w.handle = INVALID_HANDLE_VALUE;
}

}  // namespace

struct FolderWatch::OpenFolders {
  std::vector<std::unique_ptr<Watch>> watches;  // each at a fixed address while pending
  std::vector<std::string> refused;  // folders whose file system gives no notifications

  Watch* Find(const std::string& folder, DWORD filter) {
    for (auto& w : watches)
      if ((w->filter & filter) == filter && SameFolder(w->folder, folder)) return w.get();
    return nullptr;
  }
};

FolderWatch::FolderWatch() : fd_(0), folders_(new OpenFolders) {}

FolderWatch::~FolderWatch() {
  for (auto& w : folders_->watches) Close(*w);
  delete folders_;
}

namespace {

// Opens and arms a watch; null with the reason in *error.
std::unique_ptr<Watch> Open(const std::string& folder, DWORD filter, DWORD* error) {
  auto w = std::make_unique<Watch>();
  w->folder = folder;
  w->filter = filter;
  w->handle = CreateFileW(Wide(folder).c_str(), FILE_LIST_DIRECTORY,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                          nullptr);
  if (w->handle == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(w->handle, &info) ||
      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    *error = ERROR_DIRECTORY;
    CloseHandle(w->handle);
    return nullptr;
  }
  if (!Arm(*w)) {
    *error = GetLastError();
    CloseHandle(w->handle);
    return nullptr;
  }
  return w;
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_DIRECTORY || error == ERROR_ACCESS_DENIED ||
         error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
         error == ERROR_BAD_NET_NAME || error == ERROR_NOT_READY ||
         error == ERROR_SHARING_VIOLATION;
}

}  // namespace

bool FolderWatch::Add(const std::string& folder) {
  if (fd_ < 0 || folder.empty()) return false;
  known_ = Known::Nothing;
  if (!folders_->Find(folder, kEntryChanges)) {
    for (const std::string& r : folders_->refused)
      if (SameFolder(r, folder)) return false;
    DWORD error = 0;
    std::unique_ptr<Watch> w = Open(folder, kEntryChanges, &error);
    if (!w) {
      if (IsMissing(error)) return false;
      if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
          error == ERROR_INVALID_PARAMETER) {
        // A file system without notifications: not asked again.
        folders_->refused.push_back(folder);
        return false;
      }
      // Out of handles or memory: reads go back to checking the disk.
      Clear();
      fd_ = -1;
      return false;
    }
    folders_->watches.push_back(std::move(w));
  }
  // The folder renamed or removed: a change of the names in its parent.
  const std::string parent = ParentOf(folder);
  if (!parent.empty() && !folders_->Find(parent, kFolderNames)) {
    DWORD error = 0;
    if (std::unique_ptr<Watch> p = Open(parent, kFolderNames, &error))
      folders_->watches.push_back(std::move(p));
  }
  return true;
}

// Only names: a folder where a folder of ours is awaited tells when any of its entries is
// made, removed or renamed, not when one is written.
bool FolderWatch::AddAwaiting(const std::string& folder, std::string_view name) {
  if (fd_ < 0 || folder.empty()) return false;
  known_ = Known::Nothing;
  constexpr DWORD kNames = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
  if (folders_->Find(folder, kNames)) return true;
  DWORD error = 0;
  std::unique_ptr<Watch> w = Open(folder, kNames, &error);
  if (!w) return false;
  folders_->watches.push_back(std::move(w));
  return true;
}

void FolderWatch::ForgetAwaited(const std::string& folder, std::string_view name) {
  constexpr DWORD kNames = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
  for (auto& w : folders_->watches)
    if (w->filter == kNames && SameFolder(w->folder, folder)) Close(*w);
  std::erase_if(folders_->watches, [](const std::unique_ptr<Watch>& w) {
    return w->handle == INVALID_HANDLE_VALUE;
  });
}

uint64_t FolderWatch::Generation() {
  if (fd_ < 0) return ++generation_;
  if (known_ == Known::Quiet) return generation_;
  auto& watches = folders_->watches;
  std::vector<std::string> renamedIn;  // parents whose folders' names changed
  bool changed = false;
  for (auto& w : watches) {
    if (!HasOverlappedIoCompleted(&w->overlapped)) continue;
    changed = true;
    if (w->filter == kFolderNames) renamedIn.push_back(w->folder);
    // A folder that went away fails the next read: its watch goes too, so that the
    // folder can go for good, and the reader looks at the disk again.
    if (!Arm(*w)) Close(*w);
  }
  if (!changed) {
    known_ = Known::Nothing;
    return generation_;
  }
  // A watch follows its folder when it is renamed: one whose folder may have been renamed
  // or replaced goes, and the next Add opens whatever has the name now.
  for (auto& w : watches) {
    if (w->handle == INVALID_HANDLE_VALUE || w->filter == kFolderNames) continue;
    const std::string parent = ParentOf(w->folder);
    for (const std::string& p : renamedIn)
      if (SameFolder(p, parent)) Close(*w);
  }
  std::erase_if(watches, [](const std::unique_ptr<Watch>& w) {
    return w->handle == INVALID_HANDLE_VALUE;
  });
  ++generation_;
  known_ = Known::Nothing;
  return generation_;
}

void FolderWatch::Clear() {
  for (auto& w : folders_->watches) Close(*w);
  folders_->watches.clear();
  folders_->refused.clear();
  fd_ = 0;
  known_ = Known::Nothing;
  ++generation_;
}

// Nothing to sleep on: a look costs no call.
int FolderWatch::WaitDescriptor() const { return -1; }

void FolderWatch::Slept(bool) {}

}  // namespace kernel
