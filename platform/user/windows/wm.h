// What the files of the window manager share with one another.
#pragma once

#include <cstdint>

#include "platform/gdi/region.h"
#include "platform/host/host.h"
#include "platform/user/windows/window.h"
#include "platform/win_types.h"

namespace user {

// ---- Queue (message_queue.cpp) ----
void Enqueue(const win::MSG& msg);
// One message, as PeekMessage: posted and input messages, then WM_PAINT, then WM_TIMER.
// With hostInput false, host events are left in the host's queue.
bool FetchMessage(win::MSG* out, win::HWND hwnd, win::UINT min, win::UINT max, bool remove,
                  bool hostInput);
void DropMessagesFor(win::HWND hwnd);
void ClearQueue();
// Stamps time and cursor position on a message about to be queued.
win::MSG MakeMessage(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

// ---- Host events (host_events.cpp, input.cpp) ----
void ProcessHostEvent(const host::Event& e);
void HandleMouseEvent(const host::Event& e);
void HandleKeyEvent(const host::Event& e);
void SetLastCursorPos(int screenX, int screenY);
void ResetInput();
// Keeps GetKeyState's picture of the keys (key_state.cpp).
void NoteKeyEvent(const host::Event& e);
void ResetKeyState();
// The next typed text loses its first character when it is this letter (any case): a key
// whose press was used up (a menu's access letter) must not type it as well.
void SwallowTypedChar(char letter);
// A text event's characters, less a swallowed one.
std::string TypedText(const host::Event& e);

// ---- Timers (timers.cpp) ----
bool NextTimerMessage(win::MSG* out, win::HWND hwnd, bool remove);
void KillWindowTimers(win::HWND hwnd);
void ClearTimers();
// Calls a timer's callback; false when it has none.
bool CallTimerProc(const win::MSG& msg);

// ---- Painting (paint.cpp, invalidate.cpp) ----
bool NextPaintMessage(win::MSG* out, win::HWND hwnd);
// Some window may need painting (an update region or a frame to draw was just given it):
// the next look for WM_PAINT walks the windows. Until then a look answers at once, so the
// loop's looks for messages cost nothing while nothing was invalidated.
void NotePaintWork();
// Adds region (client coordinates of w) to the update regions of w and of the parts of
// its descendants that lie in it; frames touched are marked for drawing.
void InvalidateTree(Window& w, const gdi::Region& clientRegion, bool erase);
// The whole window, frame and descendants.
void InvalidateWhole(Window& w);
// Something over parent's client area moved away or was hidden: repaint what lies there.
void ExposeInParent(Window& parent, const win::RECT& inParentClient);
// What of the window's client area (or whole window) may be drawn, in surface coordinates.
gdi::Region VisibleClientRegion(const Window& w);
// The same into a region of the caller's, whose room it reuses.
void VisibleClientRegion(const Window& w, gdi::Region& out);
// Cuts a region (surface coordinates) down to what of it is visible of w's client area: the
// same as intersecting it with VisibleClientRegion, with less work for a small region.
void ClipToVisibleClient(const Window& w, gdi::Region& region);
gdi::Region VisibleWindowRegion(const Window& w);
// Sends WM_NCPAINT when the frame needs it.
void PaintFrameIfNeeded(Window& w);
void ReleaseWindowDCs(win::HWND hwnd);

// ---- Activation, focus, capture (activation.cpp, capture.cpp) ----
void ActivateTopLevel(win::HWND top, win::WPARAM how, bool raiseHost);
void DeactivateActive();
void ForgetActivationOf(win::HWND hwnd);  // the window is going away
win::HWND CaptureWindow();
void ForgetCaptureOf(win::HWND hwnd);
void ResetActivation();

// ---- Frames (nonclient.cpp) ----
int DefHitTest(const Window& w, win::POINT screen);
void DefNcPaint(Window& w);

// ---- Letting go when idle (idle_release.cpp) ----
// A host event taken from the host: unless it is a Wake, the user's quiet spell begins anew.
void NoteHostActivity(const host::Event& e);
// How long the loop may sleep in the host: until the next timer (-1: no end), cut short to
// the moment the quiet spell settles while its release is still to come. Once the spell has
// settled, the release is done first.
int WaitTimeout();
void ResetIdleRelease();

// ---- Move loop (move_loop.cpp) ----
void RunMoveLoop(win::HWND hwnd);

// ---- Session end (host_events.cpp) ----
void EndSession();

// ---- Drops ----
using DropHandler = DropRouter;

// ---- Windows of other copies (remote_windows.cpp) ----
bool IsRemoteWindow(win::HWND hwnd);
win::HWND FindRemoteWindow(const char* className, const char* title);
bool RemoteShowWindow(win::HWND hwnd, int cmd);
bool RemotePostMessage(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);
void ServeRemoteRequests();

}  // namespace user

namespace user {
// ---- Geometry (window_geometry.cpp, window_lookup.cpp) ----
void SetWindowRectInternal(win::HWND hwnd, const win::RECT& r, bool repaint);
// The rectangle of a window placed at (x, y) with this size, in the 16 bits a RECT holds:
// a negative size is 0, and a place or size past the range is clamped so that the right
// and bottom edges still lie inside it (they never wrap round to the other side).
win::RECT RectAt(int64_t x, int64_t y, int64_t width, int64_t height);
void MoveTopLevelFromHost(Window& w, int x, int y);
// What WM_MOVE reports: the client origin in the parent's client (or screen) coordinates.
win::POINT MoveOrigin(const Window& w);
// The deepest visible window at a screen point inside top (top itself when no child is
// there); with enabledOnly, disabled windows are passed through to their parent.
win::HWND DeepestWindowAt(win::HWND top, win::POINT screen, bool enabledOnly);
bool PointInRect(const win::RECT& r, int x, int y);
}  // namespace user
namespace user {
win::HWND FindLocalWindow(const char* className, const char* title);
}
namespace user {
void SetMinimized(Window& w, bool minimized);
// Puts a top-level window and the windows it owns into the topmost band, or out of it.
void SetTopmostWithOwned(Window& w, bool topmost);
}
namespace user {
// Presents, then sleeps in the host until an event or the next timer, and handles it.
void WaitForWork();
}
namespace user {
win::HWND ActivationTarget(win::HWND top);
bool PopupMenuShown();
}
namespace user {
void GrabForLoop(win::HWND hwnd, bool grab);
void ResetCapture();
// Another program took the input: the capture window hears WM_CANCELMODE and loses the
// capture, so an open menu closes and a held button or scroll arrow lets go.
void CancelMode();
// Whether a host event says so (a modal loop that tracks without the capture ends on it).
bool TakesInputAway(const host::Event& e);
}
namespace user {
void ResetCursor();
// The host's picture of an icon or cursor; false for none.
bool HostImageOf(win::HANDLE iconOrCursor, host::Image* out);
}
namespace user {
// A mouse event consumed by a modal loop: keeps the cursor position and buttons true.
void NoteMouseEvent(const host::Event& e);
}
