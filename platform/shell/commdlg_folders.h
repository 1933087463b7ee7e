// What the Open dialog works out apart from its window: the rows of its folder tree,
// its drives, which files a pattern shows, what a typed name means, and the current
// folder's path cut to fit its label. Paths are the system's own, each system with its
// backend: on Linux one tree from "/" with the home folder, the root and the mounted
// volumes as drives; on Windows a tree from each drive's root ("C:\" or a share's
// "\\server\share"), the system's drives, backslashes, either slash taken when typed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/kernel/folder_list.h"

namespace shell {

struct FolderRow {
  enum Kind { Open, Current, Closed };
  std::string name;  // "/" for Linux's root, "C:\" for a drive's
  std::string path;  // the folder the row stands for
  int depth = 0;
  Kind kind = Closed;
};
// From the root down to the current folder (open folders, the last one current), then
// its subfolders one level deeper, as given (the caller sorts them).
std::vector<FolderRow> FolderRows(const std::string& current,
                                  const std::vector<std::string>& subfolders);

struct Drive {
  std::string label;
  std::string path;
};
// The drives a person picks from, as the system has them now.
std::vector<Drive> SystemDrives(const std::string& home);
#ifdef _WIN32
// A drive as Windows 3.1 listed it: the letter, and the volume's label in brackets
// ("c: [system]"), a network drive's share ("f: \\server\share"), a removable drive's
// letter alone ("a:").
std::string DriveLabel(const kernel::DriveInfo& drive);
#else
// The home folder, the root, then each mount point.
std::vector<Drive> MakeDrives(const std::string& home, const std::vector<std::string>& mounts);
#endif
// The drive that holds a folder, or -1.
int DriveFor(const std::vector<Drive>& drives, const std::string& folder);

// A file shown under a pattern list. The Windows program patterns (*.exe, *.com, *.bat,
// *.pif) also take any file with an execute bit.
bool FileShown(const kernel::FolderEntry& e, const std::string& patterns);

// What the text in the File Name box means when the user presses Enter.
struct Typed {
  enum Kind { Nothing, Folder, Filter, File, Missing };
  Kind kind = Nothing;
  std::string folder;   // Folder and Filter: where to go
  std::string pattern;  // Filter
  std::string path;     // File: the file; Missing: what was asked for
};
// Blanks around the text are dropped, blanks inside kept; a relative name starts in the
// current folder. On Linux "~" is the home folder, and a name that differs from a file
// only in the case of its letters finds that file, and so does a typed accented name of a
// file whose name is in UTF-8. On Windows either slash separates folders, and "D:" alone
// is that drive's current folder.
Typed ResolveTyped(const std::string& text, const std::string& current, const std::string& home);

// Whether the path names a folder.
bool IsFolder(const std::string& path);
// What a whole typed path names, a folder, a file or nothing, with the path in its place.
Typed TypedPath(const std::string& path);

// The folder above, or empty at a root.
std::string ParentFolder(const std::string& folder);
// Where the name starts in a file's full path.
size_t NameOffset(const std::string& path);

// The path as the label shows it: whole when it fits, else the root, "..." and as many of
// its last folders as fit (at least the last): "/.../bin", "C:\...\system32".
std::string ShortenPath(const std::string& path,
                        const std::function<bool(const std::string&)>& fits);

}  // namespace shell
