// The dashboard's state in its settings file, and the desktop's "run" line: what is read
// while the window object is built, what the end of set-up loads and what closing saves.
// Written against the settings store and a small view of the dashboard, so the order of
// every read and write can be checked without a window.
#pragma once

#include <string>
#include <string_view>

#include "platform/kernel/settings_store.h"
#include "platform/win_types.h"

// The bare name puts the file beside the desktop's own settings.
inline constexpr const char* kSettingsFile = "trelvio.ini";

// What the dashboard's constructor takes from the file.
struct StartupSettings {
  int x = 0;
  int y = 0;
  bool startMinimized = false;
};

// Position defaults: centred by its left edge on a screen of the given width, 40 down.
StartupSettings ReadStartupSettings(SettingsStore& file, int screenWidth);

// What loading and saving need of the dashboard, its launcher list and its check boxes.
class SettingsSubject {
 public:
  virtual ~SettingsSubject() = default;

  // The launcher list.
  virtual bool CheckFull() = 0;  // tells the user itself when the list is full
  virtual void AddApp(const std::string& path) = 0;
  virtual void SelectApp(int index) = 0;
  virtual int AppCount() const = 0;
  virtual std::string AppPath(int index) const = 0;
  virtual int Selected() const = 0;

  // The window.
  virtual bool IsMinimized() const = 0;
  virtual win::RECT WindowRect() const = 0;  // outer rectangle, screen coordinates
  virtual int Maximized() const = 0;         // 0 short, 1 tall
  virtual void ToggleSize() = 0;

  // The check boxes: their check states, and ticking them on.
  virtual int AlwaysOnTopState() const = 0;
  virtual void TickAlwaysOnTop() = 0;  // and make the window topmost
  virtual int LoadWithWindowsState() const = 0;
  virtual void TickLoadWithWindows() = 0;
};

// The end of set-up: the programs, the selection, the tall state, the two boxes.
void LoadSettings(SettingsStore& file, SettingsSubject& dashboard);

// Closing: everything, in one batch of the settings file, then the run line of winIni with
// programPath as the program.
void SaveSettings(SettingsStore& file, SettingsStore& winIni, SettingsSubject& dashboard,
                  std::string_view programPath);

// The window's left and top edges as "X" and "Y" of "Coordinates", in one batch.
void SavePosition(SettingsStore& file, const win::RECT& windowRect);

// Applies the "Load with Windows" state to the run line of winIni; writes only on a change.
void UpdateRunLine(SettingsStore& winIni, std::string_view programPath, bool boxOn);
