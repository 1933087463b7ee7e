// The personality's program loader: what runs before WinMain. It answers --help,
// --version and --snapshot FILE.png itself, picks the host (the desktop through X11 or Win32, or
// the headless host for a snapshot), registers the custom-control classes, tells WinMain
// whether another copy runs, and hands it the rest of the command line. What it says of
// the program, the program tells it.
#pragma once

#include "platform/win_types.h"

namespace loader {

using WinMainFn = int (*)(win::HINSTANCE instance, win::HINSTANCE prevInstance,
                          const char* cmdLine, int cmdShow);

struct Program {
  WinMainFn winMain;
  // The main window's title, which --version prints and the snapshot looks for.
  const char* title;
  // What --help says the program is, after its title and a comma: lines ending in newlines.
  const char* about;
  // The program's settings file in the Windows directory, which --help names.
  const char* settingsFile;
  // How long after set-up the first timer tick comes: the snapshot waits for it.
  uint32_t firstTickMs;
};

int Run(int argc, char** argv, const Program& program);

}  // namespace loader
