// The resource gauge: the needle point of the dial, the figures as text, and the gauge half
// of the dashboard's paint.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win.h"

// Where the needle meets the dial's rim for a free-resource percentage: the first ray of
// the blue sector. Uses the dial's own constants (single-precision full scale 100, the
// five-decimal half turn 3.14159) and truncates toward zero, so the sector ends exactly
// where the dial's artwork expects it.
win::POINT NeedlePoint(int16_t percent);

// The gauge's two texts, "Free Mem: <kilobytes> Kb" (kilobytes being units of 1000 bytes,
// remainder dropped) and "Free Res: <percent>%", in a buffer of the caller's: the paint of
// every second keeps its text off the heap.
struct FigureText {
  char text[48] = {};
  int length = 0;
};
FigureText MemoryFigure(int64_t freeMem);
FigureText ResourcesFigure(int32_t freeRes);
// The icon title while the dashboard is minimised: "<kilobytes> Kb - <percent>%".
std::string MinimizedTitle(int64_t freeMem, int32_t freeRes);

// Draws the two figures and then the dial with its blue sector over the free share into
// dc, in client coordinates of the dashboard. Every object it makes is gone on return.
void PaintGauge(win::HDC dc, win::HFONT smallFont, int64_t freeMem, int32_t freeRes);

// The part of the gauge (client coordinates) that looks different when its figures go
// from (memBefore, resBefore) to (memAfter, resAfter): the memory figure's glyphs that
// differ or moved while the share of resources stays, the whole of gaugeRect when the
// share moves (its sector and its figure). Only what lies in gaugeRect counts, which is all
// a paint of the gauge changes. Empty when the gauge looks the same. dc is a DC to measure
// with (its font and text alignment are set here).
win::RECT GaugeChange(win::HDC dc, win::HFONT smallFont, const win::RECT& gaugeRect,
                      int64_t memBefore, int32_t resBefore, int64_t memAfter,
                      int32_t resAfter);
