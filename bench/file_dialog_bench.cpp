// What the Open dialog costs on a folder of 10,000 files: reading the folder, filling
// the lists with LB_DIR, opening the whole dialog (read, sorted, filled, painted) and
// closing it, and scrolling a 10,000-row list by a page with its repaint.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bwcc/bwcc.h"
#include "tests/fixtures/test_desktop.h"
#include "platform/kernel/folder_list.h"
#include "platform/kernel/kernel.h"
#include "platform/shell/commdlg.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "platform/user/windows/wm.h"

namespace {

using namespace win;

constexpr int kFiles = 10000;

// A folder of 10,000 files, every tenth of them a program, made once and removed at exit.
const std::string& BigFolder() {
  static const std::string path = [] {
    std::string p = (std::filesystem::temp_directory_path() / ("trelvio-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(p);
    for (int i = 0; i < kFiles; ++i) {
      std::string name = p + "/file" + std::to_string(i * 7919 % kFiles) + (i % 10 ? ".txt" : "");
      std::ofstream(name) << "x";
      if (i % 10 == 0) std::filesystem::permissions(name, std::filesystem::perms::owner_all);
    }
    std::atexit([] { std::filesystem::remove_all(BigFolder()); });
    return p;
  }();
  return path;
}

struct Desk {
  test::TestDesktop desk{1024, 768};
  HWND owner = 0;
  Desk() {
    bwcc::RegisterClasses();
    user::RegisterControlClasses();
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = kProgramInstance;
    wc.lpszClassName = "BenchOwner";
    RegisterClass(&wc);
    owner = CreateWindow("BenchOwner", "Owner", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 322, 102, 0, 0,
                         kProgramInstance, nullptr);
    desk.Focus(owner);
  }
};

void BM_ReadFolder10k(benchmark::State& state) {
  const std::string& folder = BigFolder();
  for (auto _ : state) benchmark::DoNotOptimize(kernel::ListFolder(folder));
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ReadFolder10k)->Unit(benchmark::kMillisecond);

void BM_ListDir10k(benchmark::State& state) {
  Desk d;
  HWND lb = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_SORT, 4, 4, 150, 90,
                         d.owner, 0, kProgramInstance, nullptr);
  const std::string fileSpec = BigFolder() + "/*.*";
  for (auto _ : state) {
    SendMessage(lb, LB_RESETCONTENT, 0, 0);
    user::PointerParam p(fileSpec.c_str());
    SendMessage(lb, LB_DIR, DDL_DIRECTORY, p.token());
    d.desk.PumpUntilIdle();
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ListDir10k)->Unit(benchmark::kMillisecond);

// From the call to the painted dialog and back, for each of the two types.
void BM_OpenDialog10k(benchmark::State& state) {
  Desk d;
  static const char kFilter[] = "Programs\0*.exe;*.com;*.bat;*.pif;*.desktop\0All Files (*.*)\0*.*\0";
  d.desk.SetIdleHook([&] {
    d.desk.Host().InjectKey(host::EventType::KeyDown, VK_ESCAPE);
    d.desk.Host().InjectKey(host::EventType::KeyUp, VK_ESCAPE);
  });
  const std::string& folder = BigFolder();
  for (auto _ : state) {
    char file[260] = "";
    OPENFILENAME ofn;
    ofn.hwndOwner = d.owner;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = static_cast<DWORD>(state.range(0));
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.c_str();
    GetOpenFileName(&ofn);
    d.desk.PumpUntilIdle();
  }
  state.SetLabel(state.range(0) == 1 ? "Programs (1,000 shown)" : "All Files (10,000 shown)");
}
BENCHMARK(BM_OpenDialog10k)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A page down on a 10,000-row list and its repaint: what one step of scrolling costs.
void BM_ScrollPage10k(benchmark::State& state) {
  Desk d;
  HWND lb = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 4, 4, 150, 90, d.owner, 0,
                         kProgramInstance, nullptr);
  std::string fileSpec = BigFolder() + "/*.*";
  user::PointerParam p(fileSpec.c_str());
  SendMessage(lb, LB_DIR, 0, p.token());
  d.desk.PumpUntilIdle();
  WPARAM code = SB_PAGEDOWN;
  for (auto _ : state) {
    if (SendMessage(lb, LB_GETTOPINDEX, 0, 0) >= kFiles - 20) code = SB_TOP;
    SendMessage(lb, WM_VSCROLL, code, 0);
    code = SB_PAGEDOWN;
    d.desk.PumpUntilIdle();
  }
}
BENCHMARK(BM_ScrollPage10k)->Unit(benchmark::kMicrosecond);

}  // namespace
