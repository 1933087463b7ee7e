// The geometry of lines and filled shapes, as spans in surface coordinates.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/gdi/raster.h"
#include "platform/gdi/shape_rows.h"

namespace gdi {

// Appends the pixels of a line from (x0, y0) to (x1, y1), the end point left out.
void LineSpans(int x0, int y0, int x1, int y1, std::vector<Span>& spans);

// The ellipse inscribed in a box; a pixel counts by its centre. The squares are taken in
// double: a box may be up to 65535 pixels wide, whose square no int holds.
struct EllipseTest {
  EllipseTest(int left, int top, int right, int bottom)
      : cx((left + right) / 2.0), cy((top + bottom) / 2.0), a2(Square(right - left) / 4.0),
        b2(Square(bottom - top) / 4.0) {}
  static double Square(int v) { return static_cast<double>(v) * v; }
  bool operator()(int x, int y) const {
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    return dx * dx * b2 + dy * dy * a2 <= a2 * b2;
  }
  double cx, cy, a2, b2;
};

// The rows of that ellipse within its box. The test depends on x only through
// (x + 0.5 - cx) squared, so it holds on one run around the column nearest the centre.
struct EllipseRows {
  EllipseRows(int left, int top, int right, int bottom)
      : test(left, top, right, bottom), left(left), top(top), right(right), bottom(bottom) {}
  Run Row(int y) const {
    if (y < top || y >= bottom || left >= right) return {};
    // The column whose centre is nearest cx: if any pixel of the row is inside, it is.
    const int mid = static_cast<int>(std::floor(test.cx));
    if (!test(mid, y)) return {};
    auto in = [&](int x) { return test(x, y); };
    // Where the ellipse's equation puts the row's ends, to start the search from.
    const double dy = y + 0.5 - test.cy, rest = test.a2 * test.b2 - dy * dy * test.a2;
    const double half = rest > 0 ? std::sqrt(rest / test.b2) : 0;
    const Run leftPart = Where(Run{left, mid + 1}, in, test.cx - half - 0.5);
    const Run rightPart = Where(Run{mid, right}, in, test.cx + half - 0.5);
    return Run{leftPart.x0, rightPart.x1};
  }
  Runs operator()(int y) const {
    Runs r;
    r.Add(Row(y));
    return r;
  }
  EllipseTest test;
  int left, top, right, bottom;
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
    const double px = Px(x), py = Py(y);
    if (Whole()) return true;
    if (turn > 0) return FromA(px, py) && ToB(px, py);
    if (turn < 0) return !(PastB(px, py) && BeforeA(px, py));
    return FromA(px, py);  // a half turn
  }
  // A pixel centre relative to the ellipse's centre, y upwards.
  double Px(int x) const { return x + 0.5 - ellipse.cx; }
  double Py(int y) const { return ellipse.cy - (y + 0.5); }
  bool Whole() const { return turn == 0 && along >= 0; }  // coinciding rays
  // Which side of each ray a point lies on. For a fixed y each is monotone in x.
  bool FromA(double px, double py) const { return Cross(ax, ay, px, py) >= 0; }
  bool ToB(double px, double py) const { return Cross(px, py, bx, by) >= 0; }
  bool PastB(double px, double py) const { return Cross(bx, by, px, py) > 0; }
  bool BeforeA(double px, double py) const { return Cross(px, py, ax, ay) > 0; }
  static double Cross(double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; }
  EllipseTest ellipse;
  double ax, ay, bx, by, turn, along;
};

// The rows of the sector: the ellipse's run, cut by the rays. A sector of less than a
// half turn keeps one run; a larger one takes a run out of the middle and may leave two.
struct SectorRows {
  SectorRows(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
      : test(left, top, right, bottom, x1, y1, x2, y2), rows(left, top, right, bottom) {}
  Runs operator()(int y) const {
    Runs out;
    const Run e = rows.Row(y);
    if (e.Empty() || test.Whole()) {
      out.Add(e);
      return out;
    }
    const double py = test.Py(y);
    // Where each ray crosses the row, to start the searches from (not finite for a ray
    // along the row, whose test does not change along it).
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double onA = test.ay != 0 ? test.ax * py / test.ay + test.ellipse.cx - 0.5 : nan;
    const double onB = test.by != 0 ? test.bx * py / test.by + test.ellipse.cx - 0.5 : nan;
    auto fromA = [&](int x) { return test.FromA(test.Px(x), py); };
    if (test.turn > 0) {
      auto toB = [&](int x) { return test.ToB(test.Px(x), py); };
      out.Add(Where(Where(e, fromA, onA), toB, onB));
    } else if (test.turn < 0) {
      auto pastB = [&](int x) { return test.PastB(test.Px(x), py); };
      auto beforeA = [&](int x) { return test.BeforeA(test.Px(x), py); };
      const Run cut = Where(Where(e, pastB, onB), beforeA, onA);
      if (cut.Empty()) {
        out.Add(e);
      } else {
        out.Add(Run{e.x0, cut.x0});
        out.Add(Run{cut.x1, e.x1});
      }
    } else {
      out.Add(Where(e, fromA, onA));
    }
    return out;
  }
  SectorTest test;
  EllipseRows rows;
};

}  // namespace gdi
