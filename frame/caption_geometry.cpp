/*
 * Everything follows from one caption rectangle, chosen from the frame's width: bevel, fill and
 * hit test are offsets from it, while the title's point uses the width alone.
 */
#include "frame/caption_geometry.h"

#include <algorithm>

namespace {
win::POINT Pt(int x, int y) { return win::POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}; }
win::RECT Rc(int l, int t, int r, int b) {
  return win::RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(r),
                   static_cast<int16_t>(b)};
}
}  // namespace

win::RECT CaptionRectFor(bool child, int frameWidth) {
  return child ? Rc(2, 2, frameWidth - 1, 20) : Rc(1, 1, frameWidth - 2, 19);
}

CaptionBevel CaptionBevelFor(const win::RECT& c) {
  const int l = c.left, t = c.top, r = c.right, b = c.bottom;
  CaptionBevel bevel;
  bevel.greyRight = {Pt(r - 1, t - 1), Pt(r - 1, b - 1)};
  bevel.greyBottom = {Pt(l - 1, b), Pt(r, b)};
  // Ends before x = r - 1, so that corner keeps greyRight's pixel even when white is drawn last.
  bevel.whiteTop = {Pt(l - 1, t - 1), Pt(r - 1, t - 1)};
  bevel.whiteLeft = {Pt(l - 1, t - 1), Pt(l - 1, b - 1)};
  return bevel;
}

win::RECT CaptionFillFor(const win::RECT& c) {
  return Rc(c.left + 1, c.top + 1, c.right - 2, c.bottom - 1);
}

win::POINT CaptionTextPoint(int frameWidth) { return Pt(frameWidth / 2, 3); }

win::RECT CaptionPaintBounds(const win::RECT& c, int frameWidth) {
  const int textBottom = CaptionTextPoint(frameWidth).y + kCaptionFontHeight;
  // The bottom is exclusive, hence + 1: a popup's caption bottom of 19 gives 20, which exceeds the
  // title's 3 + 12 = 15.
  return Rc(0, 0, frameWidth, std::max(c.bottom + 1, textBottom));
}

bool CaptionHit(const win::RECT& c, win::POINT p) {
  return c.left <= p.x && p.x < c.right && c.top <= p.y && p.y < c.bottom;
}
