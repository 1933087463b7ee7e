#include "app/settings_transfer.h"

#include <cstdio>
#include <optional>

#include "app/run_line.h"
#include "launcher/app_list.h"

namespace {

constexpr const char* kCoordinates = "Coordinates";
constexpr const char* kApplications = "Applications";
constexpr const char* kSettings = "Settings";

// The run line is read whole, however long: cutting it would lose entries on the write.
// The buffer starts at this size and doubles while the line fills it, up to the largest
// line the dashboard edits at all.
constexpr int kRunLineFirstRead = 4096;
constexpr int kRunLineLimit = 1 << 26;

std::string AppKey(int i) { return "App_" + std::to_string(i); }
const char* Flag(bool on) { return on ? "1" : "0"; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A read trims the blanks around a value and takes one pair of quotes around it away. A
// value that such a read would change (a program whose name ends in a blank, a run line
// that is one quoted entry) is stored inside a pair of quotes, to come back as written.
std::string AsStored(const std::string& value) {
  const bool changedByRead =
      !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                         (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
  return changedByRead ? "\"" + value + "\"" : value;
}

// The whole value, or nothing when it is longer than `limit` - 1 characters.
std::optional<std::string> ReadWhole(SettingsStore& store, const char* section, const char* key,
                                     int limit) {
  for (int size = kRunLineFirstRead;; size *= 2) {
    if (size > limit) size = limit;
    std::string value = store.ReadString(section, key, "", size);
    if (static_cast<int>(value.size()) < size - 1) return value;
    if (size == limit) return std::nullopt;
  }
}

}  // namespace

StartupSettings ReadStartupSettings(SettingsStore& file, int screenWidth) {
  // Window coordinates are 16-bit: a hand-edited value beyond them is taken as the nearest
  // one they hold, short of -32768, which would ask for a default place (CW_USEDEFAULT).
  const auto coordinate = [](int v) {
    return v < -INT16_MAX ? -INT16_MAX : v > INT16_MAX ? INT16_MAX : v;
  };
  StartupSettings s;
  s.x = coordinate(file.ReadInt(kCoordinates, "X", screenWidth / 2 - 61));
  s.y = coordinate(file.ReadInt(kCoordinates, "Y", 40));
  s.startMinimized = file.ReadInt(kSettings, "Minimized", 0) == 1;
  return s;
}

void LoadSettings(SettingsStore& file, SettingsSubject& d) {
  const int count = file.ReadInt(kApplications, "Count", 0);
  for (int i = 1; i <= count; ++i) {
    if (d.CheckFull()) break;
    d.AddApp(file.ReadString(kApplications, AppKey(i).c_str(), "", APP_PATH_SIZE));
  }
  d.SelectApp(file.ReadInt(kApplications, "Select", 0));
  if (file.ReadInt(kSettings, "Size", 0) != 0) d.ToggleSize();
  if (file.ReadInt(kSettings, "OnTop", 0) != 0) d.TickAlwaysOnTop();
  if (file.ReadInt(kSettings, "LoadWin", 0) != 0) d.TickLoadWithWindows();
}

void SavePosition(SettingsStore& file, const win::RECT& r) {
  file.BeginBatch();
  file.WriteString(kCoordinates, "X", std::to_string(r.left).c_str());
  file.WriteString(kCoordinates, "Y", std::to_string(r.top).c_str());
  file.CommitBatch();
}

void SaveSettings(SettingsStore& file, SettingsStore& winIni, SettingsSubject& d,
                  std::string_view programPath) {
  // A save killed half-way must not leave a Count that does not match its App keys.
  file.BeginBatch();
  if (!d.IsMinimized()) SavePosition(file, d.WindowRect());
  const int count = d.AppCount();
  file.WriteString(kApplications, "Count", std::to_string(count).c_str());
  for (int i = 1; i <= count; ++i)
    file.WriteString(kApplications, AppKey(i).c_str(), AsStored(d.AppPath(i - 1)).c_str());
  file.WriteString(kApplications, "Select", std::to_string(d.Selected()).c_str());
  file.WriteString(kSettings, "Size", std::to_string(d.Maximized()).c_str());
  file.WriteString(kSettings, "OnTop", Flag(d.AlwaysOnTopState() == 1));
  const bool loadWin = d.LoadWithWindowsState() == 1;
  file.WriteString(kSettings, "LoadWin", Flag(loadWin));
  file.WriteString(kSettings, "Minimized", Flag(d.IsMinimized()));
  file.CommitBatch();
  UpdateRunLine(winIni, programPath, loadWin);
}

void UpdateRunLine(SettingsStore& winIni, std::string_view programPath, bool boxOn) {
  const std::optional<std::string> line = ReadWhole(winIni, "windows", "run", kRunLineLimit);
  if (!line) {
    // Written back cut, the line would lose the programs past the cut, and the desktop
    // their autostart entries: it is left as it is.
    std::fprintf(stderr,
                 "trelvio: the run line of win.ini is longer than %d bytes; \"Load with "
                 "Windows\" left it as it is\n",
                 kRunLineLimit - 1);
    return;
  }
  if (const auto edited = EditRunLine(*line, programPath, boxOn)) {
    winIni.WriteString("windows", "run", AsStored(*edited).c_str());
  }
}
