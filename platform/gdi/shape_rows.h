// Filled shapes decided a row at a time. Along one row of an ellipse or a sector each
// inside test is monotone in x, so a row's inside pixels are a run or two whose ends a
// binary search with the exact test finds; the outline follows from the runs of the
// row and its neighbours above and below, without visiting single pixels.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/gdi/raster.h"

namespace gdi {

// Pixels x0 <= x < x1 of one row.
struct Run {
  int x0 = 0, x1 = 0;
  bool Empty() const { return x0 >= x1; }
};

// A row's pixels as runs left to right, none touching the next. Two sets of at most two
// runs meet in at most three, so four always suffice.
struct Runs {
  int count = 0;
  std::array<Run, 4> run{};

  // Appends a run right of the others; one that touches the last joins it.
  void Add(Run r) {
    if (r.Empty()) return;
    if (count > 0 && run[count - 1].x1 >= r.x0) {
      run[count - 1].x1 = std::max(run[count - 1].x1, r.x1);
      return;
    }
    run[count++] = r;
  }
  const Run* begin() const { return run.data(); }
  const Run* end() const { return run.data() + count; }
};

inline Runs Intersect(const Runs& a, const Runs& b) {
  Runs out;
  int i = 0, j = 0;
  while (i < a.count && j < b.count) {
    const Run& p = a.run[i];
    const Run& q = b.run[j];
    out.Add(Run{std::max(p.x0, q.x0), std::min(p.x1, q.x1)});
    if (p.x1 < q.x1) ++i;
    else ++j;
  }
  return out;
}

inline Runs Intersect(const Runs& a, Run r) {
  Runs only;
  only.Add(r);
  return Intersect(a, only);
}

// The part of r where pred holds, for a pred that is monotone in x (true up to some
// point, or from some point on): both ends are asked, then the change is searched for
// from guess outwards (where the shape's equation puts it), doubling the step, and
// bisected. The answer is one run, exact whatever the guess; a good guess saves tests.
template <typename Pred>
Run Where(Run r, const Pred& pred, double guess = std::numeric_limits<double>::quiet_NaN()) {
  if (r.Empty()) return r;
  const bool first = pred(r.x0), last = pred(r.x1 - 1);
  if (first == last) return first ? r : Run{};
  // lo answers like the first pixel, hi like the last; they close in on the change.
  int lo = r.x0, hi = r.x1 - 1;
  if (std::isfinite(guess)) {
    const int g = static_cast<int>(std::floor(std::clamp(guess, double(lo), double(hi))));
    if (pred(g) == first) {
      lo = g;
      for (int step = 1; lo + step < hi; step *= 2) {
        if (pred(lo + step) != first) {
          hi = lo + step;
          break;
        }
        lo += step;
      }
    } else {
      hi = g;
      for (int step = 1; hi - step > lo; step *= 2) {
        if (pred(hi - step) == first) {
          lo = hi - step;
          break;
        }
        hi -= step;
      }
    }
  }
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    (pred(mid) == first ? lo : hi) = mid;
  }
  return first ? Run{r.x0, lo + 1} : Run{hi, r.x1};
}

struct ShapeSpans {
  std::vector<Span> pen;    // the outline
  std::vector<Span> brush;  // the inside
};

// Appends x0 <= x < x1 of row y, cut to [left, right), to spans.
inline void Emit(std::vector<Span>& spans, int y, int x0, int x1, int left, int right) {
  x0 = std::max(x0, left);
  x1 = std::min(x1, right);
  if (x0 < x1) spans.push_back(Span{y, x0, x1});
}

// Appends the pen and brush spans of a shape within left <= x < right, top <= y < bottom, the
// shape's row y being rows(y). With outline, a pixel with an outside neighbour (left,
// right, above or below) is the pen's. Rows just outside the bounds are asked too, so
// the edge of bounds cut to a canvas is no edge of the shape.
template <typename Rows>
void RowSpans(int left, int top, int right, int bottom, const Rows& rows, bool outline,
              ShapeSpans& out) {
  if (left >= right || top >= bottom) return;
  Runs above = rows(top - 1), row = rows(top);
  for (int y = top; y < bottom; ++y) {
    const Runs below = rows(y + 1);
    if (!outline) {
      for (const Run& r : row) Emit(out.brush, y, r.x0, r.x1, left, right);
    } else if (row.count > 0) {
      const Runs covered = Intersect(above, below);
      for (const Run& r : row) {
        // Inside a run, away from its ends, and in the rows above and below.
        int x = r.x0;
        for (const Run& in : Intersect(covered, Run{r.x0 + 1, r.x1 - 1})) {
          Emit(out.pen, y, x, in.x0, left, right);
          Emit(out.brush, y, in.x0, in.x1, left, right);
          x = in.x1;
        }
        Emit(out.pen, y, x, r.x1, left, right);
      }
    }
    above = row;
    row = below;
  }
}

}  // namespace gdi
