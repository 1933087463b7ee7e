/*
 * Turns scroll-bar codes and direct requests into one clamped position, then moves the thumbs and
 * the window's pixels to match. VScroll and HScroll go through ScrollCode, which works out a
 * target on one axis and hands it to ScrollTo, the one method here that changes XPos and YPos.
 * Positions stay in units; PosToBar and BarToPos scale them only when the range is larger than the
 * bar can hold.
 */
#include "platform/owl/scroller.h"

#include <algorithm>
#include <cstdlib>

#include "platform/owl/window.h"

using namespace win;

namespace {
constexpr long kBarMax = 32767;  // the scroll bar holds 16-bit values

LONG StyleOf(const TWindow* window) {
  return window && window->HWindow ? GetWindowLong(window->HWindow, GWL_STYLE) : 0;
}
}  // namespace

TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window), XUnit(xUnit), YUnit(yUnit), XRange(xRange), YRange(yRange) {}

long TScroller::Clamp(long pos, long range) const {
  // std::clamp requires its upper bound not to lie below the lower one, hence the inner max.
  return std::clamp(pos, 0L, std::max(0L, range));
}

int TScroller::BarMax(long range) const {
  return static_cast<int>(std::clamp(range, 0L, kBarMax));
}

int TScroller::PosToBar(long pos, long range) const {
  if (range > kBarMax) return static_cast<int>(pos * kBarMax / range);
  return static_cast<int>(pos);
}

long TScroller::BarToPos(int barPos, long range) const {
  // Whole-number division loses places on the round trip: with a range of 100000, position 50000
  // shows as 16383, and 16383 gives back 49998.
  if (range > kBarMax) return static_cast<long>(barPos) * range / kBarMax;
  return barPos;
}

void TScroller::SetSBarRange() {
  const LONG style = StyleOf(Window);
  if (style & WS_HSCROLL) {
    SetScrollRange(Window->HWindow, SB_HORZ, 0, BarMax(XRange), FALSE);
    SetScrollPos(Window->HWindow, SB_HORZ, PosToBar(XPos, XRange), TRUE);
  }
  if (style & WS_VSCROLL) {
    SetScrollRange(Window->HWindow, SB_VERT, 0, BarMax(YRange), FALSE);
    SetScrollPos(Window->HWindow, SB_VERT, PosToBar(YPos, YRange), TRUE);
  }
}

void TScroller::SetRange(long xRange, long yRange) {
  XRange = xRange;
  YRange = yRange;
  // The thumbs must be pushed here: ScrollTo returns early when the position still fits, though it
  // may map to another bar value under the new range.
  SetSBarRange();
  ScrollTo(XPos, YPos);
}

void TScroller::ScrollTo(long x, long y) {
  const long newX = Clamp(x, XRange);
  const long newY = Clamp(y, YRange);
  if (newX == XPos && newY == YPos) return;
  // Positive moves the contents right. Going from 10 to 13 with an 8-pixel unit gives (10 - 13) *
  // 8 = -24, so they move left.
  const long dx = (XPos - newX) * XUnit;
  const long dy = (YPos - newY) * YUnit;
  XPos = newX;
  YPos = newY;
  // Without a window the new position is still kept, and SetSBarRange shows it later.
  if (!Window || !Window->HWindow) return;
  const HWND hwnd = Window->HWindow;
  const LONG style = StyleOf(Window);
  if ((style & WS_HSCROLL) && dx) SetScrollPos(hwnd, SB_HORZ, PosToBar(XPos, XRange), TRUE);
  if ((style & WS_VSCROLL) && dy) SetScrollPos(hwnd, SB_VERT, PosToBar(YPos, YRange), TRUE);
  RECT client;
  GetClientRect(hwnd, &client);
  // Shifting pixels pays only while part of the old picture stays in view; a longer jump repaints
  // the whole client area.
  const bool fits = std::labs(dx) < client.right - client.left &&
                    std::labs(dy) < client.bottom - client.top;
  if (AutoOrg && fits) {
    ScrollWindow(hwnd, static_cast<int>(dx), static_cast<int>(dy), nullptr, nullptr);
  } else {
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  UpdateWindow(hwnd);
}

void TScroller::ScrollCode(int bar, UINT code, int thumbPos) {
  const bool vertical = bar == SB_VERT;
  const long pos = vertical ? YPos : XPos;
  const long range = vertical ? YRange : XRange;
  long page = 1;
  if (Window && Window->HWindow) {
    RECT client;
    GetClientRect(Window->HWindow, &client);
    const int unit = vertical ? YUnit : XUnit;
    const int size = vertical ? client.bottom - client.top : client.right - client.left;
    // A client height of 200 with a 16-pixel unit pages by 12. A unit of zero keeps the page at 1
    // and avoids the division.
    if (unit > 0) page = std::max(1, size / unit);
  }
  long target = pos;
  switch (code) {
    case SB_LINEUP: target = pos - 1; break;
    case SB_LINEDOWN: target = pos + 1; break;
    case SB_PAGEUP: target = pos - page; break;
    case SB_PAGEDOWN: target = pos + page; break;
    case SB_THUMBPOSITION: target = BarToPos(thumbPos, range); break;
    case SB_THUMBTRACK:
      if (!TrackMode) return;
      target = BarToPos(thumbPos, range);
      break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = range; break;
    default: return;
  }
  if (vertical) {
    ScrollTo(XPos, target);
  } else {
    ScrollTo(target, YPos);
  }
}

void TScroller::VScroll(UINT code, int thumbPos) { ScrollCode(SB_VERT, code, thumbPos); }

void TScroller::HScroll(UINT code, int thumbPos) { ScrollCode(SB_HORZ, code, thumbPos); }
