// Windows' file system already ignores case: a path is found as given, or not at all.
#include "platform/kernel/path_resolve.h"

#include "platform/kernel/atomic_file.h"
#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

bool Exists(const std::string& path) {
  return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::optional<std::string> ResolvePathNoCase(const std::string& path) {
  if (!Exists(path)) return std::nullopt;
  return path;
}

std::optional<std::string> ResolveNewPathNoCase(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return path;
  const std::string folder = slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
  if (!Exists(folder)) return std::nullopt;
  return path;
}

}  // namespace kernel
