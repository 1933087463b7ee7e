// Whole-file replacement that a crash cannot tear: the new bytes go to a temporary file
// in the same folder, are flushed to disk, and take the old name in one rename.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  long long mtimeNs = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The folder a path lies in: "." for a bare name, "/" for a name at the root.
std::string FolderOf(const std::string& path);
// The same in place, keeping the string's room; false when the path is already its own
// folder ("." or "/").
bool CutToFolder(std::string& path);
// Whether FolderOf(path) is `folder`, without making it.
bool IsFolderOf(const std::string& folder, const std::string& path);

// Reads a regular file whole; the identity is taken from the same open file, so it
// describes exactly the bytes read. False for a missing, unreadable or special file, with
// errno saying why.
bool ReadRegularFile(const std::string& path, std::string& bytes, FileIdentity& identity);

// Whether the path names an existing entry that is no symbolic link.
bool IsPlainEntry(const std::string& path);

// The identity of an existing file (following links), or nothing.
std::optional<FileIdentity> StatIdentity(const std::string& path);

// Creates the folder and its missing parents with mode 0700; true when it exists.
bool MakeFolders(const std::string& folder);

// Replaces `path` with `bytes`. An existing file keeps its permission bits; a new one gets
// 0600. A link is followed, so its target is replaced. On failure the old file is whole
// and no temporary file is left. Gives the new file's identity. On Linux it first removes
// the temporary files an earlier save of the same file left when it was killed before
// its rename: by their exact naming, in the file's folder, plain files of our user at
// least ten minutes old that no live writer holds locked.
std::optional<FileIdentity> ReplaceFileAtomically(const std::string& path,
                                                  std::string_view bytes);

}  // namespace kernel
