/*
 * Finds a path on disk by walking it component by component, with `current` holding the part
 * already matched. Each step tries the given spelling first and reads the folder for a
 * case-insensitive match only on a miss. The two public functions share this walk and differ only
 * in whether an unmatched last component is accepted.
 */
#include "platform/kernel/path_resolve.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "platform/kernel/ini_document.h"

namespace kernel {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a dangling symbolic link still counts as an entry.
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` that matches `name` without regard to case, byte order first.
std::optional<std::string> MatchInFolder(const std::string& folder, const std::string& name) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                          ::closedir);
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* e = ::readdir(dir.get())) {
    const std::string entry = e->d_name;
    if (SameProfileName(entry, name) && (!best || entry < *best)) best = entry;
  }
  return best;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    // Empty pieces are dropped: "/a//b/" gives "a" and "b".
    if (slash > pos) parts.push_back(path.substr(pos, slash - pos));
    pos = slash + 1;
  }
  return parts;
}

// Walks the components; `lastMayBeMissing` keeps an unmatched last one as given.
std::optional<std::string> Walk(const std::string& path, bool lastMayBeMissing) {
  if (path.empty()) return std::nullopt;
  // A path that exists as spelled comes back untouched, doubled slashes included.
  if (Exists(path)) return path;
  std::string current = path.front() == '/' ? "/" : "";
  const std::vector<std::string> parts = Components(path);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string exact = Join(current, part);
    if (part == "." || part == ".." || Exists(exact)) {
      current = std::move(exact);
      continue;
    }
    if (std::optional<std::string> match = MatchInFolder(current, part)) {
      current = Join(current, *match);
      continue;
    }
    // With only "Docs" on disk, "docs/new.txt" becomes "Docs/new.txt"; a missing folder before the
    // last component still fails.
    if (lastMayBeMissing && i + 1 == parts.size()) return exact;
    return std::nullopt;
  }
  // Components lost the trailing '/', so it is put back here.
  if (path.back() == '/' && (current.empty() || current.back() != '/')) current += '/';
  return current;
}

}  // namespace

std::optional<std::string> ResolvePathNoCase(const std::string& path) {
  return Walk(path, false);
}

std::optional<std::string> ResolveNewPathNoCase(const std::string& path) {
  return Walk(path, true);
}

}  // namespace kernel
