// What the file dialogs need of the file system: a folder's entries, the folders a person
// starts from (home, the root, removable and network volumes; on Windows its drives) and
// name patterns. Paths are the system's own: "/home/ann" on Linux, "C:\Users\ann" on
// Windows, where either slash is taken.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

struct FolderEntry {
  std::string name;         // bytes as the file system gives them (UTF-8 on today's systems)
  bool folder = false;      // a folder, or a link to one
  bool executable = false;  // a plain file with some execute bit set
  bool readable = true;     // the user may read it
};

// The entries of a folder except "." and "..", in no particular order; nothing when the
// folder cannot be opened (gone, not a folder, no permission).
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& path);

// True when path names a folder (links followed) that can be opened.
bool IsOpenableFolder(const std::string& path);

// The absolute form of a path with ".", ".." and doubled slashes worked out by text
// alone (links are not followed, so ".." from a link goes back where the user came
// from); relative paths start at base. On Windows: backslashes, the drive's letter in
// capitals, a drive's root as "C:\" and a share's as "\\server\share"; a path of a
// drive without a folder ("D:x") starts at that drive's current folder, and one without
// a drive ("\x") on base's drive.
std::string NormalizePath(const std::string& path, const std::string& base);

// The user's home folder: $HOME, else the password database's, else "/".
std::string HomeFolder();

// Mounted volumes a person would pick as "drives": removable media (mounted under
// /media, /run/media or /mnt) and network file systems, from the mount table.
std::vector<std::string> RemovableAndNetworkMounts();
// The same, from mount-table text in /proc/self/mounts form (for tests).
std::vector<std::string> MountsFromTable(std::string_view table);

#ifdef _WIN32
// A drive of the system, as the file dialogs list it.
struct DriveInfo {
  enum Kind { Fixed, Removable, CdRom, Network, RamDisk };
  std::string root;   // "C:\"
  Kind kind = Fixed;
  std::string label;  // the volume's label; never asked of a removable drive, whose
                      // medium may be out or slow to read
  std::string share;  // a network drive's "\\server\share"
};
// Every drive letter in use (GetLogicalDrives), A to Z.
std::vector<DriveInfo> SystemDrives();
#endif

// A file name against a pattern list such as "*.sh;*.py": '*' and '?' as in DOS and the
// shell, letters compared without case; "*.*" matches every name, with a dot or not.
bool MatchesPatternList(std::string_view name, std::string_view patterns);
// One pattern of such a list, as this system matches names (a leading dot is matched by
// no wild card, as the shell has it).
bool MatchesPattern(const char* pattern, const char* name);

}  // namespace kernel
