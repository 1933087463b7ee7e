// Rectangle arithmetic: left and top inside, right and bottom outside.
#include <algorithm>

#include "platform/gdi/gdi.h"

namespace win {
namespace {

// Narrows an int sum back to a 16-bit coordinate by wrapping, not clamping: 32767 + 1 becomes
// -32768.
int16_t S(int v) { return static_cast<int16_t>(v); }
// Inverted rectangles count as empty too, not just those of zero width or height.
bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace

BOOL IsRectEmpty(const RECT* rect) { return !rect || Empty(*rect) ? TRUE : FALSE; }

BOOL PtInRect(const RECT* rect, POINT pt) {
  return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top &&
                 pt.y < rect->bottom
             ? TRUE
             : FALSE;
}

// The result is the bounding box, so it can cover pixels in neither input. A null argument leaves
// out untouched.
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  // An empty rectangle adds nothing to the union.
  if (Empty(*a) && Empty(*b)) {
    *out = RECT{};
    return FALSE;
  }
  if (Empty(*a)) {
    *out = *b;
  } else if (Empty(*b)) {
    *out = *a;
  } else {
    *out = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  if (!out || !a || !b) return FALSE;
  // Built in a local first, so out may be a or b. Spans 0 to 10 and 10 to 20 give left 10, right
  // 10: touching edges don't intersect.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (Empty(r)) {
    *out = RECT{};
    return FALSE;
  }
  *out = r;
  return TRUE;
}

void OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return;
  *rect = RECT{S(rect->left + dx), S(rect->top + dy), S(rect->right + dx), S(rect->bottom + dy)};
}

}  // namespace win
