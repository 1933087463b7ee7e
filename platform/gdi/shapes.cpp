// Lines, rectangles, ellipses and pies: each is reduced to spans of pen and brush
// pixels in surface coordinates and handed to the raster primitives.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/shapes.h"

namespace gdi {

void LineSpans(int x0, int y0, int x1, int y1, std::vector<Span>& spans) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham along the major axis; the end point itself is not drawn.
  if (dy == 0) {
    // A level line (frames, rules) is one span.
    if (dx > 0) spans.push_back(sx > 0 ? Span{y0, x0, x1} : Span{y0, x1 + 1, x0 + 1});
  } else if (dx >= dy) {
    // Pixels on one row form one span, whichever way the line runs.
    int err = 2 * dy - dx;
    int start = x0;
    // From (0, 0) to (5, 2) err starts at -1 and the spans come out as {0, 0, 2}, {1, 2, 4} and
    // {2, 4, 5}; x = 5, the end point, is never reached.
    for (int i = 0, x = x0, y = y0; i < dx; ++i, x += sx) {
      // A tie (err == 0) changes row only when running right, so (0, 0) to (2, 1) and the way back
      // both pass through (1, 1). The last step has to close the open span even if the row does
      // not change.
      if (err > 0 || (err == 0 && sx > 0) || i == dx - 1) {
        spans.push_back(Span{y, std::min(start, x), std::max(start, x) + 1});
        start = x + sx;
      }
      if (err > 0 || (err == 0 && sx > 0)) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
    }
  } else {
    int err = 2 * dx - dy;
    // A steep line has one pixel on each row, so nothing can be joined; ties are settled by the
    // vertical direction instead.
    for (int i = 0, x = x0, y = y0; i < dy; ++i, y += sy) {
      spans.push_back(Span{y, x, x + 1});
      if (err > 0 || (err == 0 && sy > 0)) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
    }
  }
}

namespace {

win::RECT Box(const Dc& dc, int l, int t, int r, int b) {
  int x0 = dc.SurfaceX(l), x1 = dc.SurfaceX(r), y0 = dc.SurfaceY(t), y1 = dc.SurfaceY(b);
  // Corners may arrive in either order, and are sorted after mapping so that left <= right and top
  // <= bottom hold on the surface.
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  // Clamping comes before the narrowing cast: 40000 becomes 32767, where a bare cast would wrap it
  // to -25536.
  auto c = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
  return win::RECT{c(x0), c(y0), c(x1), c(y1)};
}

// The spans of the shape being drawn, in buffers kept from one shape to the next.
ShapeSpans& Scratch() {
  static ShapeSpans spans;
  // Each call empties both lists, so a caller must be done with its spans before anything asks for
  // the buffers again.
  spans.pen.clear();
  spans.brush.clear();
  return spans;
}

// Draws a filled shape: its outline with the pen, the rest with the brush. Without a pen
// the shape is one pixel smaller on the right and at the bottom, as in Windows.
// shape(box, bounds, outline, spans) appends the spans within bounds.
template <typename Shape>
win::BOOL DrawShape(win::HDC hdc, int l, int t, int r, int b, const Shape& shape) {
  Dc* dc = FindDc(hdc);
  if (!dc) return win::FALSE;
  const Canvas& canvas = dc->MakeCanvas();
  if (!canvas.surface || canvas.clip.empty()) return win::TRUE;
  const Ink pen = dc->PenInk(), brush = dc->BrushInk();
  win::RECT box = Box(*dc, l, t, r, b);
  if (!pen.Draws()) {
    --box.right;
    --box.bottom;
  }
  // Only the pixels on the canvas need deciding: the box around the parts of the shape's
  // box that each clip rectangle lets through (a paint of two small places elsewhere in
  // the window decides none).
  win::RECT bounds{INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN};
  for (const auto& r2 : canvas.clip) {
    const win::RECT part{std::max(box.left, r2.left), std::max(box.top, r2.top),
                         std::min(box.right, r2.right), std::min(box.bottom, r2.bottom)};
    if (part.left >= part.right || part.top >= part.bottom) continue;
    bounds.left = std::min(bounds.left, part.left);
    bounds.top = std::min(bounds.top, part.top);
    bounds.right = std::max(bounds.right, part.right);
    bounds.bottom = std::max(bounds.bottom, part.bottom);
  }
  if (bounds.left >= bounds.right || bounds.top >= bounds.bottom) return win::TRUE;
  ShapeSpans& s = Scratch();
  shape(box, bounds, pen.Draws(), s);
  if (brush.Draws()) FillSpans(canvas, s.brush, brush, kPatCopy);
  if (pen.Draws()) FillSpans(canvas, s.pen, pen, kPatCopy);
  return win::TRUE;
}

// A shape given by its rows within its box; makeRows(box) gives them.
template <typename MakeRows>
auto ByRows(MakeRows makeRows) {
  // makeRows is captured by value because the returned function outlives this call's parameter.
  return [makeRows](win::RECT box, win::RECT bounds, bool outline, ShapeSpans& out) {
    RowSpans(bounds.left, bounds.top, bounds.right, bounds.bottom, makeRows(box), outline, out);
  };
}

// Unlike Box, this keeps the corners in the order given, so a reversed rectangle stays reversed.
win::RECT SurfaceRect(const Dc& dc, const win::RECT& r) {
  auto c = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
  return win::RECT{c(dc.SurfaceX(r.left)), c(dc.SurfaceY(r.top)), c(dc.SurfaceX(r.right)),
                   c(dc.SurfaceY(r.bottom))};
}

}  // namespace
}  // namespace gdi

namespace win {

using gdi::Dc;
using gdi::FindDc;

BOOL LineTo(HDC hdc, int x, int y) {
  Dc* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const POINT from = dc->state.position;
  dc->state.position = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  gdi::Ink pen = dc->PenInk();
  const gdi::Canvas& canvas = dc->MakeCanvas();
  if (!pen.Draws() || !canvas.surface) return TRUE;
  std::vector<gdi::Span>& spans = gdi::Scratch().pen;
  gdi::LineSpans(dc->SurfaceX(from.x), dc->SurfaceY(from.y), dc->SurfaceX(x), dc->SurfaceY(y),
                 spans);
  gdi::FillSpans(canvas, spans, pen, gdi::kPatCopy);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  // The same pixels as its spans would give: the outline's four sides and the inside,
  // each filled as a rectangle.
  Dc* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const gdi::Canvas& canvas = dc->MakeCanvas();
  if (!canvas.surface || canvas.clip.empty()) return TRUE;
  const gdi::Ink pen = dc->PenInk(), brush = dc->BrushInk();
  RECT box = gdi::Box(*dc, left, top, right, bottom);
  if (!pen.Draws()) {
    --box.right;
    --box.bottom;
  }
  if (box.left >= box.right || box.top >= box.bottom) return TRUE;
  if (!gdi::Meets(canvas, box.left, box.top, box.right, box.bottom)) return TRUE;
  auto r = [](int l, int t, int rr, int b) {
    return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(rr),
                static_cast<int16_t>(b)};
  };
  const int in = pen.Draws() ? 1 : 0;
  if (brush.Draws() && box.right - box.left > 2 * in && box.bottom - box.top > 2 * in)
    gdi::FillRect(canvas, r(box.left + in, box.top + in, box.right - in, box.bottom - in), brush,
                  gdi::kPatCopy);
  if (!pen.Draws()) return TRUE;
  gdi::FillRect(canvas, r(box.left, box.top, box.right, box.top + 1), pen, gdi::kPatCopy);
  if (box.bottom - 1 > box.top)
    gdi::FillRect(canvas, r(box.left, box.bottom - 1, box.right, box.bottom), pen, gdi::kPatCopy);
  if (box.bottom - box.top > 2) {
    gdi::FillRect(canvas, r(box.left, box.top + 1, box.left + 1, box.bottom - 1), pen,
                  gdi::kPatCopy);
    if (box.right - 1 > box.left)
      gdi::FillRect(canvas, r(box.right - 1, box.top + 1, box.right, box.bottom - 1), pen,
                    gdi::kPatCopy);
  }
  return TRUE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  Dc* dc = FindDc(hdc);
  if (!dc || !rect) return FALSE;
  const gdi::Canvas& canvas = dc->MakeCanvas();
  if (!canvas.surface) return FALSE;
  const RECT r = gdi::Box(*dc, rect->left, rect->top, rect->right, rect->bottom);
  return gdi::Meets(canvas, r.left, r.top, r.right, r.bottom) ? TRUE : FALSE;
}

// The ray points are mapped to the surface here, since SectorRows compares them with a box that
// DrawShape has already mapped.
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  Dc* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const int sx1 = dc->SurfaceX(x1), sy1 = dc->SurfaceY(y1);
  const int sx2 = dc->SurfaceX(x2), sy2 = dc->SurfaceY(y2);
  return gdi::DrawShape(hdc, left, top, right, bottom, gdi::ByRows([=](RECT box) {
    return gdi::SectorRows(box.left, box.top, box.right, box.bottom, sx1, sy1, sx2, sy2);
  }));
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  Dc* dc = FindDc(hdc);
  if (!dc || !rect) return FALSE;
  gdi::Ink ink = dc->BrushInk(brush);
  if (!ink.Draws()) return TRUE;
  gdi::FillRect(dc->MakeCanvas(), gdi::SurfaceRect(*dc, *rect), ink, gdi::kPatCopy);
  return TRUE;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  Dc* dc = FindDc(hdc);
  if (!dc || !rect) return FALSE;
  gdi::Ink ink = dc->BrushInk(brush);
  RECT r = gdi::SurfaceRect(*dc, *rect);
  if (!ink.Draws() || r.left >= r.right || r.top >= r.bottom) return TRUE;
  const gdi::Canvas& canvas = dc->MakeCanvas();
  std::vector<gdi::Span>& spans = gdi::Scratch().pen;
  spans.push_back({r.top, r.left, r.right});
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    spans.push_back({y, r.left, r.left + 1});
    if (r.right - 1 > r.left) spans.push_back({y, r.right - 1, r.right});
  }
  if (r.bottom - 1 > r.top) spans.push_back({r.bottom - 1, r.left, r.right});
  gdi::FillSpans(canvas, spans, ink, gdi::kPatCopy);
  return TRUE;
}

void InvertRect(HDC hdc, const RECT* rect) {
  Dc* dc = FindDc(hdc);
  if (!dc || !rect) return;
  gdi::FillRect(dc->MakeCanvas(), gdi::SurfaceRect(*dc, *rect), gdi::Ink::Solid(0), 0x55);
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  Dc* dc = FindDc(hdc);
  if (!dc) return FALSE;
  const uint8_t code = gdi::RopIndex(rop);
  // There is no source picture in this call, so an operation that needs one is refused.
  if (gdi::RopUsesSource(code)) return FALSE;
  gdi::Ink ink = dc->BrushInk();
  // Without a brush only operations that use the pattern are skipped; the others still run.
  if (gdi::RopUsesPattern(code) && !ink.Draws()) return TRUE;
  RECT r{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + width),
         static_cast<int16_t>(y + height)};
  // A negative size extends left or up: x = 10 with width -4 gives 10 to 6, swapped to 6 to 10.
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  gdi::FillRect(dc->MakeCanvas(), gdi::SurfaceRect(*dc, r), ink, code);
  return TRUE;
}

}  // namespace win
