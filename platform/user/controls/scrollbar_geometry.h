// Where the parts of a vertical scroll bar lie, as plain arithmetic: the two arrow boxes,
// the track and the thumb, and which part a point hits. Adjacent boxes share their black
// outline, as the Windows 3.1 bar draws them.
#pragma once

#include "platform/win_types.h"

namespace user {

struct ScrollBarGeometry {
  win::RECT up;         // the up-arrow box
  win::RECT down;       // the down-arrow box
  win::RECT thumb;      // empty when hasThumb is false
  bool hasThumb = false;
  int trackTop = 0;     // the first and one past the last row the thumb may cover
  int trackBottom = 0;
};

enum class ScrollPart { None, UpArrow, DownArrow, PageUp, PageDown, Thumb };

// bar: the whole strip, outline included. A range with maxPos <= minPos shows no thumb;
// so does a strip too short for both arrows and a thumb.
ScrollBarGeometry ComputeScrollBar(const win::RECT& bar, int minPos, int maxPos, int pos);

ScrollPart HitScrollBar(const ScrollBarGeometry& g, const win::RECT& bar, win::POINT pt);

// The position whose thumb top lies at thumbTop, clamped into the range.
int ScrollPosFromThumb(const ScrollBarGeometry& g, int minPos, int maxPos, int thumbTop);

}  // namespace user
