// The Windows profile functions over the cached profile files.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/autostart.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/path_resolve.h"
#include "platform/kernel/profile_cache.h"

namespace win {
namespace {

constexpr const char* kWinIni = "win.ini";

// Copies at most size - 1 characters and terminates; gives the characters copied.
int CopyOut(std::string_view text, char* buffer, int size) {
  const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// A list of names, each followed by NUL, and one more NUL at the end. When it does not
// fit, it is cut and still ends in two NULs, and the result is size - 2.
int CopyList(const std::vector<std::string_view>& names, char* buffer, int size) {
  std::string list;
  for (std::string_view name : names) list.append(name).push_back('\0');
  if (list.empty()) list.push_back('\0');  // an empty list is two NULs as well
  if (list.size() + 1 <= static_cast<size_t>(size)) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<int>(names.empty() ? 0 : list.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), static_cast<size_t>(size - 2));
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

// Line breaks would forge other lines; '=' in a key, ']' in a section name, or a key that
// starts like a header or a comment would be read back as something else.
bool Writable(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

bool ValidSection(std::string_view section) {
  return Writable(section) && section.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view key) {
  if (!Writable(key) || key.find('=') != std::string_view::npos) return false;
  const size_t first = key.find_first_not_of(" \t");
  return first == std::string_view::npos || (key[first] != '[' && key[first] != ';');
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string ResolveForAutostart(const std::string& path) {
  return kernel::ResolvePathNoCase(path).value_or(path);
}

// The programs of WIN.INI's run line start at login: a change of the line is mirrored
// into the desktop's autostart entries.
void MirrorIfRunLine(const char* file, std::string_view section, const char* key,
                     std::string_view entry, const char* value) {
  if (kernel::ProfileLocation(file) != kernel::ProfileLocation(kWinIni)) return;
  if (!EqualNoCase(section, "windows")) return;
  if (key != nullptr && !EqualNoCase(entry, "run")) return;
  kernel::MirrorRunLine(key != nullptr && value != nullptr ? value : "", ResolveForAutostart);
}

}  // namespace

DWORD GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  if (section == nullptr || key == nullptr) return static_cast<DWORD>(def);
  const auto document = kernel::ProfileCache::Instance().Read(file);
  const std::optional<std::string_view> value = document->Find(section, key);
  return value ? kernel::ParseProfileInt(*value) : static_cast<DWORD>(def);
}

int GetPrivateProfileString(const char* section, const char* key, const char* def,
                            char* buffer, int size, const char* file) {
  if (buffer == nullptr || size <= 0) return 0;
  const auto document = kernel::ProfileCache::Instance().Read(file);
  if (section == nullptr) return CopyList(document->Sections(), buffer, size);
  if (key == nullptr) return CopyList(document->Keys(section), buffer, size);
  if (const std::optional<std::string_view> value = document->Find(section, key)) {
    return CopyOut(*value, buffer, size);
  }
  // The default loses its trailing blanks, as a stored value would.
  return CopyOut(kernel::TrimTrailingBlanks(def == nullptr ? "" : def), buffer, size);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
  if (section == nullptr) return (key == nullptr && value == nullptr) ? TRUE : FALSE;
  if (!ValidSection(section) || (key != nullptr && !ValidKey(key)) ||
      (value != nullptr && !Writable(value))) {
    return FALSE;
  }
  const std::string_view name = kernel::TrimProfileBlanks(section);
  const std::string_view entry =
      key == nullptr ? std::string_view() : kernel::TrimProfileBlanks(key);
  const bool ok = kernel::ProfileCache::Instance().Edit(file, [&](kernel::IniDocument& doc) {
    if (key == nullptr) return doc.DeleteSection(name);
    if (value == nullptr) return doc.DeleteKey(name, entry);
    return doc.SetValue(name, entry, value);
  });
  if (ok) MirrorIfRunLine(file, name, key, entry, value);
  return ok ? TRUE : FALSE;
}

DWORD GetProfileInt(const char* section, const char* key, int def) {
  return GetPrivateProfileInt(section, key, def, kWinIni);
}

int GetProfileString(const char* section, const char* key, const char* def, char* buffer,
                     int size) {
  return GetPrivateProfileString(section, key, def, buffer, size, kWinIni);
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}

}  // namespace win
