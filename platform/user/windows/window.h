// The window table: one record per live window, found by its 16-bit handle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/host/host.h"
#include "platform/user/user_services.h"
#include "platform/win_types.h"

namespace user {

struct WindowClass;

struct Window {
  win::HWND hwnd = 0;
  const WindowClass* cls = nullptr;
  win::WNDPROC proc = nullptr;
  win::LONG style = 0;
  win::LONG exStyle = 0;
  win::HWND parent = 0;  // children only
  win::HWND owner = 0;   // top-level windows: the window given as parent
  std::vector<win::HWND> children;  // top of the z-order first
  win::UINT id = 0;      // a child's control id
  win::HINSTANCE instance = 0;
  // Outer rectangle: relative to the parent's client area for a child, screen for a
  // top-level window.
  win::RECT rect;
  std::string text;
  bool visible = false;
  bool minimized = false;
  bool destroying = false;
  bool created = false;  // WM_CREATE has returned
  // Top-level windows: shown at least once; created somewhere no monitor showed its
  // caption, and brought back (see monitor_placement.h).
  bool shownOnce = false;
  bool rescued = false;
  // What needs painting, in client coordinates, and whether it needs erasing first.
  gdi::Region update;
  bool erase = false;
  // BeginPaint calls so far: a WM_PAINT that validated is told from one that ignored it.
  uint32_t paintsBegun = 0;
  bool ncPaint = false;  // the frame needs drawing
  bool ncActive = false;  // the frame is drawn in the active colours
  void* userData = nullptr;
  std::vector<uint8_t> extra;
  ScrollBarState vscroll;
  // Top-level windows only.
  host::WindowId hostId = 0;
  std::unique_ptr<gdi::Surface> surface;
  int hostAcceptCount = 0;  // windows of this top-level that accept dropped files

  bool IsChild() const { return (style & win::WS_CHILD) != 0; }
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
};

// The record of a live window, or null.
Window* Find(win::HWND hwnd);
// A new record with a fresh handle.
Window* NewWindow();
// Frees the handle and the record.
void FreeWindow(win::HWND hwnd);
// Every live top-level window, top of the z-order first (the host's stacking is the truth
// for what lies above what; this is the order of creation and raising).
std::vector<win::HWND>& TopLevelOrder();
// True while a live window is of the class.
bool ClassInUse(const WindowClass* cls);
// Removes every record without sending messages.
void ClearWindowTable();

// True when the style gives the thick dialog frame: WS_DLGFRAME, or DS_MODALFRAME on a
// window that is not a child.
bool HasDialogFrame(win::LONG style);
// The client rectangle in window coordinates (outer top-left is (0, 0)).
win::RECT ClientRectInWindow(const Window& w);
// The caption band in window coordinates, without the line under it; empty without one.
win::RECT CaptionRectInWindow(const Window& w);
// Where the window's outer (0, 0) lies in screen coordinates.
win::POINT WindowScreenOrigin(const Window& w);
// True when the window and all its ancestors are visible and no ancestor is minimised.
bool ReallyVisible(const Window& w);

}  // namespace user
