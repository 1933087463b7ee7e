// The 16 x 16 picture of a program's icon that the launcher shows in its rows.
#pragma once

#include "platform/win.h"

// Draws icon at its full 32 x 32 over background and halves it into a new 16 x 16 bitmap
// compatible with window's device context. The caller owns the result.
win::HBITMAP MakeThumbnail(win::HWND window, win::HBRUSH background, win::HICON icon);
