// USER of the personality: window classes, windows, the message queue, timers, input,
// painting, menus, dialogs and the system's colours and metrics.
#pragma once

#include "platform/user/control_messages.h"
#include "platform/win_types.h"

namespace win {

// Classes and windows.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
HWND CreateWindow(const char* className, const char* windowName, LONG style, int x, int y,
                  int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                  void* param);
HWND CreateWindowEx(LONG exStyle, const char* className, const char* windowName, LONG style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                    HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWW_ID = -12;
// Per-window pointer for the framework's object (not a Win16 call; replaces thunks).
void SetWindowUserData(HWND hwnd, void* data);
void* GetWindowUserData(HWND hwnd);

// Geometry and state.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
void GetWindowRect(HWND hwnd, RECT* out);  // outer rectangle, screen coordinates
void GetClientRect(HWND hwnd, RECT* out);  // (0, 0, width, height) of the client area
void ClientToScreen(HWND hwnd, POINT* pt);
void ScreenToClient(HWND hwnd, POINT* pt);
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
void SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND FindWindow(const char* className, const char* windowName);  // also other copies
HWND WindowFromPoint(POINT screenPt);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetFocus();
HWND SetFocus(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);
HWND GetDesktopWindow();

// Messages.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL GetMessage(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
DWORD GetMessageTime();
DWORD GetTickCount();

// Painting.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // null: whole client area
void ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* out, BOOL erase);
void UpdateWindow(HWND hwnd);
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

// Timers; missed ticks are never queued up.
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, void* callback);
BOOL KillTimer(HWND hwnd, UINT id);

// Mouse and cursor.
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
HCURSOR SetCursor(HCURSOR cursor);
UINT GetDoubleClickTime();  // 500 ms
void MessageBeep(UINT type);

// Scroll bars of WS_VSCROLL / WS_HSCROLL windows.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);

// Menus.
HMENU CreatePopupMenu();
BOOL AppendMenu(HMENU menu, UINT flags, UINT idNewItem, const char* text);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* notUsed);
BOOL DestroyMenu(HMENU menu);

// Dialogs from the program's templates.
int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND parent, WNDPROC dlgProc,
                   LPARAM init);
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND parent,
                       WNDPROC dlgProc, LPARAM init);
BOOL EndDialog(HWND dialog, int result);
int MessageBox(HWND owner, const char* text, const char* caption, UINT flags);

// Free system resources (flags GFSR_SYSTEMRESOURCES) in per cent, rounded down, 0 to 100:
// the free share of the scarcest pool that running programs use up, as Windows 3.1 gave
// the lower of its USER and GDI heaps. The pools: the window system's client slots (the
// host's, when it can tell) and the kernel's tasks and open files.
UINT GetFreeSystemResources(UINT flags);

// System colours, the Windows 3.1 default scheme, and metrics.
COLORREF GetSysColor(int index);
int GetSystemMetrics(int index);

}  // namespace win
