// Read-only access to files for the parts of the personality that look inside them
// (icon extraction, icon themes, desktop entries): facts about a file, its bytes read
// whole into memory, and the folders where the desktop keeps its shared data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

struct FileFacts {
  bool regular = false;     // a plain file (not a folder, device or socket)
  bool folder = false;
  bool executable = false;  // some execute bit is set
  uint64_t size = 0;
};
// Follows symbolic links; nothing when the path names no file.
std::optional<FileFacts> StatFile(const std::string& path);

// What an outside file may weigh when it is read whole: icon files and programs, and
// the text files read beside them (a theme's index, a desktop entry, GTK's settings).
constexpr size_t kPictureFileLimit = size_t{64} << 20;
constexpr size_t kTextFileLimit = size_t{16} << 20;

// A copy of a file's bytes, read once when the object is made. The files read so belong
// to others, who may rewrite or cut them at any moment: a copy keeps what was read, where
// a mapping would take the program down at the first page past a new end. Only a regular
// file is read: a FIFO or a device named in its place is neither opened for long nor
// waited on. ok() is false for a missing, unreadable or special file and for one larger
// than `limit`; `head`, when not 0, reads at most that many bytes from the start, so the
// kind of a large file is told without reading it all.
class FileBytes {
 public:
  enum class Outcome { Read, Missing, NotRegular, TooLarge, Failed };

  FileBytes(const std::string& path, size_t limit, size_t head = 0);

  bool ok() const { return outcome_ == Outcome::Read; }
  Outcome outcome() const { return outcome_; }
  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
  size_t size() const { return bytes_.size(); }
  std::string_view text() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  Outcome outcome_ = Outcome::Failed;
  std::string bytes_;
};

// The names in a folder, except "." and "..", each with what the folder itself says of
// it, without a look at the entry: a folder, a plain file, or something else (a link, or
// a file system that does not say). False when the folder cannot be opened.
enum class EntryKind { Folder, File, Other };
bool ForEachFolderEntry(const std::string& folder,
                        const std::function<void(std::string_view name, EntryKind kind)>& visit);

// $XDG_DATA_HOME (default ~/.local/share), then each folder of $XDG_DATA_DIRS (default
// /usr/local/share and /usr/share), without trailing slashes.
std::vector<std::string> DataDirectories();

}  // namespace kernel
