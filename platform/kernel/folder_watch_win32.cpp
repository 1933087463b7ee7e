// Folder changes from the system's change notifications: one handle a folder, looked at
// without waiting.
#include "platform/kernel/folder_watch.h"

#include <vector>

#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

// The notification handles of each watch object; fd_ numbers the object's list.
std::vector<std::vector<HANDLE>>& Lists() {
  static std::vector<std::vector<HANDLE>> lists;
  return lists;
}

}  // namespace

FolderWatch::FolderWatch() {
  auto& lists = Lists();
  for (size_t i = 0; i < lists.size(); ++i) {
    if (lists[i].empty()) {
      fd_ = static_cast<int>(i);
      lists[i].push_back(nullptr);  // taken
      return;
    }
  }
  fd_ = static_cast<int>(lists.size());
  lists.push_back({nullptr});
}

FolderWatch::~FolderWatch() {
  if (fd_ < 0) return;
  auto& list = Lists()[static_cast<size_t>(fd_)];
  for (HANDLE h : list)
    if (h) FindCloseChangeNotification(h);
  list.clear();
}

bool FolderWatch::Add(const std::string& folder) {
  if (fd_ < 0) return false;
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return false;
  HANDLE h = FindFirstChangeNotificationA(
      folder.c_str(), FALSE,
      FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_ATTRIBUTES |
          FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
  if (h == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_ACCESS_DENIED) return false;
    // Refused for another reason: stop asking, reads check the disk instead.
    auto& list = Lists()[static_cast<size_t>(fd_)];
    for (HANDLE each : list)
      if (each) FindCloseChangeNotification(each);
    list.clear();
    fd_ = -1;
    return false;
  }
  Lists()[static_cast<size_t>(fd_)].push_back(h);
  return true;
}

uint64_t FolderWatch::Generation() {
  if (fd_ < 0) return ++generation_;
  bool changed = false;
  for (HANDLE h : Lists()[static_cast<size_t>(fd_)]) {
    if (!h) continue;
    // Signalled: something changed since the last look. Re-armed once, so a folder that
    // went away (signalled for good) costs no loop.
    if (WaitForSingleObject(h, 0) == WAIT_OBJECT_0) {
      changed = true;
      FindNextChangeNotification(h);
    }
  }
  if (changed) ++generation_;
  return generation_;
}

}  // namespace kernel
