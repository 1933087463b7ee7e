// A dashboard killed at any moment of its save leaves a settings file that loads into
// the state before the save or the state after it, never a mixture of the two.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "app/settings_transfer.h"
#include "tests/app/fake_dashboard.h"
#include "tests/kernel/kernel_fixture.h"

namespace {

using apptest::FakeDashboard;

// What a start of the dashboard makes of the file: the constructor's reads and the load.
struct Loaded {
  int x = 0, y = 0;
  bool startMinimized = false;
  std::vector<std::string> apps;
  int selected = 0, maximized = 0, onTop = 0, loadWin = 0;
  friend bool operator==(const Loaded&, const Loaded&) = default;
};

Loaded Load(SettingsStore& file) {
  const StartupSettings start = ReadStartupSettings(file, 640);
  FakeDashboard d;
  LoadSettings(file, d);
  return Loaded{start.x, start.y, start.startMinimized, d.apps, d.selected,
                d.maximized, d.onTop, d.loadWin};
}

std::string Describe(const Loaded& l) {
  std::string s = "X=" + std::to_string(l.x) + " Y=" + std::to_string(l.y) +
                  " Count=" + std::to_string(l.apps.size()) + " [";
  for (const std::string& app : l.apps) s += app + ";";
  return s + "] Select=" + std::to_string(l.selected) + " Size=" +
         std::to_string(l.maximized) + " OnTop=" + std::to_string(l.onTop);
}

// Two dashboards that differ in every key the save writes, with lists of different
// lengths, so that any save stopped between two of its writes would show.
FakeDashboard FivePrograms() {
  FakeDashboard d;
  for (int i = 1; i <= 5; ++i) d.apps.push_back("/opt/five/program_" + std::to_string(i));
  d.selected = 4;
  d.rect = win::RECT{100, 50, 422, 232};
  d.maximized = 1;
  d.onTop = 1;
  return d;
}

FakeDashboard ThreePrograms() {
  FakeDashboard d;
  for (int i = 1; i <= 3; ++i) d.apps.push_back("/usr/three/tool_" + std::to_string(i));
  d.selected = 0;
  d.rect = win::RECT{700, 300, 1022, 402};
  d.loadWin = 1;
  return d;
}

Loaded AsLoaded(const FakeDashboard& d) {
  return Loaded{d.rect.left, d.rect.top, false, d.apps, d.selected, d.maximized, d.onTop,
                d.loadWin};
}

class SettingsCrashTest : public kerneltest::ProfileTest {};

TEST_F(SettingsCrashTest, KilledSaveLeavesTheOldOrTheNewSettings) {
  FakeDashboard states[2] = {FivePrograms(), ThreePrograms()};
  const Loaded expected[2] = {AsLoaded(states[0]), AsLoaded(states[1])};
  ProfileSettingsStore file(kSettingsFile);
  MemorySettingsStore winIni;  // the run line is another file, saved after this one
  SaveSettings(file, winIni, states[0], "/usr/games/trelvio");
  ASSERT_EQ(Load(file), expected[0]);

  std::mt19937 random(20240615);
  std::uniform_int_distribution<int> delayUs(0, 4000);
  int sawFive = 0, sawThree = 0;
  for (int round = 0; round < 60; ++round) {
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      FakeDashboard dashboards[2] = {states[0], states[1]};
      for (int i = 1;; ++i) SaveSettings(file, winIni, dashboards[i % 2], "/usr/games/trelvio");
    }
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(saver, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);

    kernel::ProfileCache::Instance().Clear();
    ProfileSettingsStore reread(kSettingsFile);
    const Loaded now = Load(reread);
    ASSERT_TRUE(now == expected[0] || now == expected[1])
        << "round " << round << ": " << Describe(now);
    (now == expected[0] ? sawFive : sawThree)++;
  }
  // Both states were reached, so the kills fell into running saves.
  EXPECT_GT(sawFive, 0);
  EXPECT_GT(sawThree, 0);
}

}  // namespace
