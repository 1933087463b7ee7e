// The cost of ExtractIcon for each kind of file a launcher entry may name (paid once per
// entry, at start-up and on every drop), of a resource lookup by name, and of an icon
// theme look-up on a theme whose index lists a great many folders.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/host.h"
#include "platform/kernel/resources.h"
#include "platform/shell/icon_theme.h"
#include "platform/shell/shell.h"
#include "tests/shell/icon_fixtures.h"

namespace {

// Measures icon extraction by writing a made-up file to disk, asking for its first icon over and
// over, then removing the file. The writer hands its path to the timing loop, which owns the
// removal, so a path serves one run only. The name lookup at the end touches none of these files.
std::string WriteFixture(const char* name, const fixtures::Bytes& bytes) {
  std::string path = std::string("/tmp/trelvio-bench-") + std::to_string(getpid()) + "-" + name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// A checkerboard of two opaque colours: (0, 0) has an even sum and gives 0xFF0000FF, (1, 0) an odd
// one and gives 0xFFFF0000.
uint32_t Pattern(int x, int y) { return 0xFF000000u | ((x + y) % 2 ? 0xFF0000u : 0x0000FFu); }

void Extract(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    win::HICON h = win::ExtractIcon(0, path.c_str(), 0);
    benchmark::DoNotOptimize(h);
    // ExtractIcon answers 0 or 1 when there is no icon to hand back, so only larger values are
    // handles to destroy. Destroying inside the loop keeps icons from piling up, and its cost is
    // part of the result.
    if (h > 1) win::DestroyIcon(h);
  }
  unlink(path.c_str());
}

void BM_ExtractIcon_Ico4Bit(benchmark::State& state) {
  Extract(state, WriteFixture("a.ico", fixtures::Ico({{32, 32, 4, fixtures::Dib(32, 32, 4, Pattern)}})));
}
void BM_ExtractIcon_Pe32BitOfThreeSizes(benchmark::State& state) {
  std::vector<fixtures::IconEntry> sizes = {{16, 16, 32, fixtures::Dib(16, 16, 32, Pattern)},
                                            {32, 32, 32, fixtures::Dib(32, 32, 32, Pattern)},
                                            {48, 48, 32, fixtures::Dib(48, 48, 32, Pattern)}};
  // The group's ids 1, 2 and 3 must match the second number of the three image entries, since that
  // is how a group refers to its images.
  Extract(state, WriteFixture("b.exe", fixtures::Pe({{3, 1, sizes[0].image},
                                                     {3, 2, sizes[1].image},
                                                     {3, 3, sizes[2].image},
                                                     {14, 1, fixtures::IconGroup(sizes, {1, 2, 3})}})));
}
void BM_ExtractIcon_Png256(benchmark::State& state) {
  // An icon directory keeps each side in one byte, so 256 is written as 0.
  Extract(state, WriteFixture("c.ico", fixtures::Ico({{0, 0, 32, fixtures::Png(256, 256, Pattern)}})));
}
void BM_ExtractIcon_Document(benchmark::State& state) {
  Extract(state, WriteFixture("d.txt", fixtures::Bytes{'h', 'i', '\n'}));
}
void BM_FindPicture(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(res::FindPicture(res::Kind::Bitmap, "meter"));
}

// A theme whose index lists `listed` folders, of which 200 exist (ten sizes of twenty
// contexts, as a large real theme has them) with twenty icons each; hicolor beside it.
// The data folders and the theme's name point at it while the object lives.
class LargeTheme {
 public:
  explicit LargeTheme(int listed)
      : root_("/tmp/trelvio-bench-theme-" + std::to_string(getpid())), host_(64, 64) {
    const std::string theme = root_ + "/data/icons/Large";
    std::filesystem::create_directories(theme);
    std::ofstream index(theme + "/index.theme");
    index << "[Icon Theme]\nName=Large\nInherits=hicolor\nDirectories=";
    for (int i = 0; i < listed; ++i) index << (i ? "," : "") << Folder(i);
    index << "\n";
    for (int i = 0; i < listed; ++i)
      index << "\n[" << Folder(i) << "]\nSize=" << SizeOf(i) << "\nType=Fixed\n";
    index.close();
    const fixtures::Bytes png = fixtures::Png(32, 32, Pattern);
    for (int i = 0; i < 200 && i < listed; ++i) {
      std::filesystem::create_directories(theme + "/" + Folder(i));
      for (int n = 0; n < 20; ++n)
        WritePng(theme + "/" + Folder(i) + "/icon-" + std::to_string(i % 20) + "-" +
                     std::to_string(n) + ".png",
                 png);
    }
    std::filesystem::create_directories(root_ + "/data/icons/hicolor/48x48/apps");
    WritePng(root_ + "/data/icons/hicolor/48x48/apps/in-hicolor.png", png);
    // Installed long ago, as a theme is: no folder changed in the last moments.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_ + "/data"))
      std::filesystem::last_write_time(e.path(), past);
    std::filesystem::last_write_time(root_ + "/data", past);
    Set("HOME", root_ + "/home");
    Set("XDG_DATA_HOME", root_ + "/data-home");
    Set("XDG_DATA_DIRS", root_ + "/data");
    host::Install(&host_);
    host_.SetDesktopSetting("Net/IconThemeName", "Large");
    // A look-up before the timing: the one that reads the theme.
    shell::FindThemeIcon("in-hicolor");
  }
  ~LargeTheme() {
    host::Install(nullptr);
    std::filesystem::remove_all(root_);
  }
  std::string IndexPath() const { return root_ + "/data/icons/Large/index.theme"; }

  // The first 200 folders are the sizes 16 to 256 of twenty contexts, the rest more of them.
  static std::string Folder(int i) {
    return std::to_string(SizeOf(i)) + "x" + std::to_string(SizeOf(i)) + "/context" +
           std::to_string(i / 10);
  }
  static int SizeOf(int i) {
    static const int sizes[] = {16, 22, 24, 32, 48, 64, 96, 128, 192, 256};
    return sizes[i % 10];
  }

 private:
  static void WritePng(const std::string& path, const fixtures::Bytes& png) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  static void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }
  std::string root_;
  host::HeadlessHost host_;
};

void ThemeLookUp(benchmark::State& state, const char* icon) {
  LargeTheme theme(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(shell::FindThemeIcon(icon));
}
// An icon of the large theme itself, at the exact size.
void BM_FindThemeIcon_InLargeTheme(benchmark::State& state) { ThemeLookUp(state, "icon-3-7"); }
// An icon only hicolor has, after the large theme had none.
void BM_FindThemeIcon_InHicolorAfterLargeTheme(benchmark::State& state) {
  ThemeLookUp(state, "in-hicolor");
}
// A name no theme has.
void BM_FindThemeIcon_NowhereAfterLargeTheme(benchmark::State& state) {
  ThemeLookUp(state, "no-such-icon");
}
// The first look-up after the index changed: the theme read anew.
void BM_FindThemeIcon_LargeThemeReadAnew(benchmark::State& state) {
  LargeTheme theme(static_cast<int>(state.range(0)));
  long long tick = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const timespec times[2] = {{1000000 + ++tick, 0}, {1000000 + tick, 0}};
    utimensat(AT_FDCWD, theme.IndexPath().c_str(), times, 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(shell::FindThemeIcon("icon-3-7"));
  }
}
// What a drop of a desktop entry costs on such a theme: its icon found and made.
void BM_ExtractIcon_DesktopEntryOnLargeTheme(benchmark::State& state) {
  LargeTheme theme(static_cast<int>(state.range(0)));
  const std::string entry = WriteFixture("e.desktop", [] {
    const std::string text = "[Desktop Entry]\nType=Application\nName=E\nExec=e\nIcon=icon-3-7\n";
    return fixtures::Bytes(text.begin(), text.end());
  }());
  Extract(state, entry);
}

BENCHMARK(BM_FindThemeIcon_InLargeTheme)->Arg(50000)->Arg(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindThemeIcon_InHicolorAfterLargeTheme)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindThemeIcon_NowhereAfterLargeTheme)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindThemeIcon_LargeThemeReadAnew)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractIcon_DesktopEntryOnLargeTheme)->Arg(200000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ExtractIcon_Ico4Bit);
BENCHMARK(BM_ExtractIcon_Pe32BitOfThreeSizes);
BENCHMARK(BM_ExtractIcon_Png256);
BENCHMARK(BM_ExtractIcon_Document);
BENCHMARK(BM_FindPicture);

}  // namespace
