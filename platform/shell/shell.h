// SHELL and COMMDLG of the personality: dropped files, icons of files, file titles.
#pragma once

#include "platform/win_types.h"

namespace win {

void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFF gives the number of files; otherwise the i-th path, cut to size - 1.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
void DragFinish(HDROP drop);

// The file's first icon; 0 when it has none (a program without icons), 1 when the
// file is no program, library, icon file or desktop entry.
HICON ExtractIcon(HINSTANCE instance, const char* path, UINT index);

// The file-name part of a path into buffer; 0 on success.
int GetFileTitle(const char* path, char* buffer, WORD size);

}  // namespace win

namespace shell {
// Hands a drop to the window that accepts files under the point (client coordinates of
// hwnd's top-level window are converted by the caller); posts WM_DROPFILES. Returns
// false when nothing there accepts files.
bool DeliverDrop(win::HWND topLevel, win::POINT clientPt, const char* const* paths, int count);
}  // namespace shell
