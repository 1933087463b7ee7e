// The cost of the dashboard's save to trelvio.ini: its ten writes in one batch (one atomic
// replacement) against the same writes each replacing the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/kernel/settings_store.h"

namespace {

class ConfigFolder {
 public:
  ConfigFolder() {
    dir_ = std::filesystem::temp_directory_path() /
           ("trelvio-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  ~ConfigFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::filesystem::path dir_;
};

// One save's writes; `round` changes every value so each save really rewrites the file.
void WriteSave(SettingsStore& file, int round) {
  const std::string r = std::to_string(round);
  file.WriteString("Coordinates", "X", r.c_str());
  file.WriteString("Coordinates", "Y", "40");
  file.WriteString("Applications", "Count", "3");
  for (int i = 1; i <= 3; ++i) {
    const std::string key = "App_" + std::to_string(i);
    file.WriteString("Applications", key.c_str(), ("/usr/bin/program" + r).c_str());
  }
  file.WriteString("Applications", "Select", r.c_str());
  file.WriteString("Settings", "Size", round % 2 ? "1" : "0");
  file.WriteString("Settings", "OnTop", round % 2 ? "0" : "1");
  file.WriteString("Settings", "LoadWin", "0");
  file.WriteString("Settings", "Minimized", "0");
}

void BM_SettingsSaveBatched(benchmark::State& state) {
  ConfigFolder folder;
  ProfileSettingsStore file("trelvio.ini");
  int round = 0;
  for (auto _ : state) {
    file.BeginBatch();
    WriteSave(file, ++round);
    file.CommitBatch();
  }
}
BENCHMARK(BM_SettingsSaveBatched)->Unit(benchmark::kMicrosecond);

void BM_SettingsSaveOneByOne(benchmark::State& state) {
  ConfigFolder folder;
  ProfileSettingsStore file("trelvio.ini");
  int round = 0;
  for (auto _ : state) WriteSave(file, ++round);
}
BENCHMARK(BM_SettingsSaveOneByOne)->Unit(benchmark::kMicrosecond);

}  // namespace
