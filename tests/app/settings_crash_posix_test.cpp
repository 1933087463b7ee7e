// A dashboard killed at any moment of its save leaves a settings file that loads into
// the state before the save or the state after it, never a mixture of the two.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "app/settings_transfer.h"
#include "tests/app/fake_dashboard.h"
#include "tests/fixtures/memory_settings_store.h"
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
  const auto started = std::chrono::steady_clock::now();
  SaveSettings(file, winIni, states[0], "/usr/games/trelvio");
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  ASSERT_EQ(Load(file), expected[0]);

  // Each kill comes after a chosen number of finished saves, at a random point of the
  // next one, however fast the disk is.
  std::mt19937 random(20240615);
  std::uniform_int_distribution<int> finished(0, 3);
  std::uniform_int_distribution<long> delayUs(0, std::max<long>(oneSave.count(), 50) * 2);
  int sawFive = 0, sawThree = 0;
  for (int round = 0; round < 60; ++round) {
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      ::close(progress[0]);
      for (int i = 1;; ++i) {
        SaveSettings(file, winIni, states[i % 2], "/usr/games/trelvio");
        if (::write(progress[1], "s", 1) != 1) _exit(1);
      }
    }
    ::close(progress[1]);
    for (int done = finished(random); done > 0; --done) {
      char byte;
      ASSERT_EQ(::read(progress[0], &byte, 1), 1);
    }
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(saver, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    ::close(progress[0]);

    kernel::ProfileCache::Instance().Clear();
    ProfileSettingsStore reread(kSettingsFile);
    const Loaded now = Load(reread);
    ASSERT_TRUE(now == expected[0] || now == expected[1])
        << "round " << round << ": " << Describe(now);
    (now == expected[0] ? sawFive : sawThree)++;
  }
  // Both states were found, so the kills fell among running saves.
  EXPECT_GT(sawFive, 0);
  EXPECT_GT(sawThree, 0);
}

}  // namespace
