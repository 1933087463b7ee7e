// File facts and copies of files through the Win32 file API.
#include "platform/kernel/file_access.h"

#include "platform/kernel/win32_api.h"

namespace kernel {

std::optional<FileFacts> StatFile(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
    return std::nullopt;
  FileFacts f;
  f.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  f.regular = !f.folder;
  // Windows marks programs by their name, not by a bit.
  const size_t dot = path.rfind('.');
  // The last dot is looked for in the whole path, so "C:\a.b\tool" gives ".b\tool", which matches
  // none of the endings.
  if (f.regular && dot != std::string::npos) {
    std::string ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    f.executable = ext == ".exe" || ext == ".com" || ext == ".bat" || ext == ".cmd";
  }
  // The high half is widened before the shift, since a 32-bit value can't be shifted by 32; high 1
  // and low 0 give 4294967296.
  f.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return f;
}

FileBytes::FileBytes(const std::string& path, size_t limit, size_t head) {
  // Sharing for writing lets the open succeed while another program has the file open to write. A
  // folder can't be opened this way and ends as Failed.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    outcome_ = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? Outcome::Missing
                   : Outcome::Failed;
    return;
  }
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK) {
    outcome_ = Outcome::NotRegular;
  } else if (!GetFileSizeEx(file, &size)) {
    outcome_ = Outcome::Failed;
  } else if (head == 0 && static_cast<uint64_t>(size.QuadPart) > limit) {
    outcome_ = Outcome::TooLarge;
  } else {
    // As on Linux, a copy: the file may change while it is read, and one byte past the
    // limit tells a file grown too large.
    const size_t want = head != 0 ? (head < limit ? head : limit) : limit;
    outcome_ = Outcome::Read;
    char chunk[65536];
    // Room is at least one byte while the loop runs. With a limit of 10, a file that has grown to
    // 12 is read up to 11 bytes, which ends the loop and shows it is too large.
    while (bytes_.size() <= want) {
      const DWORD room = static_cast<DWORD>(
          sizeof chunk < want + 1 - bytes_.size() ? sizeof chunk : want + 1 - bytes_.size());
      DWORD n = 0;
      if (!ReadFile(file, chunk, room, &n, nullptr)) {
        outcome_ = Outcome::Failed;
        break;
      }
      // A successful read of no bytes is the end of the file.
      if (n == 0) break;
      bytes_.append(chunk, n);
    }
    if (outcome_ == Outcome::Read && bytes_.size() > want) {
      // The extra byte is no error for a head: with head 16, 17 bytes of a longer file are read
      // and 16 kept.
      if (head != 0) {
        bytes_.resize(want);
      } else {
        outcome_ = Outcome::TooLarge;
      }
    }
    // A read that broke off leaves no partial bytes behind.
    if (outcome_ != Outcome::Read) bytes_.clear();
  }
  CloseHandle(file);
}

bool ForEachFolderEntry(const std::string& folder,
                        const std::function<void(std::string_view, EntryKind)>& visit) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    // The view points into found, which the next FindNextFileA overwrites, so a visitor must copy
    // a name it keeps.
    const std::string_view name = found.cFileName;
    if (name == "." || name == "..") continue;
    const DWORD a = found.dwFileAttributes;
    // The link test comes first because a link to a folder carries the directory bit too.
    visit(name, (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? EntryKind::Other
                : (a & FILE_ATTRIBUTE_DIRECTORY) != 0   ? EntryKind::Folder
                                                        : EntryKind::File);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return true;
}

// Windows has no shared icon themes: icons come from the shell.
std::vector<std::string> DataDirectories() { return {}; }

}  // namespace kernel
