// The Open dialog's paths on Windows, as a Windows user knows them: a tree from the
// drive's root ("C:\") or a share's ("\\server\share"), the system's drives with their
// letters and labels, backslashes; typed names take either slash.
#include <algorithm>

#include "platform/kernel/file_access.h"
#include "platform/shell/commdlg_folders.h"

namespace shell {
namespace {

// Splits normalized Windows paths into a root and the folders below it, and builds the dialog's
// tree rows, drive list, parent folders and shortened paths from those parts. RootLength decides
// where the root ends, and the tree, parent and shortening code all rest on it. Typed text takes
// another way: it is trimmed, its slashes are turned, and it becomes either a filter on a folder
// or a path passed on to TypedPath. No state is kept between calls.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string s) {
  for (char& c : s) c = Lower(c);
  return s;
}

// How much of a whole path (as NormalizePath gives it) is its root: "C:\" or
// "\\server\share"; 0 for none.
size_t RootLength(const std::string& p) {
  if (p.size() >= 3 && p[1] == ':' && p[2] == '\\') return 3;
  if (p.rfind("\\\\", 0) != 0) return 0;
  const size_t server = p.find('\\', 2);
  if (server == std::string::npos) return p.size();
  const size_t share = p.find('\\', server + 1);
  // A share's root leaves out the backslash after it, while a drive's includes its own: "\\s\h\A"
  // gives 5, "C:\A" gives 3.
  return share == std::string::npos ? p.size() : share;
}

// The root as a prefix to put a name after: "C:\", "\\server\share\".
std::string RootPrefix(const std::string& p) {
  std::string root = p.substr(0, RootLength(p));
  if (root.empty() || root.back() != '\\') root += '\\';
  return root;
}

// The folders below the root.
std::vector<std::string> Components(const std::string& p) {
  std::vector<std::string> parts;
  size_t start = RootLength(p);
  while (start < p.size()) {
    size_t end = p.find('\\', start);
    if (end == std::string::npos) end = p.size();
    // After a share root the scan starts on a backslash; this test drops that empty piece, as well
    // as doubled or trailing ones.
    if (end > start) parts.push_back(p.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::vector<FolderRow> FolderRows(const std::string& current,
                                  const std::vector<std::string>& subfolders) {
  std::vector<FolderRow> rows;
  const std::string root = current.substr(0, RootLength(current));
  rows.push_back(FolderRow{root, root, 0, FolderRow::Open});
  std::string path = RootPrefix(current);
  for (const std::string& name : Components(current)) {
    path += name;
    // The row count before the push is the depth: for "C:\A\B" the root is 0, A is 1 and B is 2.
    rows.push_back(FolderRow{name, path, static_cast<int>(rows.size()), FolderRow::Open});
    path += '\\';
  }
  // The root row is always there, so back() is valid; at a root, that row itself becomes Current.
  rows.back().kind = FolderRow::Current;
  const int depth = static_cast<int>(rows.size());
  for (const std::string& sub : subfolders)
    rows.push_back(FolderRow{sub, path + sub, depth, FolderRow::Closed});
  return rows;
}

std::string DriveLabel(const kernel::DriveInfo& drive) {
  const std::string letter{Lower(drive.root.empty() ? 'c' : drive.root[0]), ':'};
  switch (drive.kind) {
    case kernel::DriveInfo::Removable:
      return letter;
    case kernel::DriveInfo::Network:
      // A network drive without a share name falls back to its volume label, then to the bare
      // letter.
      if (!drive.share.empty()) return letter + " " + LowerCase(drive.share);
      break;
    default:
      break;
  }
  return drive.label.empty() ? letter : letter + " [" + LowerCase(drive.label) + "]";
}

std::vector<Drive> SystemDrives(const std::string&) {
  std::vector<Drive> out;
  for (const kernel::DriveInfo& d : kernel::SystemDrives())
    out.push_back(Drive{DriveLabel(d), d.root});
  return out;
}

int DriveFor(const std::vector<Drive>& drives, const std::string& folder) {
  if (folder.size() < 2 || folder[1] != ':') return -1;
  for (size_t i = 0; i < drives.size(); ++i) {
    const std::string& root = drives[i].path;
    if (root.size() >= 2 && root[1] == ':' && Lower(root[0]) == Lower(folder[0]))
      return static_cast<int>(i);
  }
  return -1;
}

Typed ResolveTyped(const std::string& text, const std::string& current, const std::string&) {
  const size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return Typed{};
  const size_t b = text.find_last_not_of(" \t");
  std::string t = text.substr(a, b - a + 1);
  std::replace(t.begin(), t.end(), '/', '\\');
  // The name typed after the last folder; "D:" alone counts as one.
  size_t nameStart = t.rfind('\\');
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  // Without this, "D:*.txt" would be a pattern in the current folder; with it, the folder is "D:"
  // and the pattern "*.txt".
  if (nameStart == 0 && t.size() >= 2 && t[1] == ':') nameStart = 2;
  Typed out;
  // Wildcards count only in the last name; one in an earlier folder leaves the text to TypedPath.
  if (t.find_first_of("*?", nameStart) != std::string::npos) {
    const std::string folder = t.substr(0, nameStart);
    out.folder = folder.empty() ? current : kernel::NormalizePath(folder, current);
    out.pattern = t.substr(nameStart);
    out.kind = IsFolder(out.folder) ? Typed::Filter : Typed::Missing;
    out.path = out.folder;
    return out;
  }
  return TypedPath(kernel::NormalizePath(t, current));
}

std::string ParentFolder(const std::string& folder) {
  const size_t root = RootLength(folder);
  if (root == 0 || folder.size() <= root) return {};
  const size_t slash = folder.rfind('\\');
  // In "C:\A" the last backslash belongs to the root (2 < 3), so the root is returned whole, not
  // as "C:".
  if (slash == std::string::npos || slash < root) return folder.substr(0, root);
  return folder.substr(0, slash);
}

size_t NameOffset(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? 0 : slash + 1;
}

std::string ShortenPath(const std::string& path,
                        const std::function<bool(const std::string&)>& fits) {
  if (fits(path)) return path;
  const std::vector<std::string> parts = Components(path);
  if (parts.size() < 2) return path;
  const std::string start = RootPrefix(path) + "...";
  std::string tail = "\\" + parts.back();
  // The shortest form is the fallback, returned even if it does not fit.
  std::string best = start + tail;
  // Stops before the first folder, since with it the dots would replace nothing: "C:\A\B\C" tries
  // only "C:\...\B\C".
  for (size_t k = parts.size() - 1; k-- > 1;) {
    tail = "\\" + parts[k] + tail;
    if (!fits(start + tail)) break;
    best = start + tail;
  }
  return best;
}

}  // namespace shell
