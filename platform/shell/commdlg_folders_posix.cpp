// The Open dialog's paths on Linux: one tree from "/", the home folder, the root and the
// mounted removable and network volumes as its drives, "~" for the home folder.
#include "platform/shell/commdlg_folders.h"

#include "platform/kernel/file_access.h"
#include "platform/kernel/latin1.h"
#include "platform/kernel/path_resolve.h"

namespace shell {

std::vector<FolderRow> FolderRows(const std::string& current,
                                  const std::vector<std::string>& subfolders) {
  std::vector<FolderRow> rows;
  rows.push_back(FolderRow{"/", "/", 0, FolderRow::Open});
  std::string path;
  size_t start = 1;
  while (start < current.size()) {
    size_t end = current.find('/', start);
    if (end == std::string::npos) end = current.size();
    std::string name = current.substr(start, end - start);
    path += "/" + name;
    rows.push_back(FolderRow{name, path, static_cast<int>(rows.size()), FolderRow::Open});
    start = end + 1;
  }
  rows.back().kind = FolderRow::Current;
  const int depth = static_cast<int>(rows.size());
  const std::string base = current == "/" ? "" : current;
  for (const std::string& sub : subfolders)
    rows.push_back(FolderRow{sub, base + "/" + sub, depth, FolderRow::Closed});
  return rows;
}

std::vector<Drive> SystemDrives(const std::string& home) {
  return MakeDrives(home, kernel::RemovableAndNetworkMounts());
}

std::vector<Drive> MakeDrives(const std::string& home, const std::vector<std::string>& mounts) {
  std::vector<Drive> out;
  if (home != "/") out.push_back(Drive{"~ [home]", home});
  out.push_back(Drive{"/ [root]", "/"});
  for (const std::string& m : mounts) {
    if (m == home || m == "/") continue;
    size_t slash = m.rfind('/');
    out.push_back(Drive{m.substr(slash + 1) + " [" + m + "]", m});
  }
  return out;
}

int DriveFor(const std::vector<Drive>& drives, const std::string& folder) {
  int best = -1;
  size_t bestLen = 0;
  for (size_t i = 0; i < drives.size(); ++i) {
    const std::string& p = drives[i].path;
    bool inside = p == "/" || folder == p ||
                  (folder.size() > p.size() && folder.compare(0, p.size(), p) == 0 &&
                   folder[p.size()] == '/');
    if (inside && (best < 0 || p.size() > bestLen)) {
      best = static_cast<int>(i);
      bestLen = p.size();
    }
  }
  return best;
}


Typed ResolveTyped(const std::string& text, const std::string& current, const std::string& home) {
  size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return Typed{};
  size_t b = text.find_last_not_of(" \t");
  std::string t = text.substr(a, b - a + 1);
  if (t == "~") t = home;
  else if (t.compare(0, 2, "~/") == 0) t = home + t.substr(1);
  Typed out;
  if (t.find_first_of("*?") != std::string::npos) {
    size_t slash = t.rfind('/');
    std::string folder = slash == std::string::npos
                             ? current
                             : kernel::NormalizePath(t.substr(0, slash + 1), current);
    out.pattern = slash == std::string::npos ? t : t.substr(slash + 1);
    out.folder = folder;
    out.kind = IsFolder(folder) ? Typed::Filter : Typed::Missing;
    out.path = folder;
    return out;
  }
  std::string path = kernel::NormalizePath(t, current);
  // As typed, then as UTF-8: typed text is one byte a character, today's names UTF-8.
  for (const std::string& tried : {path, kernel::Utf8FromLatin1(path)}) {
    if (kernel::StatFile(tried)) {
      path = tried;
      break;
    }
    if (auto found = kernel::ResolvePathNoCase(tried)) {
      path = *found;
      break;
    }
  }
  return TypedPath(path);
}

std::string ParentFolder(const std::string& folder) {
  if (folder == "/") return {};
  return kernel::NormalizePath(folder + "/..", "/");
}

size_t NameOffset(const std::string& path) { return path.rfind('/') + 1; }

std::string ShortenPath(const std::string& path,
                        const std::function<bool(const std::string&)>& fits) {
  if (fits(path)) return path;
  std::string tail = path.substr(path.rfind('/'));
  std::string best = "/..." + tail;
  size_t at = path.rfind('/');
  while (at != std::string::npos && at > 0) {
    size_t prev = path.rfind('/', at - 1);
    if (prev == std::string::npos || prev == 0) break;
    std::string longer = "/..." + path.substr(prev);
    if (!fits(longer)) break;
    best = longer;
    at = prev;
  }
  return best;
}

}  // namespace shell
