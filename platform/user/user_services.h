// What the rest of the personality (menus, dialogs, scroll bars, shell, the test desktop)
// needs of the window manager beyond the Windows calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/host/host.h"
#include "platform/win_types.h"

namespace user {

// ---- Extended styles that only the personality sets ----
// Passed to CreateWindowEx for a top-level popup; they choose the host window's kind.
constexpr win::LONG WS_EX_HOST_POPUPMENU = 0x01000000L;
constexpr win::LONG WS_EX_HOST_MODALDIALOG = 0x02000000L;

// ---- Pointers in a 32-bit lParam ----
// WM_NCCREATE/WM_CREATE (CREATESTRUCT), WM_WINDOWPOSCHANGED (WINDOWPOS), WM_SETTEXT (the
// text) and the like carry a pointer, which does not fit a Win16 lParam here. The sender
// registers the pointer for the duration of the call and passes the token as lParam; the
// receiver asks ParamPointer for it (null for a token that is not live).
class PointerParam {
 public:
  explicit PointerParam(const void* pointer);
  ~PointerParam();
  PointerParam(const PointerParam&) = delete;
  PointerParam& operator=(const PointerParam&) = delete;
  win::LPARAM token() const { return token_; }

 private:
  win::LPARAM token_;
};
const void* ParamPointer(win::LPARAM token);
template <typename T>
const T* ParamAs(win::LPARAM token) {
  return static_cast<const T*>(ParamPointer(token));
}

// ---- Window table ----
// The top-level window (itself for a top-level window); 0 for no window.
win::HWND TopLevel(win::HWND hwnd);
// The host window behind a top-level window (or behind a child's top-level window).
host::WindowId HostWindow(win::HWND hwnd);
// The top-level window shown in a host window; 0 when none.
win::HWND WindowFromHost(host::WindowId id);
// The top-level window's pixels (its outer size), or null.
gdi::Surface* TopLevelSurface(win::HWND hwnd);
// Where the window's client (0, 0) and outer (0, 0) lie on its top-level's surface.
win::POINT ClientOriginOnSurface(win::HWND hwnd);
win::POINT WindowOriginOnSurface(win::HWND hwnd);
// Every live top-level window, top of the z-order first.
std::vector<win::HWND> TopLevelWindows();
// Makes proc the procedure of this one window (subclassing it) and returns the previous
// one; null, changing nothing, when hwnd names no window. GWL_WNDPROC cannot do this here,
// since a procedure's address does not fit a LONG.
win::WNDPROC SetWindowProc(win::HWND hwnd, win::WNDPROC proc);

// ---- Non-client geometry ----
// Insets of the client area inside the outer rectangle (border, dialog frame, caption,
// the vertical scroll-bar strip on the right).
struct FrameInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};
FrameInsets Insets(win::LONG style, win::LONG exStyle);
// The scroll-bar strip of a WS_VSCROLL window in window coordinates (outer top-left is
// (0, 0)): SM_CXVSCROLL wide, just right of the client area, as tall as the client area.
win::RECT VScrollBarRect(win::HWND hwnd);

// ---- Scroll bars (drawn and tracked by the scroll-bar code) ----
// The scroll-bar state kept with every window; null for no window.
struct ScrollBarState {
  int minPos = 0;
  int maxPos = 100;
  int pos = 0;
  // While its thumb is dragged: where to, whole (WM_VSCROLL carries 16 bits of it).
  bool thumbHeld = false;
  int thumbPos = 0;
};
ScrollBarState* VScrollState(win::HWND hwnd);
// The whole position an SB_THUMBTRACK or SB_THUMBPOSITION with these 16 bits stands for:
// the one the window's own bar is dragged to when its low 16 bits are these, else the 16
// bits as a signed number. A list of more rows than 16 bits count reads its thumb so.
int ThumbPosition(win::HWND hwnd, win::WORD low);
// Draws the strip of a WS_VSCROLL window; hdc is a non-client DC whose (0, 0) is the
// window's outer top-left, clipped to VScrollBarRect. Called from WM_NCPAINT.
void PaintScrollBar(win::HWND hwnd, win::HDC hdc);
// A left press on the strip (from WM_NCLBUTTONDOWN with HTVSCROLL): tracks the mouse
// until the button is released, sending WM_VSCROLL to the window.
void TrackScrollBar(win::HWND hwnd, win::POINT screen);
// Repaints only the scroll-bar strip (after its position or range changed).
void RedrawScrollBar(win::HWND hwnd);

// A DC on the whole window (non-client included), (0, 0) at its outer top-left, clipped
// to what of the window is visible. Release it with ReleaseWindowDC.
win::HDC GetWindowDC(win::HWND hwnd);
void ReleaseWindowDC(win::HWND hwnd, win::HDC hdc);

// ---- The loop ----
// Handles one unit of work without waiting and without advancing time: a posted
// message, a pending host event, a WM_PAINT or a due WM_TIMER, dispatched. Returns
// false when there was nothing to do. A WM_QUIT found here is kept for GetMessage.
bool PumpOne();
// Hands every dirty top-level surface to the host.
void PresentAll();
// Milliseconds until the next timer is due (0 when one is due now), -1 with no timers.
int MsUntilNextTimer();
// True when a WM_QUIT is waiting for GetMessage.
bool QuitPending();

// ---- Dropped files ----
// Who routes a host drop: the shell registers its handler when a window first accepts
// files. clientPt is in client coordinates of the top-level window.
using DropRouter = bool (*)(win::HWND topLevel, win::POINT clientPt, const char* const* paths,
                            int count);
void SetDropHandler(DropRouter router);
// Counts the windows of a top-level window that accept files, and tells the host whether
// its window takes drops.
void NoteAcceptsFiles(win::HWND hwnd, bool accept);

// ---- Cursors ----
// The cursor position as the last mouse event put it, in screen coordinates.
win::POINT LastCursorPos();

// ---- The session ----
// Ends the session as the host's SessionEnd does: every top-level window is asked
// (WM_QUERYENDSESSION) and, when all agree, told (WM_ENDSESSION) and WM_QUIT is posted.
void EndSession();

// ---- Instances across copies ----
// True when another copy of the program runs for this user (the loader's hPrevInstance).
bool PreviousInstanceRunning();
// Makes this copy answer FindWindow, ShowWindow and PostMessage from later copies.
void ServeOtherCopies();
// Stops answering them and lets the registry go; its thread has ended when this returns,
// so nothing reaches the host any more. Called before the host goes.
void StopServingOtherCopies();
// Uses the registry at socketPath instead of the per-user one (tests).
void UseInstanceRegistry(const std::string& socketPath);
// The first copy's answer to one request line of a later copy.
std::string AnswerRemoteRequest(const std::string& request);

// ---- Tests ----
// Destroys every window and forgets timers, queued messages, capture, focus, changed
// system colours and the program's classes (those registered with an instance other than
// 0; the personality registers its own classes with instance 0 and they stay), so that
// each test starts from a fresh desktop.
void ResetForTests();

}  // namespace user
