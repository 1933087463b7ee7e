// The geometry of lines and filled shapes, as spans in surface coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/raster.h"

namespace gdi {

// Extends the last span when (x, y) continues it, else starts a new one.
void AddPixel(std::vector<Span>& spans, int x, int y);

// The pixels of a line from (x0, y0) to (x1, y1), the end point left out.
std::vector<Span> LineSpans(int x0, int y0, int x1, int y1);

struct ShapeSpans {
  std::vector<Span> pen;    // the outline
  std::vector<Span> brush;  // the inside
};
// The pixels inside(x, y) accepts within the box; with outline, those that touch an
// outside pixel (left, right, above or below) form the pen's part. The test is a template
// argument so that it is inlined: a pie on the dashboard asks it some 3000 times a paint.
template <typename Inside>
ShapeSpans RegionSpans(int left, int top, int right, int bottom, const Inside& inside,
                       bool outline) {
  ShapeSpans out;
  if (left >= right || top >= bottom) return out;
  const int w = right - left;
  // Three rows of the shape at a time, one column wider on each side.
  std::vector<uint8_t> above(w + 2, 0), row(w + 2, 0), below(w + 2, 0);
  // The ring around the box is evaluated too, so the edge of a box that was cut to the
  // canvas is no edge of the shape.
  auto fill = [&](std::vector<uint8_t>& r, int y) {
    for (int i = 0; i < w + 2; ++i) r[i] = inside(left + i - 1, y) ? 1 : 0;
  };
  fill(above, top - 1);
  fill(row, top);
  for (int y = top; y < bottom; ++y) {
    fill(below, y + 1);
    for (int i = 1; i <= w; ++i) {
      if (!row[i]) continue;
      const bool edge = !row[i - 1] || !row[i + 1] || !above[i] || !below[i];
      AddPixel(outline && edge ? out.pen : out.brush, left + i - 1, y);
    }
    std::swap(above, row);
    std::swap(row, below);
  }
  return out;
}

// The ellipse inscribed in a box; a pixel counts by its centre.
struct EllipseTest {
  EllipseTest(int left, int top, int right, int bottom)
      : cx((left + right) / 2.0), cy((top + bottom) / 2.0), a2((right - left) * (right - left) / 4.0),
        b2((bottom - top) * (bottom - top) / 4.0) {}
  bool operator()(int x, int y) const {
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    return dx * dx * b2 + dy * dy * a2 <= a2 * b2;
  }
  double cx, cy, a2, b2;
};

// The sector of that ellipse that runs counter-clockwise on the screen from the ray
// through (x1, y1) to the ray through (x2, y2); coinciding rays give the whole ellipse.
struct SectorTest {
  SectorTest(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
      : ellipse(left, top, right, bottom),
        // Directions with y upwards, so counter-clockwise on the screen is positive.
        ax(x1 - ellipse.cx), ay(ellipse.cy - y1), bx(x2 - ellipse.cx), by(ellipse.cy - y2),
        turn(ax * by - ay * bx), along(ax * bx + ay * by) {}
  bool operator()(int x, int y) const {
    if (!ellipse(x, y)) return false;
    const double px = x + 0.5 - ellipse.cx, py = ellipse.cy - (y + 0.5);
    if (turn == 0 && along >= 0) return true;  // coinciding rays: the whole ellipse
    if (turn > 0) return Cross(ax, ay, px, py) >= 0 && Cross(px, py, bx, by) >= 0;
    if (turn < 0) return !(Cross(bx, by, px, py) > 0 && Cross(px, py, ax, ay) > 0);
    return Cross(ax, ay, px, py) >= 0;  // a half turn
  }
  static double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }
  EllipseTest ellipse;
  double ax, ay, bx, by, turn, along;
};

}  // namespace gdi
