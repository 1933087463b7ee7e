// Files on Windows: identities from the volume serial and file index, replacement through
// a flushed temporary file that MoveFileEx puts in place in one step.
#include "platform/kernel/atomic_file.h"

#include <cerrno>

#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

// Each high half is widened to 64 bits before the shift, since shifting a 32-bit value by 32 is
// undefined. An index with high half 1 and low half 2 becomes 0x100000002.
FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  const uint64_t written = (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                           info.ftLastWriteTime.dwLowDateTime;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                      static_cast<int64_t>((uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow),
                      static_cast<long long>(written * 100)};  // 100 ns ticks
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

// Sharing delete access as well lets other processes rename or delete the file while this handle
// is open.
HANDLE OpenForReading(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& bytes, FileIdentity& identity) {
  HANDLE h = OpenForReading(path);
  if (h == INVALID_HANDLE_VALUE) {
    NoteError();
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info;
  bool ok = GetFileInformationByHandle(h, &info) &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            GetFileType(h) == FILE_TYPE_DISK;
  // A handle that is no disk file gives EINVAL, with the caller's bytes and identity left
  // untouched.
  int error = ok ? 0 : EINVAL;
  if (ok) {
    // Taken from the open handle, so it describes the file being read even if the path is given to
    // another file meanwhile.
    identity = IdentityOf(info);
    bytes.clear();
    bytes.reserve(static_cast<size_t>(identity.size));
    char chunk[8192];
    for (;;) {
      // The size only guides the reserve: reading ends at a successful read of 0 bytes. A failed
      // read leaves the bytes so far in the caller's string.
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
  HANDLE h = OpenForReading(path);
  if (h == INVALID_HANDLE_VALUE) {
    // A folder opens only with backup semantics.
    h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(h, &info);
  CloseHandle(h);
  if (!ok) return std::nullopt;
  return IdentityOf(info);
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
