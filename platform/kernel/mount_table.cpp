// The mount table's text as Linux gives it in /proc/self/mounts: the volumes a person
// would pick as drives.
#include <sstream>

#include "platform/kernel/folder_list.h"

namespace kernel {

namespace {

// The mount table writes blanks and the like in names as octal escapes.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '3') {
      out.push_back(static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

bool IsNetworkType(const std::string& type) {
  static const char* const kinds[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs",
                                      "9p", "afs", "ncpfs", "fuse.rclone", "davfs", "fuse.davfs2"};
  for (const char* k : kinds)
    if (type == k) return true;
  return false;
}

}  // namespace

std::vector<std::string> MountsFromTable(std::string_view table) {
  std::vector<std::string> out;
  std::istringstream in{std::string(table)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string device, where, type;
    if (!(fields >> device >> where >> type)) continue;
    where = Unescape(where);
    bool removable = StartsWith(where, "/media/") || StartsWith(where, "/run/media/") ||
                     StartsWith(where, "/mnt/") || where == "/mnt";
    if (!removable && !IsNetworkType(type)) continue;
    bool seen = false;
    for (const std::string& w : out) seen = seen || w == where;
    if (!seen) out.push_back(where);
  }
  return out;
}

}  // namespace kernel
