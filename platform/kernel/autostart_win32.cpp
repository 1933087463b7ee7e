// The WIN.INI "run" line made real on today's Windows: each program of the line gets a
// value of ours under HKCU\Software\Microsoft\Windows\CurrentVersion\Run, which the shell
// starts at logon as Windows 3.1 started the programs of its run line.
#include <optional>
#include <set>
#include <vector>

#include "platform/kernel/autostart.h"
#include "platform/kernel/win32_api.h"
#include "platform/run_line_entries.h"

namespace kernel {
namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kPrefix = "Trelvio run ";

std::string WindowsPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::optional<std::string> ReadValue(HKEY key, const std::string& name) {
  char data[2048];
  DWORD size = sizeof data, type = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ)
    return std::nullopt;
  return std::string(data, size > 0 && data[size - 1] == '\0' ? size - 1 : size);
}

}  // namespace

std::string AutostartDirectory() { return std::string("HKEY_CURRENT_USER\\") + kRunKey; }

std::string AutostartFileName(const std::string& lineEntry) {
  return RunEntryName(kPrefix, lineEntry);
}

std::string AutostartEntryText(const std::string& lineEntry, const std::string& path) {
  std::string quoted(1, '"');
  quoted += WindowsPath(path);
  quoted += '"';
  return quoted;
}

bool MirrorRunLine(const std::string& runLine, std::string (*resolve)(const std::string&)) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  std::set<std::string> wanted;
  bool ok = true;
  // A quoted path with blanks ("C:/Program Files/...") is one entry, as the line's editor
  // wrote it, and the path it names has no quotes.
  for (const std::string& entry : RunLineEntryTexts(runLine)) {
    if (HasControlCharacter(entry)) continue;
    const std::string name = AutostartFileName(entry);
    wanted.insert(name);
    const std::string path = UnquotedRunEntry(entry);
    const std::string text = AutostartEntryText(entry, resolve ? resolve(path) : path);
    if (ReadValue(key, name) == text) continue;
    ok = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS &&
         ok;
  }
  // Values of ours for programs no longer on the line go; nobody else's are touched.
  std::vector<std::string> stale;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD length = sizeof name;
    if (RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    const std::string each(name, length);
    if (each.rfind(kPrefix, 0) == 0 && !wanted.count(each)) stale.push_back(each);
  }
  for (const std::string& name : stale)
    if (RegDeleteValueA(key, name.c_str()) != ERROR_SUCCESS) ok = false;
  RegCloseKey(key);
  return ok;
}

}  // namespace kernel
