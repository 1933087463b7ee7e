// Read-only access to files for the parts of the personality that look inside them
// (icon extraction): facts about a file, its bytes mapped into memory, and the folders
// where the desktop keeps its shared data (icon themes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kernel {

struct FileFacts {
  bool regular = false;     // a plain file (not a folder, device or socket)
  bool executable = false;  // some execute bit is set
  uint64_t size = 0;
};
// Follows symbolic links; nothing when the path names no file.
std::optional<FileFacts> StatFile(const std::string& path);

// A file's bytes, mapped read-only for as long as the object lives. An empty or
// unreadable file gives no bytes (ok() false for unreadable).
class MappedFile {
 public:
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool ok() const { return ok_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  bool ok_ = false;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// $XDG_DATA_HOME (default ~/.local/share), then each folder of $XDG_DATA_DIRS (default
// /usr/local/share and /usr/share), without trailing slashes.
std::vector<std::string> DataDirectories();

}  // namespace kernel
