// Fonts and TextOut: sizes, alignment, the background, the glyph cache, and a picture
// of the dashboard's texts to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
  const std::string path = test::SavePicture(w.surface, "text_sample");
  EXPECT_FALSE(path.empty());
}

}  // namespace

namespace {

struct SizeCase {
  const char* face;
  int height;
  int cell;  // tmHeight
};

class RasterSizes : public ::testing::TestWithParam<SizeCase> {};

// Helv and MS Sans Serif come only in Windows' raster sizes: the nearest not above the
// request, and the smallest for anything below it.
TEST_P(RasterSizes, PickTheNearestSizeNotAbove) {
  Window w(1, 1);
  Selected font(w.hdc, Font(GetParam().face, GetParam().height));
  win::TEXTMETRIC tm;
  ASSERT_TRUE(win::GetTextMetrics(w.hdc, &tm));
  EXPECT_EQ(tm.tmHeight, GetParam().cell);
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RasterSizes,
    ::testing::Values(SizeCase{"Helv", 8, 13}, SizeCase{"Helv", 12, 13}, SizeCase{"Helv", 13, 13},
                      SizeCase{"helv", 15, 13}, SizeCase{"Helv", 16, 16},
                      SizeCase{"Helv", 23, 20}, SizeCase{"Helv", 100, 37},
                      SizeCase{"Helv", 0, 13}, SizeCase{"Helv", -11, 13},
                      SizeCase{"Helv", -13, 16}, SizeCase{"MS Sans Serif", 24, 24},
                      SizeCase{"MS Sans Serif", 1, 13}),
    // The face without its spaces and the height asked for: Helv_13, MSSansSerif_24,
    // Helv_minus11 (a negative height asks for the character height, not the cell's).
    [](const auto& info) {
      std::string name;
      for (const char* p = info.param.face; *p; ++p) {
        if (*p != ' ') name += *p;
      }
      const int h = info.param.height;
      return name + (h < 0 ? "_minus" : "_") + std::to_string(h < 0 ? -h : h);
    });

TEST(Fonts, EightPointSansHasTheScreenFontsMetrics) {
  Window w(1, 1);
  Selected font(w.hdc, Font("Helv", 8));
  win::TEXTMETRIC tm;
  win::GetTextMetrics(w.hdc, &tm);
  EXPECT_EQ(tm.tmAscent, 11);
  EXPECT_EQ(tm.tmDescent, 2);
  EXPECT_EQ(tm.tmInternalLeading, 2);
  EXPECT_GE(tm.tmAveCharWidth, 5);
  EXPECT_LE(tm.tmAveCharWidth, 6);
  EXPECT_EQ(tm.tmWeight, 400);
  const win::DWORD extent = win::GetTextExtent(w.hdc, "Free Res: 100%", 14);
  EXPECT_EQ(win::HIWORD(extent), 13);
  EXPECT_GT(win::LOWORD(extent), 50);
  EXPECT_LT(win::LOWORD(extent), 90);
}

TEST(Fonts, HeightSignConventionForScalableFaces) {
  Window w(1, 1);
  win::TEXTMETRIC cell, character;
  {
    Selected font(w.hdc, Font("Arial", 20));
    win::GetTextMetrics(w.hdc, &cell);
  }
  {
    Selected font(w.hdc, Font("Arial", -20));
    win::GetTextMetrics(w.hdc, &character);
  }
  EXPECT_EQ(cell.tmHeight, 20);  // positive: the cell, internal leading included
  EXPECT_EQ(character.tmHeight - character.tmInternalLeading, 20);  // negative: the em
  EXPECT_GT(character.tmHeight, 20);
}

TEST(Fonts, BoldIsWiderAndWidthRequestsStretch) {
  Window w(1, 1);
  auto extent = [&](win::HFONT f) {
    Selected font(w.hdc, f);
    return win::LOWORD(win::GetTextExtent(w.hdc, "Trelvio 3.10", 12));
  };
  const int regular = extent(Font("Helv", 12));
  const int bold = extent(Font("Helv", 12, 700));
  const int semibold = extent(Font("Helv", 12, 600));
  EXPECT_GT(bold, regular);
  EXPECT_EQ(semibold, bold);
  EXPECT_GT(extent(Font("Arial", -11, 0, 10)), extent(Font("Arial", -11)));
}

TEST(Fonts, CodePage) {
  EXPECT_EQ(gdi::Cp1252ToUnicode('A'), U'A');
  EXPECT_EQ(gdi::Cp1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(gdi::Cp1252ToUnicode(0x93), U'\u201C');
  EXPECT_EQ(gdi::Cp1252ToUnicode(0xE9), U'\u00E9');
}

TEST(Fonts, RepeatedTextRendersNoGlyphTwice) {
  Window w(120, 20);
  auto paint = [&] {
    Selected font(w.hdc, Font("Helv", 12, 700));  // made anew, as every caption paint does
    win::TextOut(w.hdc, 0, 0, "Trelvio 3.10", 12);
  };
  paint();
  const long rendered = gdi::RenderedGlyphCount();
  paint();
  paint();
  EXPECT_EQ(gdi::RenderedGlyphCount(), rendered);
}

TEST(Fonts, AFontIsRealisedWhereItIsFirstUsed) {
  // Creating and selecting a font (and a DC, with its stock font) finds and loads no face;
  // the first measurement does, and what it measures is the same as with a font that was
  // used at once. The sizes are ones no other test asks for, so nothing is cached yet.
  const long before = gdi::RenderedGlyphCount();
  Window w(200, 40);
  const win::HFONT late = Font("Arial", 31, 400);
  const win::HGDIOBJ old = win::SelectObject(w.hdc, late);
  EXPECT_EQ(gdi::RenderedGlyphCount(), before) << "nothing is rendered before the first use";
  const win::DWORD extent = win::GetTextExtent(w.hdc, "Free Res: 57%", 13);
  EXPECT_GT(gdi::RenderedGlyphCount(), before);
  win::SelectObject(w.hdc, old);
  win::DeleteObject(late);

  Window again(200, 40);
  Selected early(again.hdc, Font("Arial", 31, 400));
  EXPECT_EQ(win::GetTextExtent(again.hdc, "Free Res: 57%", 13), extent);
  EXPECT_EQ(win::HIWORD(extent), 31);
}

TEST(Fonts, GlyphRunsCoverExactlyTheInkOfEveryCharacter) {
  // A raster size, a large bold one thickened by hand, and a slanted one.
  gdi::LogFont small, bold, italic;
  small.face = "Helv";
  small.height = 13;
  bold.face = "Arial";
  bold.height = 40;
  bold.weight = 700;
  italic.face = "Times New Roman";
  italic.height = 22;
  italic.italic = true;
  for (const gdi::LogFont& request : {small, bold, italic}) {
    auto font = gdi::RealiseFont(request);
    ASSERT_TRUE(font);
    for (int ch = 0; ch < 256; ++ch) {
      const gdi::Glyph& g = font->GlyphOf(static_cast<uint8_t>(ch));
      std::vector<uint8_t> drawn(g.ink.size(), 0);
      int lastRow = -1, lastEnd = -1;
      for (const gdi::Glyph::Run& r : g.runs) {
        ASSERT_TRUE(r.row >= 0 && r.row < g.height && 0 <= r.x0 && r.x0 < r.x1 && r.x1 <= g.width)
            << request.face << " character " << ch;
        // In order, and apart: a run that touched the last one would be part of it.
        ASSERT_TRUE(r.row > lastRow || r.x0 > lastEnd) << request.face << " character " << ch;
        lastRow = r.row;
        lastEnd = r.x1;
        for (int x = r.x0; x < r.x1; ++x) drawn[static_cast<size_t>(r.row) * g.width + x] = 1;
      }
      ASSERT_EQ(drawn, g.ink) << request.face << " character " << ch;
    }
  }
}

// TextOut with an alignment must draw exactly what TA_LEFT | TA_TOP draws at the
// reference point moved by the extent or the metrics.
struct AlignCase {
  const char* name;
  win::UINT align;
  int dxHalves;  // in halves of the extent, to the left
  enum { Top, Baseline, Bottom } vertical;
};

class TextAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, MatchesTopLeftAtTheShiftedPoint) {
  const AlignCase& c = GetParam();
  const char* text = "Time - 12:00:00 AM";
  const int n = static_cast<int>(std::strlen(text));
  Window aligned(200, 60, 0xFFFFFF), reference(200, 60, 0xFFFFFF);
  Selected a(aligned.hdc, Font("Helv", 8));
  Selected r(reference.hdc, Font("Helv", 8));
  win::TEXTMETRIC tm;
  win::GetTextMetrics(reference.hdc, &tm);
  const int cx = win::LOWORD(win::GetTextExtent(reference.hdc, text, n));
  const int x = 100, y = 30;
  win::SetTextAlign(aligned.hdc, c.align);
  win::TextOut(aligned.hdc, x, y, text, n);
  const int left = x - (c.dxHalves == 1 ? cx / 2 : c.dxHalves == 2 ? cx : 0);
  const int top = y - (c.vertical == AlignCase::Baseline ? tm.tmAscent
                       : c.vertical == AlignCase::Bottom ? tm.tmHeight
                                                          : 0);
  win::TextOut(reference.hdc, left, top, text, n);
  EXPECT_EQ(aligned.surface.pixels, reference.surface.pixels);
  // Opaque by default: the whole cell at (left, top) has the background colour or ink.
  EXPECT_EQ(reference.At(left, top), 0xFFFFFFu);
  EXPECT_NE(std::count(reference.surface.pixels.begin(), reference.surface.pixels.end(), 0u), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignment,
    ::testing::Values(AlignCase{"left_top", win::TA_LEFT | win::TA_TOP, 0, AlignCase::Top},
                      AlignCase{"center_top", win::TA_CENTER | win::TA_TOP, 1, AlignCase::Top},
                      AlignCase{"right_top", win::TA_RIGHT | win::TA_TOP, 2, AlignCase::Top},
                      AlignCase{"left_baseline", win::TA_BASELINE, 0, AlignCase::Baseline},
                      AlignCase{"center_bottom", win::TA_CENTER | win::TA_BOTTOM, 1,
                                AlignCase::Bottom}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextOut, CentreAtXTopAtY) {
  // The gauge's texts: alignment 6 at (52, 24).
  Window w(120, 60, 0xFFFFFF);
  Selected font(w.hdc, Font("Helv", 8));
  win::SetBkMode(w.hdc, win::TRANSPARENT);
  win::SetTextAlign(w.hdc, 6);
  win::TextOut(w.hdc, 52, 24, "Free Res: 100%", 14);
  int left = 120, right = -1, top = 60, bottom = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x)
      if (w.At(x, y) != 0xFFFFFF) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_LE(std::abs((left + right + 1) - 2 * 52), 3) << left << ".." << right;
  EXPECT_GE(top, 24);
  EXPECT_LE(top, 24 + 4);  // capitals start a few rows into the cell
  EXPECT_LE(bottom, 24 + 13);
}

TEST(TextOut, TransparentLeavesTheBackgroundAndUpdateCpAdvances) {
  Window w(100, 20, 0x00FF00);
  Selected font(w.hdc, Font("Helv", 8));
  win::SetBkMode(w.hdc, win::TRANSPARENT);
  win::SetTextColor(w.hdc, win::RGB(255, 0, 0));
  win::SetTextAlign(w.hdc, win::TA_UPDATECP);
  win::MoveTo(w.hdc, 2, 1);
  win::TextOut(w.hdc, 50, 10, "Kb", 2);  // x and y are ignored: the position is used
  const int cx = win::LOWORD(win::GetTextExtent(w.hdc, "Kb", 2));
  const win::POINT p = gdi_test::PenPosition(w.hdc);
  EXPECT_EQ(p.x, 2 + cx);
  EXPECT_EQ(p.y, 1);
  for (uint32_t px : w.surface.pixels) ASSERT_TRUE(px == 0x00FF00 || px == 0xFF0000);
  int inkLeft = 100;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x)
      if (w.At(x, y) == 0xFF0000) inkLeft = std::min(inkLeft, x);
  EXPECT_LT(inkLeft, 6);
}

TEST(TextOut, ClipsToTheDcAndHandlesEmptyText) {
  Window w(10, 10, 0xFFFFFF, win::POINT{5, 5}, 30, 30);
  Selected font(w.hdc, Font("Helv", 8));
  EXPECT_TRUE(win::TextOut(w.hdc, -20, -5, "WWWWWWWWWW", 10));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (x < 5 || y < 5 || x >= 15 || y >= 15) {
        ASSERT_EQ(w.surface.At(x, y), 0xFFFFFFu) << x << "," << y;
      }
  EXPECT_TRUE(win::TextOut(w.hdc, 0, 0, "", 0));
  EXPECT_EQ(win::GetTextExtent(w.hdc, "", 0), static_cast<win::DWORD>(win::MAKELONG(0, 13)));
}

}  // namespace

namespace {

TEST(TextOut, UnderlineAndStrikeOutRunTheWholeExtent) {
  Window plain(80, 20, 0xFFFFFF), lined(80, 20, 0xFFFFFF);
  Selected a(plain.hdc, Font("Helv", 8));
  Selected b(lined.hdc, win::CreateFont(8, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, "Helv"));
  win::TextOut(plain.hdc, 2, 2, "ab c", 4);
  win::TextOut(lined.hdc, 2, 2, "ab c", 4);
  const int cx = win::LOWORD(win::GetTextExtent(lined.hdc, "ab c", 4));
  win::TEXTMETRIC tm;
  win::GetTextMetrics(lined.hdc, &tm);
  EXPECT_TRUE(tm.tmUnderlined);
  EXPECT_TRUE(tm.tmStruckOut);
  const int underline = 2 + tm.tmAscent + 1;
  for (int x = 2; x < 2 + cx; ++x) EXPECT_EQ(lined.At(x, underline), 0u) << x;
  EXPECT_EQ(lined.At(2 + cx, underline), 0xFFFFFFu);
  int extraRows = 0;
  for (int y = 0; y < 20; ++y) {
    bool differs = false;
    for (int x = 0; x < 80; ++x) differs |= plain.At(x, y) != lined.At(x, y);
    extraRows += differs;
  }
  EXPECT_EQ(extraRows, 2);  // the underline and the strike-out line, nothing else
}

TEST(TextOut, ItalicLeansTheGlyphs) {
  Window upright(40, 20, 0xFFFFFF), italic(40, 20, 0xFFFFFF);
  Selected a(upright.hdc, Font("Arial", -16));
  Selected b(italic.hdc, win::CreateFont(-16, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, "Arial"));
  win::TextOut(upright.hdc, 4, 2, "l", 1);
  win::TextOut(italic.hdc, 4, 2, "l", 1);
  // The stem of an upright l is in one column range at top and bottom; the italic one's
  // top lies to the right of its bottom.
  auto firstInk = [](const Window& w, int y) {
    for (int x = 0; x < 40; ++x)
      if (w.At(x, y) == 0) return x;
    return -1;
  };
  win::TEXTMETRIC tm;
  win::GetTextMetrics(italic.hdc, &tm);
  const int top = 2 + tm.tmInternalLeading + 1, bottom = 2 + tm.tmAscent - 1;
  EXPECT_EQ(firstInk(upright, top), firstInk(upright, bottom));
  EXPECT_GT(firstInk(italic, top), firstInk(italic, bottom));
}

}  // namespace
