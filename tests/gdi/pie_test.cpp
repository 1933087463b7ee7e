// The gauge's sector: Pie over the box (25, 45, 78, 98) from the needle point to the
// fixed point (25, 71), at the free shares the dial must show right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi_fixture.h"

namespace {

using gdi_test::Selected;
using gdi_test::Window;

constexpr uint32_t kBlue = 0x0000FF, kBlack = 0x000000, kWhite = 0xFFFFFF;

struct PieCase {
  const char* name;
  int x1, y1;  // the needle point for this share
  std::vector<std::pair<int, int>> blue;   // inside the sector
  std::vector<std::pair<int, int>> white;  // outside it
};

class GaugePie : public ::testing::TestWithParam<PieCase> {};

TEST_P(GaugePie, SectorCoversTheFreeShare) {
  const PieCase& c = GetParam();
  Window w(120, 100, kWhite);
  {
    Selected brush(w.hdc, win::CreateSolidBrush(0x00FF0000));
    win::Pie(w.hdc, 25, 45, 78, 98, c.x1, c.y1, 25, 71);
  }
  for (const auto& [x, y] : c.blue) EXPECT_EQ(w.At(x, y), kBlue) << "(" << x << ", " << y << ")";
  for (const auto& [x, y] : c.white)
    EXPECT_EQ(w.At(x, y), kWhite) << "(" << x << ", " << y << ")";
  // Nothing outside the box; the outline is black and the fill blue.
  int blue = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 120; ++x) {
      const uint32_t p = w.At(x, y);
      const bool inBox = x >= 25 && x < 78 && y >= 45 && y < 98;
      if (!inBox) {
        ASSERT_EQ(p, kWhite) << x << "," << y;
      }
      ASSERT_TRUE(p == kWhite || p == kBlue || p == kBlack) << x << "," << y;
      blue += p == kBlue;
    }
  EXPECT_GT(blue, 0);
  test::SavePicture(w.surface, std::string("pie_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    FreeShares, GaugePie,
    ::testing::Values(
        // 100 %: the whole upper half; the lower half stays.
        PieCase{"100", 79, 72, {{51, 50}, {35, 65}, {70, 65}, {30, 67}, {73, 69}},
                {{51, 85}, {35, 80}, {70, 80}}},
        // 50 %: the left quarter of the circle above the centre line (red and yellow).
        PieCase{"50", 52, 45, {{40, 60}, {35, 68}, {49, 52}}, {{62, 60}, {70, 68}, {51, 85}}},
        // 1 % and 0 %: the rays coincide, so the whole circle.
        PieCase{"1", 25, 71, {{51, 50}, {51, 90}, {35, 80}, {70, 80}, {70, 60}}, {}},
        PieCase{"0", 25, 71, {{51, 50}, {51, 90}, {35, 80}, {70, 80}, {70, 60}}, {}}),
    [](const auto& info) { return std::string("free_") + info.param.name; });

TEST(Pie, OutlineRunsAlongTheArcAndBothRadii) {
  Window w(120, 100, kWhite);
  Selected brush(w.hdc, win::CreateSolidBrush(0x00FF0000));
  win::Pie(w.hdc, 25, 45, 78, 98, 52, 45, 25, 71);  // 50 %
  EXPECT_EQ(w.At(25, 70), kBlack);  // the arc's left end, on the box's left edge
  EXPECT_EQ(w.At(51, 45), kBlack);  // its top, on the box's top edge
  // The horizontal radius to the left and the vertical one upwards meet at the centre.
  EXPECT_EQ(w.At(40, 70), kBlack);
  EXPECT_EQ(w.At(51, 60), kBlack);
  EXPECT_EQ(w.At(40, 69), kBlue);
  EXPECT_EQ(w.At(50, 60), kBlue);
  EXPECT_EQ(w.At(40, 71), kWhite);
  EXPECT_EQ(w.At(52, 60), kWhite);
}

TEST(Pie, QuarterSectorsLieWhereCounterClockwiseSays) {
  // From the ray to the right counter-clockwise to the ray upwards: the upper right.
  Window w(40, 40, kWhite);
  Selected pen(w.hdc, win::GetStockObject(win::NULL_PEN));
  Selected brush(w.hdc, win::CreateSolidBrush(0x00FF0000));
  win::Pie(w.hdc, 0, 0, 40, 40, 40, 20, 20, 0);
  EXPECT_EQ(w.At(28, 12), kBlue);
  EXPECT_EQ(w.At(12, 12), kWhite);
  EXPECT_EQ(w.At(12, 28), kWhite);
  EXPECT_EQ(w.At(28, 28), kWhite);
  // Swapping the rays takes the other three quarters.
  win::Pie(w.hdc, 0, 0, 40, 40, 20, 0, 40, 20);
  EXPECT_EQ(w.At(12, 12), kBlue);
  EXPECT_EQ(w.At(12, 28), kBlue);
  EXPECT_EQ(w.At(28, 28), kBlue);
}

}  // namespace
