// The dial bitmap with the blue sector over it, drawn with the gauge's calls, at the
// free shares of the needle table; the pictures are saved to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gdi_fixture.h"
#include "platform/kernel/kernel.h"

namespace {

using gdi_test::Selected;
using gdi_test::Window;

struct Share {
  int percent;
  int x1, y1;  // the needle point
  win::POINT covered;  // a dial pixel the sector hides
  uint32_t coveredBy;  // blue inside, black on the outline of a sliver
  win::POINT shown;    // a dial pixel it leaves
};

class GaugePicture : public ::testing::TestWithParam<Share> {};

TEST_P(GaugePicture, SectorHidesTheFreeShareOfTheDial) {
  const Share& s = GetParam();
  Window w(120, 100, 0xC0C0C0);
  win::HBITMAP meter = win::LoadBitmap(win::kProgramInstance, "METER");
  ASSERT_NE(meter, 0);
  win::HDC mem = win::CreateCompatibleDC(w.hdc);
  win::HGDIOBJ old = win::SelectObject(mem, meter);
  win::BitBlt(w.hdc, 20, 40, 64, 36, mem, 0, 0, win::SRCCOPY);
  win::SelectObject(mem, old);
  win::DeleteDC(mem);
  win::DeleteObject(meter);
  const uint32_t shownBefore = w.At(s.shown.x, s.shown.y);
  {
    Selected blue(w.hdc, win::CreateSolidBrush(0x00FF0000));
    win::Pie(w.hdc, 25, 45, 78, 98, s.x1, s.y1, 25, 71);
  }
  {
    Selected font(w.hdc, win::CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv"));
    win::SetTextColor(w.hdc, 0x00800000);
    win::SetBkMode(w.hdc, win::TRANSPARENT);
    win::SetTextAlign(w.hdc, 6);
    char text[32];
    std::snprintf(text, sizeof text, "Free Res: %d%%", s.percent);
    win::TextOut(w.hdc, 52, 80, text, static_cast<int>(std::strlen(text)));
  }
  EXPECT_EQ(w.At(s.covered.x, s.covered.y), s.coveredBy);
  EXPECT_EQ(w.At(s.shown.x, s.shown.y), shownBefore);
  EXPECT_NE(shownBefore, 0x0000FFu);
  test::SavePicture(w.surface, "gauge_" + std::to_string(s.percent));
}

INSTANTIATE_TEST_SUITE_P(NeedleTable, GaugePicture,
                         ::testing::Values(Share{100, 79, 72, {70, 60}, 0x0000FF, {52, 73}},
                                           Share{75, 71, 52, {40, 55}, 0x0000FF, {74, 66}},
                                           Share{50, 52, 45, {35, 62}, 0x0000FF, {70, 62}},
                                           Share{25, 32, 52, {32, 66}, 0x0000FF, {45, 52}},
                                           Share{2, 25, 70, {26, 70}, 0x000000, {40, 55}}),
                         [](const auto& info) { return std::to_string(info.param.percent); });

}  // namespace
