// The program's entry point, called by the personality's loader.
#pragma once

#include "platform/win_types.h"

// Refuses a second copy with a note and brings the running copy forward; otherwise runs
// the dashboard until it closes. Always gives 0.
int WinMain(win::HINSTANCE instance, win::HINSTANCE prevInstance, const char* cmdLine, int cmdShow);
