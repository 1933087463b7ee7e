// Dots per inch on Windows: the process declares itself aware of each monitor's own DPI
// (the system would otherwise stretch its windows, blurred), and scales itself by whole
// pixels, as on Linux.
#pragma once

namespace host {

// Per-monitor awareness, version 2 where the system has it (Windows 10 1703), else version
// 1 (8.1), else the system's DPI (Vista). Before the first window.
void DeclareDpiAwareness();

// The DPI a monitor (an HMONITOR) shows at, or the system's where it can't say.
int DpiOfMonitor(void* monitor);

// The whole-pixel scale for a DPI: 96 a pixel each, halves rounded up (144, 150 %, gives
// 2; 120, 125 %, gives 1), at least 1, at most kMaxScale.
int ScaleForDpi(int dpi);

}  // namespace host
