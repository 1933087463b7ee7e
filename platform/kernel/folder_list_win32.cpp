// The file dialogs' view of the file system on Windows: entries through FindFirstFile,
// the system's drives, the user's profile folder as home. Paths are Windows' own: drive
// letters and backslashes, as the system gives them and a Windows user reads them;
// forward slashes are taken as well.
#include <cctype>
#include <vector>

#include "platform/kernel/folder_list.h"
#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

bool IsSlash(char c) { return c == '\\' || c == '/'; }

bool HasDrive(const std::string& p) {
  return p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':';
}

// "\\server\share" of a share's path, or empty.
std::string ShareOf(const std::string& p) {
  if (p.size() < 3 || !IsSlash(p[0]) || !IsSlash(p[1]) || IsSlash(p[2])) return {};
  size_t server = 2;
  while (server < p.size() && !IsSlash(p[server])) ++server;
  size_t share = server + 1;
  while (share < p.size() && !IsSlash(p[share])) ++share;
  if (server + 1 >= share) return {};  // no share named
  std::string out = p.substr(0, share);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

// The current folder of a drive, as the system keeps one for each ("D:" alone).
std::string DriveFolder(char letter) {
  const char drive[3] = {letter, ':', '\0'};
  char full[MAX_PATH];
  const DWORD n = GetFullPathNameA(drive, MAX_PATH, full, nullptr);
  if (n == 0 || n >= MAX_PATH) return std::string(1, letter) + ":\\";
  return full;
}

std::string ProcessFolder() {
  char folder[MAX_PATH];
  const DWORD n = GetCurrentDirectoryA(MAX_PATH, folder);
  return n > 0 && n < MAX_PATH ? std::string(folder) : std::string("C:\\");
}

// The folder's wildcard for FindFirstFile.
std::string Everything(const std::string& folder) {
  return !folder.empty() && IsSlash(folder.back()) ? folder + "*" : folder + "\\*";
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
  HANDLE h = FindFirstFileA(Everything(path).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<FolderEntry> out;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    FolderEntry e;
    e.name = name;
    e.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // No execute bit: Windows knows its programs by their names, which the patterns name,
    // so "*.exe" shows the .exe files and no others.
    e.executable = false;
    out.push_back(std::move(e));
  } while (FindNextFileA(h, &found));
  FindClose(h);
  return out;
}

bool IsOpenableFolder(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(Everything(path).c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

std::string NormalizePath(const std::string& path, const std::string& base) {
  std::string b = base;
  if (!HasDrive(b) && ShareOf(b).empty()) b = ProcessFolder();
  if (HasDrive(b) && (b.size() == 2 || !IsSlash(b[2]))) b = DriveFolder(b[0]);

  // The root the path starts from, and the rest below it.
  std::string root, rest;
  if (const std::string share = ShareOf(path); !share.empty()) {
    root = share;
    rest = path.substr(share.size());
  } else if (HasDrive(path)) {
    const char letter = path[0];
    rest = path.substr(2);
    if (rest.empty() || !IsSlash(rest[0])) {
      // "D:x": in that drive's current folder (base's, when it is on that drive).
      const bool sameDrive = HasDrive(b) && std::toupper(static_cast<unsigned char>(b[0])) ==
                                                std::toupper(static_cast<unsigned char>(letter));
      const std::string from = sameDrive ? b : DriveFolder(letter);
      rest = from.substr(2) + "\\" + rest;
    }
    root = std::string(1, letter) + ":";
  } else {
    const std::string share = ShareOf(b);
    root = share.empty() ? b.substr(0, 2) : share;
    rest = !path.empty() && IsSlash(path[0]) ? path : b.substr(root.size()) + "\\" + path;
  }
  if (HasDrive(root))
    root[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(root[0])));

  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = start;
    while (end < rest.size() && !IsSlash(rest[end])) ++end;
    const std::string part = rest.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out = root;
  for (const std::string& part : parts) out += "\\" + part;
  // A drive's root keeps its backslash ("C:" alone would name its current folder).
  if (parts.empty() && HasDrive(root)) out += "\\";
  return out;
}

std::string HomeFolder() {
  char folder[MAX_PATH];
  const DWORD n = GetEnvironmentVariableA("USERPROFILE", folder, MAX_PATH);
  if (n > 0 && n < MAX_PATH && HasDrive(folder)) return NormalizePath(folder, folder);
  return "C:\\";
}

std::vector<std::string> RemovableAndNetworkMounts() {
  std::vector<std::string> out;
  for (const DriveInfo& d : SystemDrives())
    if (d.kind == DriveInfo::Removable || d.kind == DriveInfo::Network ||
        d.kind == DriveInfo::CdRom)
      out.push_back(d.root);
  return out;
}

std::vector<DriveInfo> SystemDrives() {
  std::vector<DriveInfo> out;
  const DWORD letters = GetLogicalDrives();
  // A drive without its medium must not make the system ask for one.
  DWORD oldMode = 0;
  SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
  for (int i = 0; i < 26; ++i) {
    if (!(letters & (1u << i))) continue;
    DriveInfo d;
    d.root = std::string(1, static_cast<char>('A' + i)) + ":\\";
    switch (GetDriveTypeA(d.root.c_str())) {
      case DRIVE_REMOVABLE: d.kind = DriveInfo::Removable; break;
      case DRIVE_CDROM: d.kind = DriveInfo::CdRom; break;
      case DRIVE_REMOTE: d.kind = DriveInfo::Network; break;
      case DRIVE_RAMDISK: d.kind = DriveInfo::RamDisk; break;
      case DRIVE_NO_ROOT_DIR: continue;  // a letter left over from a drive that went
      default: d.kind = DriveInfo::Fixed; break;
    }
    if (d.kind == DriveInfo::Network) {
      char share[MAX_PATH];
      DWORD size = MAX_PATH;
      const char name[3] = {d.root[0], ':', '\0'};
      if (WNetGetConnectionA(name, share, &size) == NO_ERROR) d.share = share;
    }
    if (d.kind != DriveInfo::Removable) {
      char label[MAX_PATH + 1] = "";
      if (GetVolumeInformationA(d.root.c_str(), label, sizeof label, nullptr, nullptr, nullptr,
                                nullptr, 0))
        d.label = label;
    }
    out.push_back(std::move(d));
  }
  SetThreadErrorMode(oldMode, nullptr);
  return out;
}

bool MatchesPattern(const char* pattern, const char* name) {
  return Matches(pattern, name, true);
}

}  // namespace kernel
