// Fonts and TextOut: sizes, alignment, the background, the glyph cache, and a picture
// of the dashboard's texts to look at.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"
#include "platform/gdi/font.h"

namespace {

using gdi_test::Selected;
using gdi_test::Window;

win::HFONT Font(const char* face, int height, int weight = 0, int width = 0) {
  return win::CreateFont(height, width, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, face);
}

TEST(TextSample, DashboardTextsArePaintedForALook) {
  Window w(330, 150, 0xC0C0C0);
  win::SetBkMode(w.hdc, win::TRANSPARENT);
  struct Line {
    const char* face;
    int height, weight;
    const char* text;
  };
  const Line lines[] = {
      {"Helv", 8, 0, "Free Mem: 12345678 Kb"},
      {"Helv", 8, 0, "Free Res: 100%"},
      {"Helv", 8, 0, "Time - 12:00:00 AM"},
      {"Helv", 12, 700, "Trelvio 3.10"},
      {"Helv", 12, 0, "Always on Top"},
      {"Helv", 12, 0, "Load with Windows"},
      {"Helv", 12, 0, "notepad.exe  edit.exe  write.exe"},
      {"Arial", -11, 0, "Arial 8 points: The quick brown fox jumps over the lazy dog."},
      {"MS Sans Serif", -11, 700, "MS Sans Serif bold: Version 3.10, (c) 1994"},
  };
  int y = 2;
  for (const Line& l : lines) {
    Selected font(w.hdc, Font(l.face, l.height, l.weight));
    win::SetTextColor(w.hdc, win::RGB(0, 0, 128));
    win::TextOut(w.hdc, 4, y, l.text, static_cast<int>(std::strlen(l.text)));
    win::TEXTMETRIC tm;
    win::GetTextMetrics(w.hdc, &tm);
    y += tm.tmHeight + 2;
  }
  const std::string path = gdi_test::SavePicture(w.surface, "text_sample");
  EXPECT_FALSE(path.empty());
}

}  // namespace
