// Points and rectangles of the framework: the personality's POINT and RECT with the few
// constructors and helpers window code wants.
#pragma once

#include "platform/win_types.h"

struct TPoint : win::POINT {
  TPoint() = default;
  TPoint(int x, int y) : win::POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)} {}
  TPoint(const win::POINT& p) : win::POINT(p) {}  // NOLINT: implicit on purpose
};

// Left and top inside, right and bottom outside.
struct TRect : win::RECT {
  TRect() = default;
  TRect(int l, int t, int r, int b)
      : win::RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                  static_cast<int16_t>(b)} {}
  TRect(const win::RECT& r) : win::RECT(r) {}  // NOLINT: implicit on purpose

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(const win::POINT& p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  TRect OffsetBy(int dx, int dy) const {
    return TRect(left + dx, top + dy, right + dx, bottom + dy);
  }
};
