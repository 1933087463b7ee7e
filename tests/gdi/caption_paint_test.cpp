// The caption bar is drawn with grey and white pen lines and a Rectangle with the
// default pen; every pixel the two worked layouts name is checked.
#include <gtest/gtest.h>

#include "gdi_fixture.h"

namespace {

using gdi_test::Selected;
using gdi_test::Window;
using win::RECT;

constexpr uint32_t kBackground = 0x00FF00;  // so unpainted pixels stand out
constexpr uint32_t kGrey = 0x808080, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr uint32_t kFill = 0x000080;  // the active caption colour of the test

// The caption's drawing calls, for caption rectangle (l, t, r, b).
void PaintCaption(win::HDC hdc, RECT c) {
  {
    Selected pen(hdc, win::CreatePen(win::PS_SOLID, 1, win::RGB(128, 128, 128)));
    win::MoveTo(hdc, c.right - 1, c.top - 1);
    win::LineTo(hdc, c.right - 1, c.bottom - 1);
    win::MoveTo(hdc, c.left - 1, c.bottom);
    win::LineTo(hdc, c.right, c.bottom);
  }
  {
    Selected pen(hdc, win::CreatePen(win::PS_SOLID, 1, win::RGB(255, 255, 255)));
    win::MoveTo(hdc, c.left - 1, c.top - 1);
    win::LineTo(hdc, c.right - 1, c.top - 1);
    win::MoveTo(hdc, c.left - 1, c.top - 1);
    win::LineTo(hdc, c.left - 1, c.bottom - 1);
  }
  Selected brush(hdc, win::CreateSolidBrush(gdi::ToColorRef(kFill)));
  win::Rectangle(hdc, c.left + 1, c.top + 1, c.right - 2, c.bottom - 1);
}

struct PixelRun {
  int x0, y0, x1, y1;  // inclusive
  uint32_t colour;
};

struct CaptionCase {
  const char* name;
  RECT caption;
  std::vector<PixelRun> runs;
};

class CaptionPaint : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionPaint, EveryNamedPixel) {
  const CaptionCase& c = GetParam();
  Window w(320, 100, kBackground);
  const auto before = gdi::LiveObjects();
  PaintCaption(w.hdc, c.caption);
  EXPECT_EQ(gdi::LiveObjects(), before);
  for (const PixelRun& r : c.runs)
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x)
        ASSERT_EQ(w.At(x, y), r.colour) << c.name << " at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, CaptionPaint,
    ::testing::Values(
        CaptionCase{"dashboard",
                    RECT{0, 0, 320, 20},
                    {
                        {319, 0, 319, 18, kGrey},      // right edge, from y 0 (-1 is outside)
                        {319, 19, 319, 19, kBackground},  // end point not drawn
                        {0, 20, 319, 20, kGrey},       // bottom edge
                        {0, 0, 0, 0, kBackground},     // white lines lie outside
                        {1, 1, 317, 1, kBlack},        // outline top
                        {1, 18, 317, 18, kBlack},      // outline bottom
                        {1, 1, 1, 18, kBlack},         // outline left
                        {317, 1, 317, 18, kBlack},     // outline right
                        {2, 2, 316, 17, kFill},        // inside
                        {318, 1, 318, 19, kBackground},
                        {0, 19, 318, 19, kBackground},
                    }},
        CaptionCase{"popup",
                    RECT{1, 1, 320, 19},
                    {
                        {0, 0, 318, 0, kWhite},        // top edge
                        {0, 0, 0, 17, kWhite},         // left edge
                        {0, 18, 0, 18, kBackground},   // its end point
                        {319, 0, 319, 17, kGrey},      // right edge
                        {0, 19, 319, 19, kGrey},       // bottom edge
                        {2, 2, 317, 2, kBlack},        // outline
                        {2, 17, 317, 17, kBlack},
                        {2, 2, 2, 17, kBlack},
                        {317, 2, 317, 17, kBlack},
                        {3, 3, 316, 16, kFill},
                        {318, 1, 318, 18, kBackground},
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
