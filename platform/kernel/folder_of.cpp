#include "platform/kernel/atomic_file.h"

namespace kernel {

bool CutToFolder(std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash != 0) {
    path.resize(slash);
    return true;
  }
  // "/" for a name at the root, "." for a bare name; each is its own folder.
  const char folder = slash == 0 ? '/' : '.';
  if (path.size() == 1 && path[0] == folder) return false;
  path.assign(1, folder);
  return true;
}

std::string FolderOf(const std::string& path) {
  std::string folder = path;
  CutToFolder(folder);
  return folder;
}

bool IsFolderOf(const std::string& folder, const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return folder == ".";
  if (slash == 0) return folder == "/";
  return folder.size() == slash && path.compare(0, slash, folder) == 0;
}

}  // namespace kernel
