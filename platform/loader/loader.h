// The personality's program loader: what runs before WinMain. It answers --help,
// --version and --snapshot FILE.png itself, picks the host (the desktop through X11 or Win32, or
// the headless host for a snapshot), registers the custom-control classes, tells WinMain
// whether another copy runs, and hands it the rest of the command line.
#pragma once

#include "platform/win_types.h"

namespace loader {

using WinMainFn = int (*)(win::HINSTANCE instance, win::HINSTANCE prevInstance,
                          const char* cmdLine, int cmdShow);

int Run(int argc, char** argv, WinMainFn winMain);

}  // namespace loader
