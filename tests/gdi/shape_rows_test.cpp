// Ellipses and sectors are decided a row at a time; these tests hold the rows against
// the plain definition, one pixel test per pixel, span for span.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/gdi/shapes.h"

namespace {

using gdi::ShapeSpans;
using gdi::Span;

// Extends the last span when (x, y) continues it, else starts a new one.
void AddPixel(std::vector<Span>& spans, int x, int y) {
  if (!spans.empty() && spans.back().y == y && spans.back().x1 == x) {
    ++spans.back().x1;
    return;
  }
  spans.push_back(Span{y, x, x + 1});
}

// The definition: every pixel of the bounds (and the ring around them) asked on its own;
// a pixel inside with an outside neighbour is the pen's.
template <typename Inside>
ShapeSpans PixelSpans(win::RECT box, win::RECT bounds, const Inside& test, bool outline) {
  auto inside = [&](int x, int y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom && test(x, y);
  };
  ShapeSpans out;
  for (int y = bounds.top; y < bounds.bottom; ++y)
    for (int x = bounds.left; x < bounds.right; ++x) {
      if (!inside(x, y)) continue;
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                        !inside(x, y + 1);
      AddPixel(outline && edge ? out.pen : out.brush, x, y);
    }
  return out;
}

std::string Describe(const std::vector<Span>& want, const std::vector<Span>& got) {
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i].y == got[i].y &&
         want[i].x0 == got[i].x0 && want[i].x1 == got[i].x1)
    ++i;
  auto at = [&](const std::vector<Span>& v) {
    if (i >= v.size()) return std::string("nothing");
    return "row " + std::to_string(v[i].y) + " [" + std::to_string(v[i].x0) + ", " +
           std::to_string(v[i].x1) + ")";
  };
  return "span " + std::to_string(i) + ": wanted " + at(want) + ", got " + at(got);
}

bool Same(const std::vector<Span>& a, const std::vector<Span>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].y != b[i].y || a[i].x0 != b[i].x0 || a[i].x1 != b[i].x1) return false;
  return true;
}

struct BoxCase {
  const char* name;
  win::RECT box;
  win::RECT bounds;  // the part of the box on the canvas
};

// Whole boxes of odd and even sizes, thin and single pixels, and boxes cut by a canvas:
// a huge one seen through a small window at its edge and in its middle.
const BoxCase kBoxes[] = {
    {"gauge", {25, 45, 78, 98}, {25, 45, 78, 98}},
    {"square_even", {0, 0, 40, 40}, {0, 0, 40, 40}},
    {"square_odd", {-3, -3, 8, 8}, {-3, -3, 8, 8}},
    {"wide", {0, 0, 100, 37}, {0, 0, 100, 37}},
    {"tall", {5, 2, 12, 61}, {5, 2, 12, 61}},
    {"one_pixel", {4, 4, 5, 5}, {4, 4, 5, 5}},
    {"two_by_two", {0, 0, 2, 2}, {0, 0, 2, 2}},
    {"one_column", {0, 0, 1, 40}, {0, 0, 1, 40}},
    {"one_row", {0, 0, 40, 1}, {0, 0, 40, 1}},
    {"two_rows", {0, 0, 33, 2}, {0, 0, 33, 2}},
    {"cut_left_top", {25, 45, 78, 98}, {40, 60, 78, 98}},
    {"cut_to_a_slit", {25, 45, 78, 98}, {25, 70, 78, 72}},
    {"huge_top_edge", {-30000, -30000, 30001, 30000}, {-60, -30000, 61, -29900}},
    {"huge_left_edge", {-30000, -30000, 30001, 30000}, {-30000, -80, -29900, 80}},
    {"huge_middle", {-30000, -20000, 30000, 20000}, {-70, -70, 70, 70}},
    {"huge_corner", {-30000, -20000, 30000, 20000}, {21000, -17000, 21100, -16900}},
};

// Points the rays go through, relative to the box: corners, the middles of the sides,
// the centre itself, points along the axes through the centre, and some off the grid.
std::vector<win::POINT> RayPoints(const win::RECT& b) {
  const int l = b.left, t = b.top, r = b.right, bt = b.bottom;
  const int cx = (l + r) / 2, cy = (t + bt) / 2, w = r - l, h = bt - t;
  auto p = [](int x, int y) {
    return win::POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  };
  return {p(l, t),          p(r, t),          p(r, bt),     p(l, bt),
          p(cx, t),         p(r, cy),         p(cx, bt),    p(l, cy),
          p(cx, cy),        p(cx + 1, cy),    p(cx, cy - 1), p(l + w / 3, t - 7),
          p(r + 5, t + h / 5), p(l + 2 * w / 3, bt + 1), p(l - 9, cy + h / 7)};
}

TEST(ShapeRows, WhereFindsTheChangeWhateverTheGuess) {
  // Runs short and long, every place of the change, guesses right, near, far off on
  // either side, outside the run and missing.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const gdi::Run r : {gdi::Run{0, 1}, gdi::Run{-5, 3}, gdi::Run{10, 47}, gdi::Run{0, 200}})
    for (int change = r.x0; change <= r.x1; ++change)
      for (bool trueFirst : {true, false})
        for (double guess : {double(change), change - 1.5, change + 0.7, change - 29.0,
                             change + 61.0, double(r.x0 - 1000), double(r.x1 + 1000), inf,
                             -inf, nan}) {
          // true before change, or from change on.
          auto pred = [&](int x) { return (x < change) == trueFirst; };
          gdi::Run want;
          for (int x = r.x0; x < r.x1; ++x)
            if (pred(x)) want = want.Empty() ? gdi::Run{x, x + 1} : gdi::Run{want.x0, x + 1};
          const gdi::Run got = gdi::Where(r, pred, guess);
          ASSERT_EQ(want.Empty(), got.Empty())
              << "run [" << r.x0 << ", " << r.x1 << ") change " << change << " guess " << guess;
          if (!want.Empty()) {
            ASSERT_EQ(want.x0, got.x0) << "change " << change << " guess " << guess;
            ASSERT_EQ(want.x1, got.x1) << "change " << change << " guess " << guess;
          }
        }
}

TEST(ShapeRows, EllipseMatchesThePixelTest) {
  for (const BoxCase& c : kBoxes)
    for (bool outline : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (outline ? " with outline" : " filled"));
      const win::RECT& b = c.box;
      const ShapeSpans want =
          PixelSpans(b, c.bounds, gdi::EllipseTest(b.left, b.top, b.right, b.bottom), outline);
      ShapeSpans got;
      gdi::RowSpans(c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom,
                    gdi::EllipseRows(b.left, b.top, b.right, b.bottom), outline, got);
      EXPECT_TRUE(Same(want.pen, got.pen)) << "pen " << Describe(want.pen, got.pen);
      EXPECT_TRUE(Same(want.brush, got.brush)) << "brush " << Describe(want.brush, got.brush);
    }
}

TEST(ShapeRows, SectorMatchesThePixelTestForEveryPairOfRays) {
  // Every ordered pair of points: coinciding rays, rays along the axes, half turns,
  // narrow and reflex sectors, and rays through the centre itself.
  for (const BoxCase& c : kBoxes) {
    const win::RECT& b = c.box;
    const std::vector<win::POINT> points = RayPoints(b);
    for (const win::POINT& p1 : points)
      for (const win::POINT& p2 : points)
        for (bool outline : {true, false}) {
          SCOPED_TRACE(std::string(c.name) + " rays through (" + std::to_string(p1.x) + ", " +
                       std::to_string(p1.y) + ") and (" + std::to_string(p2.x) + ", " +
                       std::to_string(p2.y) + ")" + (outline ? " with outline" : " filled"));
          const ShapeSpans want = PixelSpans(
              b, c.bounds,
              gdi::SectorTest(b.left, b.top, b.right, b.bottom, p1.x, p1.y, p2.x, p2.y),
              outline);
          ShapeSpans got;
          gdi::RowSpans(
              c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom,
              gdi::SectorRows(b.left, b.top, b.right, b.bottom, p1.x, p1.y, p2.x, p2.y),
              outline, got);
          ASSERT_TRUE(Same(want.pen, got.pen)) << "pen " << Describe(want.pen, got.pen);
          ASSERT_TRUE(Same(want.brush, got.brush)) << "brush " << Describe(want.brush, got.brush);
        }
  }
}

}  // namespace
