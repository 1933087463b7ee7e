/*
 * Splits a vertical scroll bar into arrow boxes, track and thumb, and converts between a scroll
 * position and the thumb's place. ComputeScrollBar builds the geometry that the other two
 * functions read, so it must be computed again when the strip, range or position changes. Nothing
 * is stored here. Rectangles are half-open: right and bottom lie one past the last pixel.
 */
#include "platform/user/controls/scrollbar_geometry.h"

#include <algorithm>

namespace user {

namespace {

win::RECT Rows(const win::RECT& bar, int top, int bottom) {
  return win::RECT{bar.left, static_cast<int16_t>(top), bar.right, static_cast<int16_t>(bottom)};
}

bool Inside(const win::RECT& r, win::POINT pt) {
  return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

}  // namespace

ScrollBarGeometry ComputeScrollBar(const win::RECT& bar, int minPos, int maxPos, int pos) {
  ScrollBarGeometry g;
  const int width = bar.right - bar.left;
  const int height = bar.bottom - bar.top;
  if (height < 2 * width) {
    // Too short for two square arrows: they share the height, meeting on one line.
    int half = height / 2;
    // For height 20, half is 10: up covers rows 0 to 10 and down 10 to 19, sharing row 10. The min
    // keeps an empty strip's box empty.
    g.up = Rows(bar, bar.top, bar.top + std::min(height, half + 1));
    g.down = Rows(bar, bar.top + half, bar.bottom);
  } else {
    g.up = Rows(bar, bar.top, bar.top + width);
    g.down = Rows(bar, bar.bottom - width, bar.bottom);
  }
  // The thumb may overlap the arrows' inner outline rows.
  g.trackTop = g.up.bottom - 1;
  g.trackBottom = g.down.top + 1;
  const int thumbHeight = width;
  const int span = g.trackBottom - g.trackTop - thumbHeight;
  // The span is the thumb's travel. Width 17 and height 100 give a track from 16 to 84, so 84 - 16
  // - 17 = 51.
  if (maxPos > minPos && height >= 2 * width && span >= 0) {
    g.hasThumb = true;
    int clamped = std::clamp(pos, minPos, maxPos);
    long range = static_cast<long>(maxPos) - minPos;
    // Adding half the range rounds to the nearest pixel: position 50 of 0 to 100 over span 51
    // gives 2600 / 100 = 26.
    int offset = static_cast<int>((static_cast<long>(clamped - minPos) * span + range / 2) / range);
    g.thumb = Rows(bar, g.trackTop + offset, g.trackTop + offset + thumbHeight);
  }
  return g;
}

ScrollPart HitScrollBar(const ScrollBarGeometry& g, const win::RECT& bar, win::POINT pt) {
  if (!Inside(bar, pt)) return ScrollPart::None;
  // The arrows win over the thumb on their shared outline row.
  if (Inside(g.up, pt)) return ScrollPart::UpArrow;
  if (Inside(g.down, pt)) return ScrollPart::DownArrow;
  if (!g.hasThumb) return ScrollPart::None;
  if (Inside(g.thumb, pt)) return ScrollPart::Thumb;
  return pt.y < g.thumb.top ? ScrollPart::PageUp : ScrollPart::PageDown;
}

int ScrollPosFromThumb(const ScrollBarGeometry& g, int minPos, int maxPos, int thumbTop) {
  const int thumbHeight = g.thumb.bottom - g.thumb.top;
  const int span = g.trackBottom - g.trackTop - thumbHeight;
  // A thumb without travel would make the division below divide by zero.
  if (!g.hasThumb || span <= 0 || maxPos <= minPos) return minPos;
  int offset = std::clamp(thumbTop - g.trackTop, 0, span);
  long range = static_cast<long>(maxPos) - minPos;
  // Rounding makes this only an approximate inverse: offset 26 of span 51 gives 2625 / 51 = 51,
  // though position 50 produced that offset.
  return minPos + static_cast<int>((offset * range + span / 2) / span);
}

}  // namespace user
