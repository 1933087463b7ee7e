// Where top-level windows may go on a desktop of several monitors: a remembered position
// whose caption lies off the monitors (its monitor was unplugged, the file was edited by
// hand, the scale grew) would leave a window whose buttons nobody can reach, and a box or
// menu belongs on the monitor of the window it opens from.
#pragma once

#include <vector>

#include "platform/host/host.h"
#include "platform/win_types.h"

namespace user {

// The monitor a rectangle belongs to: the one with the largest share of it, else the
// nearest. Null only when there is no monitor.
const host::Monitor* MonitorOf(const win::RECT& r, const std::vector<host::Monitor>& monitors);

// The top-left corner that shows a window of this outer rectangle whole on the monitor,
// moved the least distance; where it is wider or taller than the monitor, its left or top
// edge is the monitor's, with the system box and the caption's left end.
win::POINT FitOnMonitor(const win::RECT& window, const host::Monitor& monitor);

// The top-left corner for a window with this outer rectangle. While its caption band (the
// top captionHeight rows, the window's whole width, with the buttons at both ends) lies
// whole on the monitors it stays where it is; otherwise it is fitted onto its monitor
// (MonitorOf) with FitOnMonitor.
win::POINT KeepOnMonitors(const win::RECT& window, int captionHeight,
                          const std::vector<host::Monitor>& monitors);

// The rectangle of a monitor.
win::RECT MonitorRect(const host::Monitor& m);
// The monitor under a window (MonitorOf its outer rectangle), as a rectangle; the primary
// monitor for no window.
win::RECT MonitorRectOfWindow(win::HWND hwnd);
// The monitor a point lies on, else the one under the window; as a rectangle.
win::RECT MonitorRectAt(win::POINT pt, win::HWND orWindow);

// Where a box of this size goes to lie inside area, moved the least; a box larger than the
// area keeps its left or top edge on the area's.
win::POINT KeepInside(int x, int y, int width, int height, const win::RECT& area);

// Called as a top-level window is shown for the first time: what the program did to it
// since its creation (moves, a new size) is checked as its creation place was. A window
// whose creation place was lost (rescued) is shown whole on its monitor.
void PlaceOnFirstShow(win::HWND hwnd, bool rescued);

// The desktop's monitors changed (host::EventType::MonitorsChanged): every top-level
// window moves by the shift the display's origin gave its position (it stayed put on the
// display), the screen's size follows the new primary monitor, and each window's place is
// checked again as when it was first shown.
void FollowMonitorChange(int shiftX, int shiftY);

}  // namespace user
