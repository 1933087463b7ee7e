// Which framework object owns which window, and the control windows the framework has
// subclassed (their own class procedure does the default processing).
#pragma once

#include "platform/win_types.h"

class TWindow;

namespace owl {

void BindWindow(win::HWND hwnd, TWindow* window);
// Forgets the binding if hwnd is still bound to window.
void UnbindWindow(win::HWND hwnd, TWindow* window);
// The object bound to a live window, or null.
TWindow* WindowOf(win::HWND hwnd);

// Makes proc the window's procedure; the previous one is kept for SubclassedProc.
void Subclass(win::HWND hwnd, win::WNDPROC proc);
// The procedure a subclassed window had before, or null.
win::WNDPROC SubclassedProc(win::HWND hwnd);

}  // namespace owl
