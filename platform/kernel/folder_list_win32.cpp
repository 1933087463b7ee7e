// The file dialogs' view of the file system on Windows: entries through FindFirstFile,
// drive letters as the roots, the user's profile folder as home. Paths are kept with
// forward slashes ("C:/Users/me"), which the system takes as well.
#include <cctype>
#include <vector>

#include "platform/kernel/folder_list.h"
#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

bool IsProgramName(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".exe" || ext == ".com" || ext == ".bat" || ext == ".cmd";
}

// "C:" of "C:/x" or "c:\\x"; empty for a path without a drive.
std::string DriveOf(const std::string& path) {
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
    return path.substr(0, 2);
  return {};
}

// '*' and '?' as DOS had them, letters without case; a leading dot is matched only by a
// dot, so "*" leaves hidden names out as the Linux build does.
bool Matches(const char* p, const char* n, bool atStart) {
  for (; *p; ++p, ++n) {
    if (*p == '*') {
      if (atStart && *n == '.') return false;
      while (p[1] == '*') ++p;
      for (const char* rest = n;; ++rest) {
        if (Matches(p + 1, rest, false)) return true;
        if (!*rest) return false;
      }
    }
    if (!*n) return false;
    if (*p == '?') {
      if (atStart && *n == '.') return false;
    } else if (std::tolower(static_cast<unsigned char>(*p)) !=
               std::tolower(static_cast<unsigned char>(*n))) {
      return false;
    }
    atStart = false;
  }
  return *n == '\0';
}

}  // namespace

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((path + "/*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<FolderEntry> out;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    FolderEntry e;
    e.name = name;
    e.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    e.executable = !e.folder && IsProgramName(name);
    out.push_back(std::move(e));
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return out;
}

bool IsOpenableFolder(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((path + "/*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

std::string NormalizePath(const std::string& path, const std::string& base) {
  std::string p = PortablePath(path), b = PortablePath(base);
  std::string drive = DriveOf(p);
  std::string rest;
  if (!drive.empty()) {
    rest = p.substr(2);
    // "C:x" is relative to that drive's folder; taken as its root here.
  } else if (!p.empty() && p[0] == '/') {
    drive = DriveOf(b);
    rest = p;
  } else {
    drive = DriveOf(b);
    rest = (drive.empty() ? b : b.substr(2)) + "/" + p;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    const std::string part = rest.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out = drive;
  for (const std::string& part : parts) out += "/" + part;
  return parts.empty() ? out + "/" : out;
}

std::string HomeFolder() {
  char folder[MAX_PATH];
  const DWORD n = GetEnvironmentVariableA("USERPROFILE", folder, MAX_PATH);
  if (n > 0 && n < MAX_PATH) return PortablePath(folder);
  return "C:/";
}

std::vector<std::string> RemovableAndNetworkMounts() {
  std::vector<std::string> out;
  char drives[512];
  const DWORD n = GetLogicalDriveStringsA(sizeof drives, drives);
  if (n == 0 || n > sizeof drives) return out;
  for (const char* d = drives; *d; d += std::char_traits<char>::length(d) + 1) {
    const UINT type = GetDriveTypeA(d);
    if (type == DRIVE_REMOVABLE || type == DRIVE_REMOTE || type == DRIVE_CDROM)
      out.push_back(PortablePath(d));
  }
  return out;
}

bool MatchesPattern(const char* pattern, const char* name) {
  return Matches(pattern, name, true);
}

}  // namespace kernel
