// The caption's geometry checked pixel by pixel against the two worked layouts: the
// dashboard (caption replaced by (0, 0, 320, 20)) and a plain popup 322 wide.
#include "frame/caption_geometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// An inclusive span of visible pixels, x0..x1 by y0..y1.
struct Span {
  int x0, x1, y0, y1;
  friend bool operator==(const Span&, const Span&) = default;
};

// The pixels a horizontal or vertical MoveTo/LineTo lights inside a client area of
// width w and height h; nothing when the line lies wholly outside.
std::optional<Span> Visible(const CaptionLine& line, int w, int h) {
  int x0 = line.from.x, y0 = line.from.y, x1 = line.to.x, y1 = line.to.y;
  EXPECT_TRUE(x0 == x1 || y0 == y1) << "caption lines are straight";
  if (x0 == x1)
    y1 += (y1 > y0) ? -1 : 1;  // the end point is not drawn
  else
    x1 += (x1 > x0) ? -1 : 1;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w - 1), y1 = std::min(y1, h - 1);
  if (x0 > x1 || y0 > y1) return std::nullopt;
  return Span{x0, x1, y0, y1};
}

std::ostream& operator<<(std::ostream& os, const Span& s) {
  return os << "x " << s.x0 << ".." << s.x1 << " y " << s.y0 << ".." << s.y1;
}

struct Layout {
  const char* name;
  win::RECT caption;
  int frameWidth, clientW, clientH;
  std::optional<Span> greyRight, greyBottom, whiteTop, whiteLeft;
  Span outline;  // the black frame drawn by Rectangle with the default pen
  Span fill;     // inside the outline
  int textX;
};

const Layout kLayouts[] = {
    {"dashboard",
     {0, 0, 320, 20},
     322,
     320,
     100,
     Span{319, 319, 0, 18},
     Span{0, 319, 20, 20},
     std::nullopt,
     std::nullopt,
     Span{1, 317, 1, 18},
     Span{2, 316, 2, 17},
     161},
    {"popup322",
     {1, 1, 320, 19},
     322,
     320,
     100,
     Span{319, 319, 0, 17},
     Span{0, 319, 19, 19},
     Span{0, 318, 0, 0},
     Span{0, 0, 0, 17},
     Span{2, 317, 2, 17},
     Span{3, 316, 3, 16},
     161},
};

class CaptionLayout : public testing::TestWithParam<Layout> {};

TEST_P(CaptionLayout, BevelLinesLightTheNamedPixels) {
  const Layout& l = GetParam();
  const CaptionBevel b = CaptionBevelFor(l.caption);
  EXPECT_EQ(Visible(b.greyRight, l.clientW, l.clientH), l.greyRight);
  EXPECT_EQ(Visible(b.greyBottom, l.clientW, l.clientH), l.greyBottom);
  EXPECT_EQ(Visible(b.whiteTop, l.clientW, l.clientH), l.whiteTop);
  EXPECT_EQ(Visible(b.whiteLeft, l.clientW, l.clientH), l.whiteLeft);
}

TEST_P(CaptionLayout, FillRectangleGivesOutlineAndInside) {
  const Layout& l = GetParam();
  const win::RECT r = CaptionFillFor(l.caption);
  // Rectangle's pen runs along left..right-1 and top..bottom-1; the brush fills inside.
  EXPECT_EQ((Span{r.left, r.right - 1, r.top, r.bottom - 1}), l.outline);
  EXPECT_EQ((Span{r.left + 1, r.right - 2, r.top + 1, r.bottom - 2}), l.fill);
}

TEST_P(CaptionLayout, TitleIsCentredOnTheFrameWidth) {
  const Layout& l = GetParam();
  EXPECT_EQ(CaptionTextPoint(l.frameWidth), (win::POINT{static_cast<int16_t>(l.textX), 3}));
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, CaptionLayout, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaptionRect, PopupAndChildOfWidth322) {
  EXPECT_EQ(CaptionRectFor(false, 322), (win::RECT{1, 1, 320, 19}));
  EXPECT_EQ(CaptionRectFor(true, 322), (win::RECT{2, 2, 321, 20}));
  EXPECT_EQ(CaptionRectFor(false, 222), (win::RECT{1, 1, 220, 19}));
}

TEST(CaptionTextPoint, HalvesTowardZero) {
  EXPECT_EQ(CaptionTextPoint(321).x, 160);
  EXPECT_EQ(CaptionTextPoint(-3).x, -1);
}

TEST(CaptionHit, RightAndBottomEdgesAreOutside) {
  const win::RECT c{0, 0, 320, 20};
  struct Case {
    int x, y;
    bool in;
  } cases[] = {
      {0, 0, true},   {319, 19, true}, {320, 5, false}, {5, 20, false},
      {-1, 5, false}, {5, -1, false},  {160, 10, true}, {320, 20, false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(CaptionHit(c, {static_cast<int16_t>(k.x), static_cast<int16_t>(k.y)}), k.in)
        << k.x << "," << k.y;
}

}  // namespace

TEST(CaptionPaintBounds, ReachTheBevelsBottomRowAcrossTheFrame) {
  struct Case {
    bool child;
    int frameWidth;
    win::RECT bounds;
  } cases[] = {
      {false, 322, {0, 0, 322, 20}},  // the dashboard: grey bevel row at 19
      {true, 322, {0, 0, 322, 21}},   // a child's caption lies a row lower
      {false, 60, {0, 0, 60, 20}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CaptionPaintBounds(CaptionRectFor(c.child, c.frameWidth), c.frameWidth), c.bounds)
        << (c.child ? "child " : "popup ") << c.frameWidth;
}
