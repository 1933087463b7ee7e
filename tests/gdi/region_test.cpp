/*
 * Checks the set of pixels a region holds after rectangles are added, cut out, intersected or
 * moved, judging it by area, membership, bounds and equality so that no test depends on how the
 * region splits that set into rectangles.
 */
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

using gdi::Region;
using win::RECT;

namespace {

// Sums the stored rectangles, which gives the pixel count only while none of them overlap: a list
// that kept both squares of the first test as they are would give 200, not 175.
int Area(const Region& r) {
  int a = 0;
  for (const auto& x : r.Rects()) a += (x.right - x.left) * (x.bottom - x.top);
  return a;
}

}  // namespace

TEST(Region, UnionOfOverlappingRectanglesCountsEachPixelOnce) {
  Region r;
  r.Add(RECT{0, 0, 10, 10});
  r.Add(RECT{5, 5, 15, 15});
  EXPECT_EQ(Area(r), 100 + 100 - 25);
  EXPECT_TRUE(r.Contains(14, 14));
  EXPECT_FALSE(r.Contains(14, 2));
  EXPECT_EQ(r.Bounds(), (RECT{0, 0, 15, 15}));
}

TEST(Region, EmptyRectanglesAddNothing) {
  Region r;
  r.Add(RECT{5, 5, 5, 10});
  r.Add(RECT{5, 5, 4, 4});
  EXPECT_TRUE(r.Empty());
}

TEST(Region, SubtractPunchesAHole) {
  Region r(RECT{0, 0, 10, 10});
  r.Subtract(RECT{3, 3, 6, 6});
  EXPECT_EQ(Area(r), 91);
  EXPECT_FALSE(r.Contains(4, 4));
  EXPECT_TRUE(r.Contains(2, 4));
  EXPECT_TRUE(r.Contains(6, 6));
}

TEST(Region, IntersectKeepsOnlyTheOverlap) {
  Region r;
  r.Add(RECT{0, 0, 10, 10});
  r.Add(RECT{20, 0, 30, 10});
  r.Intersect(RECT{5, 5, 25, 25});
  EXPECT_EQ(Area(r), 25 + 25);
  EXPECT_TRUE(r.Contains(22, 7));
  EXPECT_FALSE(r.Contains(15, 7));
}

TEST(Region, EqualityComparesPixelSetsNotRectangleLists) {
  Region a;
  a.Add(RECT{0, 0, 10, 5});
  a.Add(RECT{0, 5, 10, 10});
  EXPECT_EQ(a, Region(RECT{0, 0, 10, 10}));
  EXPECT_FALSE(a == Region(RECT{0, 0, 10, 9}));
}

TEST(Region, OffsetMovesEveryRectangle) {
  Region r(RECT{0, 0, 2, 2});
  r.Offset(-3, 4);
  EXPECT_EQ(r.Bounds(), (RECT{-3, 4, -1, 6}));
}
