#include "platform/kernel/profile_rules.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/kernel/autostart.h"
#include "platform/kernel/path_resolve.h"
#include "platform/kernel/profile_cache.h"

namespace kernel {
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

std::string ResolveForAutostart(const std::string& path) {
  return ResolvePathNoCase(path).value_or(path);
}

}  // namespace

win::DWORD ReadProfileInt(const IniDocument& document, const char* section, const char* key,
                          int def) {
  if (section == nullptr || key == nullptr) return static_cast<win::DWORD>(def);
  const std::optional<std::string_view> value = document.Find(section, key);
  return value ? ParseProfileInt(*value) : static_cast<win::DWORD>(def);
}

int ReadProfileString(const IniDocument& document, const char* section, const char* key,
                      const char* def, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  if (section == nullptr) return CopyList(document.Sections(), buffer, size);
  if (key == nullptr) return CopyList(document.Keys(section), buffer, size);
  if (const std::optional<std::string_view> value = document.Find(section, key)) {
    return CopyOut(*value, buffer, size);
  }
  // The default loses its trailing blanks, as a stored value would.
  return CopyOut(TrimTrailingBlanks(def == nullptr ? "" : def), buffer, size);
}

std::optional<ProfileWrite> ProfileWrite::Make(const char* section, const char* key,
                                               const char* value) {
  if (section == nullptr || !ValidSection(section) || (key != nullptr && !ValidKey(key)) ||
      (value != nullptr && !Writable(value))) {
    return std::nullopt;
  }
  ProfileWrite write{std::string(TrimProfileBlanks(section)), std::nullopt, std::nullopt};
  if (key != nullptr) {
    write.key = std::string(TrimProfileBlanks(key));
    if (value != nullptr) write.value = value;
  }
  return write;
}

bool ProfileWrite::ApplyTo(IniDocument& document) const {
  if (!key) return document.DeleteSection(section);
  if (!value) return document.DeleteKey(section, *key);
  return document.SetValue(section, *key, *value);
}

// The programs of WIN.INI's run line start at login: a change of the line is mirrored
// into the desktop's autostart entries.
bool NamesWinIni(const char* file) {
  if (file == nullptr) return false;
  const bool bare = std::strchr(file, '/') == nullptr;
  if (bare) return SameProfileName(file, kWinIni);
  return ProfileLocation(file) == ProfileLocation(kWinIni);
}

void MirrorIfRunLine(const char* file, const ProfileWrite& write) {
  if (!NamesWinIni(file)) return;
  if (!SameProfileName(write.section, "windows")) return;
  if (write.key && !SameProfileName(*write.key, "run")) return;
  // Mirrored as a read will see the line: a pair of quotes around it is the file's.
  const std::string line(write.value ? NormalizeProfileValue(*write.value) : "");
  MirrorRunLine(line, ResolveForAutostart);
}

}  // namespace kernel
