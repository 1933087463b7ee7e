// Files on Windows: identities from a file's times and size, replacement through a flushed
// temporary file that MoveFileEx puts in place in one step.
#include "platform/kernel/atomic_file.h"

#include <cerrno>

#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

uint64_t Ticks(const FILETIME& t) {
  return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime;
}

// A file's identity as its attributes give it, which the system answers without opening
// the file (the volume's serial number would ask the volume, on every look at a profile):
// a file put in place by a rename carries its own creation time, 100 ns fine.
FileIdentity IdentityOf(const FILETIME& created, const FILETIME& written, uint64_t size) {
  return FileIdentity{0, Ticks(created), static_cast<int64_t>(size),
                      static_cast<long long>(Ticks(written) * 100)};  // 100 ns ticks
}

// errno for the system's last error, so callers tell the reason as on Linux.
void NoteError() {
  // Call this before another system call can replace the thread's last error.
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: errno = ENOENT; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: errno = EACCES; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_WRITE_PROTECT: errno = EROFS; break;
    default: errno = EIO; break;
  }
}

HANDLE OpenForReading(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& bytes, FileIdentity& identity) {
  HANDLE h = OpenForReading(path);
  if (h == INVALID_HANDLE_VALUE) {
    NoteError();
    return false;
  }
  FILETIME created{}, accessed{}, written{};
  LARGE_INTEGER size{};
  FILE_BASIC_INFO basic{};
  bool ok = GetFileType(h) == FILE_TYPE_DISK &&
            GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) &&
            (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            GetFileTime(h, &created, &accessed, &written) && GetFileSizeEx(h, &size);
  int error = ok ? 0 : EINVAL;
  if (ok) {
    identity = IdentityOf(created, written, static_cast<uint64_t>(size.QuadPart));
    bytes.clear();
    bytes.reserve(static_cast<size_t>(identity.size));
    char chunk[8192];
    for (;;) {
      DWORD n = 0;
      if (!ReadFile(h, chunk, sizeof chunk, &n, nullptr)) {
        ok = false;
        error = EIO;
      }
      if (!ok || n == 0) break;
      bytes.append(chunk, n);
    }
  }
  CloseHandle(h);
  if (!ok) errno = error;
  return ok;
}

bool IsPlainEntry(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A missing path gives false and an ordinary folder true. The attributes are those of a link
  // itself, not of its target.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

std::optional<FileIdentity> StatIdentity(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
    return std::nullopt;
  if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return IdentityOf(data.ftCreationTime, data.ftLastWriteTime,
                      (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
  // A link: what it leads to, through a handle (a folder opens only with backup semantics).
  HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  FILETIME created{}, accessed{}, written{};
  LARGE_INTEGER size{};
  const bool ok = GetFileTime(h, &created, &accessed, &written) && GetFileSizeEx(h, &size);
  CloseHandle(h);
  if (!ok) return std::nullopt;
  return IdentityOf(created, written, static_cast<uint64_t>(size.QuadPart));
}

bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const std::string parent = FolderOf(folder);
  // Parents are made first; a folder that is its own parent ends the recursion.
  if (parent != folder && !MakeFolders(parent)) return false;
  // The folder inherits the access list of the user's profile folder it is made in.
  if (CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
    // Another process may have made the name since the first check, and it may be a file, so the
    // attributes are read again.
    const DWORD now = GetFileAttributesA(folder.c_str());
    return now != INVALID_FILE_ATTRIBUTES && (now & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  NoteError();
  return false;
}

std::optional<FileIdentity> ReplaceFileAtomically(const std::string& path,
                                                  std::string_view bytes) {
  // The temporary file lies beside the target, so the move stays on one volume.
  const std::string temp = path + ".tmp-" + std::to_string(GetCurrentProcessId());
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    NoteError();
    return std::nullopt;
  }
  bool written = true;
  while (written && !bytes.empty()) {
    DWORD n = 0;
    // Pieces of at most 1 MiB keep the size within a DWORD: 2.5 MiB goes out as 1, 1 and 0.5.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
    // A write that succeeds with 0 bytes counts as failure, or the loop would never end.
    written = WriteFile(h, bytes.data(), chunk, &n, nullptr) && n > 0;
    bytes.remove_prefix(n);
  }
  // The data is flushed before the move, so the final name is not given to contents still in the
  // cache. The handle was opened without sharing and must be closed before the file can be moved.
  written = written && FlushFileBuffers(h);
  CloseHandle(h);
  // The file keeps its name through a link as the system resolves it.
  if (!written || !MoveFileExA(temp.c_str(), path.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // The error is noted before the delete, which could overwrite it.
    NoteError();
    DeleteFileA(temp.c_str());
    return std::nullopt;
  }
  return StatIdentity(path);
}

}  // namespace kernel
