#include "launcher/list_geometry.h"

#include <gtest/gtest.h>

TEST(RowFromY, EachRowOwnsItsTwentyPixelBandFromItsFirstLine) {
  struct Case {
    int listY;
    int16_t row;
  } cases[] = {
      {-1000, -1}, {-21, -1}, {-20, -1}, {-1, -1}, {0, 0},   {19, 0},   {20, 1},
      {39, 1},     {40, 2},   {59, 2},   {60, 3},  {159, 7}, {160, 8},  {3219, 160},
  };
  for (const Case& c : cases) EXPECT_EQ(RowFromY(c.listY, 20), c.row) << "list y " << c.listY;
}

TEST(ScrollRange, MatchesTheRangesOfTheThreePanelHeights) {
  // Client heights: collapsed 18, dropped down 58, dropped down in the tall dashboard 138.
  const int16_t heights[] = {18, 58, 138};
  const int32_t expected[9][3] = {
      {0, -2, -6}, {0, -1, -5}, {1, 0, -4}, {2, 0, -3}, {3, 1, -2},
      {4, 2, -1},  {5, 3, 0},   {6, 4, 0},  {7, 5, 1},
  };
  for (int16_t count = 0; count <= 8; ++count)
    for (int h = 0; h < 3; ++h)
      EXPECT_EQ(ScrollRange(count, 20, heights[h]), expected[count][h])
          << count << " entries, client height " << heights[h];
}

TEST(ScrollRange, WrapsAsSixteenBitArithmetic) {
  // 1700 rows of 20 pixels overflow a signed 16-bit product: 34000 - 65536 = -31536.
  EXPECT_EQ(ScrollRange(1700, 20, 0), -31536 / 20);
  // The difference wraps as well: -32000 - 1000 becomes 32536.
  EXPECT_EQ(ScrollRange(-1600, 20, 1000), 32536 / 20);
}
