// The arithmetic of the painted caption bar: where it lies, its bevel, its fill, where its
// title goes and whether a point hits it. No window is needed for any of it.
#pragma once

#include "platform/win_types.h"

// A line as MoveTo(from) then LineTo(to): the end point itself is not drawn.
struct CaptionLine {
  win::POINT from;
  win::POINT to;
  friend bool operator==(const CaptionLine&, const CaptionLine&) = default;
};

// The two grey (shadow) and two white (light) lines around the caption rectangle.
struct CaptionBevel {
  CaptionLine greyRight;
  CaptionLine greyBottom;
  CaptionLine whiteTop;
  CaptionLine whiteLeft;
};

// The caption rectangle a frame of the given width gets at construction: a child sits
// inside its parent's client area, a popup inside its own 1-pixel border.
win::RECT CaptionRectFor(bool child, int frameWidth);

CaptionBevel CaptionBevelFor(const win::RECT& caption);

// The arguments of the Rectangle call that outlines (default pen) and fills the caption.
win::RECT CaptionFillFor(const win::RECT& caption);

// The top-centre point of the title: centred on the frame's width, not on the caption.
win::POINT CaptionTextPoint(int frameWidth);

// The caption's font: this many pixels from the top of its cell to the bottom.
constexpr int kCaptionFontHeight = 12;

// What the caption's paint can reach: every row from the frame's top down to the bevel's
// bottom row and the title's last, across the frame's width.
win::RECT CaptionPaintBounds(const win::RECT& caption, int frameWidth);

// Left and top inside, right and bottom outside.
bool CaptionHit(const win::RECT& caption, win::POINT p);
