// File facts and read-only mappings through the Win32 file API.
#include "platform/kernel/file_access.h"

#include "platform/kernel/win32_api.h"

namespace kernel {

std::optional<FileFacts> StatFile(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (path.empty() || !GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
    return std::nullopt;
  FileFacts f;
  f.regular = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  // Windows marks programs by their name, not by a bit.
  const size_t dot = path.rfind('.');
  if (f.regular && dot != std::string::npos) {
    std::string ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    f.executable = ext == ".exe" || ext == ".com" || ext == ".bat" || ext == ".cmd";
  }
  f.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return f;
}

MappedFile::MappedFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER size{};
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size)) {
    ok_ = true;
    if (size.QuadPart > 0) {
      HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
      const void* p = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
      if (mapping) CloseHandle(mapping);  // the view keeps the mapping alive
      if (!p) {
        ok_ = false;
      } else {
        data_ = static_cast<const uint8_t*>(p);
        size_ = static_cast<size_t>(size.QuadPart);
      }
    }
  }
  CloseHandle(file);
}

MappedFile::~MappedFile() {
  if (data_) UnmapViewOfFile(data_);
}

// Windows has no shared icon themes: icons come from the shell.
std::vector<std::string> DataDirectories() { return {}; }

}  // namespace kernel
