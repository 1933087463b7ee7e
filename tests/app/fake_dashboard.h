// The dashboard as the settings transfer sees it: plain fields for its state, and a log
// of the operations the load asks of it.
#pragma once

#include <string>
#include <vector>

#include "app/settings_transfer.h"

namespace apptest {

using Log = std::vector<std::string>;

// The dashboard as the transfer sees it, logging the operations it is asked for.
class FakeDashboard : public SettingsSubject {
 public:
  std::vector<std::string> apps;
  int selected = 0;
  bool minimized = false;
  win::RECT rect{259, 40, 581, 142};
  int maximized = 0;
  int onTop = 0, loadWin = 0;
  int fullMessages = 0;
  Log calls;

  bool CheckFull() override {
    if (apps.size() < 8) return false;
    ++fullMessages;
    return true;
  }
  void AddApp(const std::string& path) override {
    apps.push_back(path);
    selected = static_cast<int>(apps.size()) - 1;
    calls.push_back("AddApp " + path);
  }
  void SelectApp(int index) override {
    selected = index;
    calls.push_back("SelectApp " + std::to_string(index));
  }
  int AppCount() const override { return static_cast<int>(apps.size()); }
  std::string AppPath(int i) const override { return apps[static_cast<size_t>(i)]; }
  int Selected() const override { return selected; }
  bool IsMinimized() const override { return minimized; }
  win::RECT WindowRect() const override { return rect; }
  int Maximized() const override { return maximized; }
  void ToggleSize() override {
    maximized = 1 - maximized;
    calls.push_back("ToggleSize");
  }
  int AlwaysOnTopState() const override { return onTop; }
  void TickAlwaysOnTop() override {
    onTop = 1;
    calls.push_back("TickAlwaysOnTop");
  }
  int LoadWithWindowsState() const override { return loadWin; }
  void TickLoadWithWindows() override {
    loadWin = 1;
    calls.push_back("TickLoadWithWindows");
  }
};

}  // namespace apptest
