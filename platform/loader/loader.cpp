#include "platform/loader/loader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/bwcc/bwcc.h"
#include "platform/gdi/gdi_services.h"
#include "platform/host/desktop_host.h"
#include "platform/host/headless/headless_host.h"
#include "platform/host/host.h"
#include "platform/host/host_scale.h"
#include "platform/host/png_writer.h"
#include "platform/kernel/kernel.h"
#include "platform/user/user.h"
#include "platform/user/user_services.h"

namespace loader {
namespace {

void PrintHelp(const char* self, const Program& program) {
  std::printf(
      "Usage: %s [--scale N] [--snapshot FILE.png]\n"
      "\n"
      "%s, %s"
      "\n"
      "  --scale N            show each pixel as N x N screen pixels (1 to 8); without it\n"
      "                       the desktop's GDK_SCALE, else its Xft.dpi / 96, decides\n"
      "  --snapshot FILE.png  draw the dashboard without a display, after its set-up and\n"
      "                       first tick, and write the picture to FILE.png (at 1 x 1\n"
      "                       unless --scale is given)\n"
      "  --help               show this text\n"
      "  --version            show the version\n"
      "\n"
      "Settings: %s/%s; desktop-wide settings: %s/win.ini\n",
      self, program.title, program.about, win::GetWindowsDirectory().c_str(), program.settingsFile,
      win::GetWindowsDirectory().c_str());
}

// The command line as WinMain gets it: the arguments joined by blanks.
std::string CommandLine(int argc, char** argv, int from) {
  std::string line;
  for (int i = from; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    line += argv[i];
  }
  return line;
}

void PrepareDesktop(host::Host& h) {
  host::Install(&h);
  gdi::SetScreenSize(h.ScreenWidth(), h.ScreenHeight());
  bwcc::RegisterClasses();
}

// The main window: the one with the program's title, else the first top-level window (a
// minimised dashboard may carry its figures as its title).
win::HWND MainWindow(const char* title) {
  if (win::HWND w = win::FindWindow(nullptr, title)) return w;
  auto all = user::TopLevelWindows();
  return all.empty() ? 0 : all.back();
}

int Snapshot(const std::string& file, int scale, win::HINSTANCE prev, const std::string& cmdLine,
             const Program& program) {
  host::HeadlessHost h(1024, 768);
  PrepareDesktop(h);
  const uint32_t start = h.NowMs();
  // Once set-up and the first tick are done and the loop is idle, the picture is what a
  // person would see. Nothing is saved: the program is left without closing.
  h.SetIdleHook([&] {
    if (h.NowMs() - start < program.firstTickMs) return;
    win::HWND main = MainWindow(program.title);
    const gdi::Surface* pixels = main ? user::TopLevelSurface(main) : nullptr;
    if (!pixels) {
      std::fprintf(stderr, "trelvio: no window to take a snapshot of\n");
      std::_Exit(1);
    }
    user::PresentAll();
    if (!host::WritePng(scale > 1 ? host::Scaled(*pixels, scale) : *pixels, file)) {
      std::fprintf(stderr, "trelvio: cannot write %s\n", file.c_str());
      std::_Exit(1);
    }
    std::printf("Snapshot of the dashboard written to %s\n", file.c_str());
    std::fflush(stdout);
    std::_Exit(0);
  });
  program.winMain(win::kProgramInstance, prev, cmdLine.c_str(), win::SW_SHOWNORMAL);
  std::fprintf(stderr, "trelvio: the program ended before its first tick\n");
  return 1;
}

}  // namespace

int Run(int argc, char** argv, const Program& program) {
  int first = 1;
  std::string snapshot;
  int scale = 0;
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    PrintHelp(argv[0], program);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s\n", program.title);
    return 0;
  }
  // The loader's own options come first, in any order; the rest is the program's.
  for (;;) {
    if (first < argc && std::strcmp(argv[first], "--snapshot") == 0) {
      if (first + 1 >= argc) {
        std::fprintf(stderr, "trelvio: --snapshot needs a file name\n");
        return 2;
      }
      snapshot = argv[first + 1];
      first += 2;
    } else if (first < argc && std::strcmp(argv[first], "--scale") == 0) {
      scale = first + 1 < argc ? host::ParseScale(argv[first + 1]) : 0;
      if (scale == 0) {
        std::fprintf(stderr, "trelvio: --scale needs a whole number from 1 to %d\n",
                     host::kMaxScale);
        return 2;
      }
      first += 2;
    } else {
      break;
    }
  }
  const std::string cmdLine = CommandLine(argc, argv, first);
  if (!snapshot.empty()) return Snapshot(snapshot, scale, 0, cmdLine, program);

  std::string error;
  std::unique_ptr<host::Host> desktop = host::OpenDesktopHost(scale, &error);
  if (!desktop) {
    std::fprintf(stderr, "trelvio: needs %s: %s\n", host::kDesktopNeeded,
                 error.c_str());
    return 1;
  }
  PrepareDesktop(*desktop);
  // A display that goes away ends the session like a logout: the settings are saved.
  desktop->SetDisplayLostHandler([] { user::EndSession(); });
  const win::HINSTANCE prev = user::PreviousInstanceRunning() ? 1 : 0;
  if (!prev) user::ServeOtherCopies();
  const int code =
      program.winMain(win::kProgramInstance, prev, cmdLine.c_str(), win::SW_SHOWNORMAL);
  // A later copy's request may arrive until the very end; the thread that takes it wakes
  // the host, so it is stopped before the host goes.
  user::StopServingOtherCopies();
  host::Install(nullptr);
  return code;
}

}  // namespace loader
