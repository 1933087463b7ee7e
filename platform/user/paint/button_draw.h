// Small drawing helpers for the 3-D look of Windows 3.1 controls: solid fills, frames,
// bevels, triangles and the dotted focus rectangle. Each makes and deletes its own brush.
#pragma once

#include "platform/win_types.h"

namespace user {

void FillSolid(win::HDC hdc, const win::RECT& r, win::COLORREF color);
void FillSolid(win::HDC hdc, int left, int top, int right, int bottom, win::COLORREF color);
// A one-pixel outline just inside r.
void FrameSolid(win::HDC hdc, const win::RECT& r, win::COLORREF color);
// A raised (or, with the colours swapped, sunken) edge just inside r: `light` on the top
// and left, `dark` on the bottom and right, each `width` pixels deep.
void Bevel(win::HDC hdc, const win::RECT& r, win::COLORREF light, win::COLORREF dark,
           int lightWidth, int darkWidth);
// A push button's face filling r: pressed, flat with a shadow line at the top and left;
// else raised, with a shadow `darkWidth` deep. Gives how far the contents shift (1 when
// pressed).
int ButtonFace(win::HDC hdc, const win::RECT& r, bool pressed, int darkWidth);
// A solid triangle pointing up (or down) with its apex row at apexY, centred on cx, rows
// of 1, 3, 5 ... pixels.
void Triangle(win::HDC hdc, int cx, int apexY, int rows, bool up, win::COLORREF color);
// The dotted rectangle that marks the focus, drawn by inverting every other pixel.
void FocusDots(win::HDC hdc, const win::RECT& r);

win::RECT Inset(const win::RECT& r, int dx, int dy);

}  // namespace user

#include <string>

namespace user {

// A control's text with its "&" access prefix, centred in area (shifted right and down
// by shift), in font (0: the system font); with focus, the dotted focus rectangle goes
// around it. Returns the text's box.
win::RECT DrawCaption(win::HDC hdc, const win::RECT& area, const std::string& text,
                      win::HFONT font, win::COLORREF color, int shift, bool focus);

// A control's window text.
std::string WindowTextOf(win::HWND hwnd);

}  // namespace user
