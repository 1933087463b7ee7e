// Lines are gathered a row run at a time; the pixels must be those of the step-by-step
// walk, for every direction and slope, and no run may overlap another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/shapes.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// One pixel a step along the major axis, the end point left out; on a tie the minor axis
// moves only when the major one runs towards positive coordinates.
Pixels Walk(int x0, int y0, int x1, int y1) {
  Pixels out;
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const bool flat = dx >= dy;
  const int major = flat ? dx : dy, minor = flat ? dy : dx;
  const bool positive = flat ? sx > 0 : sy > 0;
  int err = 2 * minor - major, x = x0, y = y0;
  for (int i = 0; i < major; ++i) {
    out.insert({x, y});
    const bool step = err > 0 || (err == 0 && positive);
    if (flat) {
      x += sx;
      if (step) y += sy;
    } else {
      y += sy;
      if (step) x += sx;
    }
    if (step) err -= 2 * major;
    err += 2 * minor;
  }
  return out;
}

TEST(LineSpans, SamePixelsAsTheStepByStepWalkInEveryDirection) {
  for (const auto& [x0, y0] : {std::pair{0, 0}, std::pair{5, -7}})
    for (int x1 = x0 - 13; x1 <= x0 + 13; ++x1)
      for (int y1 = y0 - 13; y1 <= y0 + 13; ++y1) {
        SCOPED_TRACE("(" + std::to_string(x0) + ", " + std::to_string(y0) + ") to (" +
                     std::to_string(x1) + ", " + std::to_string(y1) + ")");
        Pixels got;
        size_t count = 0;
        std::vector<gdi::Span> spans;
        gdi::LineSpans(x0, y0, x1, y1, spans);
        for (const gdi::Span& s : spans) {
          ASSERT_LT(s.x0, s.x1);
          for (int x = s.x0; x < s.x1; ++x) got.insert({x, s.y});
          count += static_cast<size_t>(s.x1 - s.x0);
        }
        ASSERT_EQ(got, Walk(x0, y0, x1, y1));
        ASSERT_EQ(count, got.size());  // no pixel drawn twice
      }
}

}  // namespace
