// Where two texts drawn at one place differ on the screen: what a program that repaints
// only what changed invalidates when a figure or a time moves on. The personality's own
// addition to GDI, in its terms: a DC's font and text settings, logical coordinates.
#pragma once

#include <string_view>

#include "platform/win_types.h"

namespace gdi {

// The box holding every pixel that TextOut(dc, xBefore, y, before) and TextOut(dc, xAfter,
// y, after) may set differently with the DC's font, alignment and background mode, in the
// DC's logical coordinates: the cells and the ink of the glyphs that differ or moved, and
// underline and strike-out where the texts' extents differ. Empty (all zero) when both
// draw the same pixels. The current position is not used.
win::RECT TextChange(win::HDC dc, int y, int xBefore, std::string_view before, int xAfter,
                     std::string_view after);

}  // namespace gdi
