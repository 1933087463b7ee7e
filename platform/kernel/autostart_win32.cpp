// The WIN.INI "run" line made real on today's Windows: each program of the line gets a
// value of ours under HKCU\Software\Microsoft\Windows\CurrentVersion\Run, which the shell
// starts at logon as Windows 3.1 started the programs of its run line.
#include <optional>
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

namespace {

// String values of the Run key; ours are those whose names carry our prefix.
class RunKey : public AutostartStore {
 public:
  explicit RunKey(HKEY key) : key_(key) {}
  ~RunKey() override { RegCloseKey(key_); }
  RunKey(const RunKey&) = delete;
  RunKey& operator=(const RunKey&) = delete;

  std::optional<std::string> Read(const std::string& name) override {
    return ReadValue(key_, name);
  }
  bool Write(const std::string& name, const std::string& text) override {
    return RegSetValueExA(key_, name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
  }
  // Listed in full before any is removed: removing values while enumerating them would
  // skip some.
  std::vector<std::string> OurNames() override {
    std::vector<std::string> names;
    for (DWORD i = 0;; ++i) {
      char name[256];
      DWORD length = sizeof name;
      if (RegEnumValueA(key_, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS)
        break;
      const std::string each(name, length);
      if (each.rfind(kPrefix, 0) == 0) names.push_back(each);
    }
    return names;
  }
  bool Remove(const std::string& name) override {
    return RegDeleteValueA(key_, name.c_str()) == ERROR_SUCCESS;
  }

 private:
  HKEY key_;
};

}  // namespace

bool MirrorRunLine(const std::string& runLine, std::string (*resolve)(const std::string&)) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS)
    return false;
  RunKey run(key);
  return MirrorRunLineInto(run, runLine, resolve);
}

}  // namespace kernel
