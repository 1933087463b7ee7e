// TScroller: scrolls a window's contents in units. Positions and ranges are 32-bit and
// counted in units; the window's scroll bars see them as 16-bit values. The framework
// routes the window's WM_VSCROLL / WM_HSCROLL here and, with AutoOrg, shifts the paint
// origin by the position so that Paint draws in unscrolled coordinates.
#pragma once

#include <cstdint>

#include "platform/win.h"

class TWindow;

class TScroller {
 public:
  TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);
  virtual ~TScroller() = default;

  // Stores the ranges, sets each scroll bar the window has to 0..range (0..0 when the
  // range is negative), then scrolls to the current position again so that it is clamped
  // into the new ranges.
  void SetRange(long xRange, long yRange);
  // Clamps each coordinate into 0..range (a negative range counts as 0). When the
  // position changes: moves the scroll bars' thumbs, scrolls the window's contents and
  // repaints at once.
  void ScrollTo(long x, long y);
  void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
  // Pushes the ranges and positions to the window's scroll bars (done at creation).
  void SetSBarRange();

  // Scroll-bar codes: line ±1, page ± the client size in units (at least one), thumb
  // position and track to the thumb's place, top and bottom to the ends.
  void VScroll(win::UINT code, int thumbPos);
  void HScroll(win::UINT code, int thumbPos);

  // The paint origin offset, in pixels: (XPos · XUnit, YPos · YUnit).
  long XScrollPixels() const { return XPos * XUnit; }
  long YScrollPixels() const { return YPos * YUnit; }

  TWindow* Window;
  int XUnit, YUnit;
  long XRange, YRange;
  long XPos = 0, YPos = 0;
  bool AutoOrg = true;    // shift the paint origin by the position
  bool TrackMode = true;  // follow the thumb while it is dragged

 private:
  long Clamp(long pos, long range) const;
  long BarToPos(int barPos, long range) const;
  int PosToBar(long pos, long range) const;
  int BarMax(long range) const;
  void ScrollCode(int bar, win::UINT code, int thumbPos);
};
