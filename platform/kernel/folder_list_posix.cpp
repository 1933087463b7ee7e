/*
 * Answers the file dialogs' questions through POSIX calls and keeps nothing between calls. A
 * folder's entries come from one open directory, and their details are looked up relative to its
 * descriptor. The mount table is only read here; MountsFromTable picks the volumes out of its
 * text. Failures come back as values: nothing, false, an empty list or a fallback such as "/".
 */
#include "platform/kernel/folder_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kernel {

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return std::nullopt;
  const int fd = ::dirfd(dir);
  std::vector<FolderEntry> out;
  while (dirent* d = ::readdir(dir)) {
    std::string_view name = d->d_name;
    if (name == "." || name == "..") continue;
    FolderEntry e;
    e.name = d->d_name;
    unsigned char type = d->d_type;
    mode_t mode = 0;
    // Plain files need their mode for the execute bit; links and unknown kinds need it
    // to tell a folder from a file. A link that leads nowhere is listed as a file.
    struct stat st;
    // Flag 0 follows links, so a link to a folder counts as a folder. Asking through fd keeps the
    // answers on the opened folder even if its path is renamed meanwhile.
    if (::fstatat(fd, d->d_name, &st, 0) == 0) {
      mode = st.st_mode;
      e.folder = S_ISDIR(mode);
      e.executable = S_ISREG(mode) && (mode & (S_IXUSR | S_IXGRP | S_IXOTH));
    } else {
      e.folder = type == DT_DIR;
    }
    e.readable = ::faccessat(fd, d->d_name, R_OK, 0) == 0;
    out.push_back(std::move(e));
  }
  ::closedir(dir);
  return out;
}

bool IsOpenableFolder(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return false;
  ::closedir(dir);
  return true;
}

std::string NormalizePath(const std::string& path, const std::string& base) {
  // With base "/home/u", "../x" becomes "/home/u/../x" and ends as "/home/x"; an empty path gives
  // base.
  std::string whole = !path.empty() && path[0] == '/' ? path : base + "/" + path;
  std::vector<std::string> parts;
  std::stringstream in(whole);
  std::string part;
  while (std::getline(in, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // At the root ".." has nothing to drop, so "/../x" gives "/x".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  // Reached when HOME is unset, empty or not absolute.
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir == '/')
    return pw->pw_dir;
  return "/";
}

std::vector<std::string> RemovableAndNetworkMounts() {
  std::ifstream f("/proc/self/mounts");
  std::stringstream all;
  all << f.rdbuf();
  return MountsFromTable(all.str());
}

bool MatchesPattern(const char* pattern, const char* name) {
  return ::fnmatch(pattern, name, FNM_CASEFOLD | FNM_PERIOD) == 0;
}

}  // namespace kernel
