// Objects a paint creates and deletes every second reuse the records of deleted ones: a
// reused record must draw exactly like a new one, and carry nothing of its last life.
// Texts outside the clip are skipped before any glyph is looked at: what they would have
// drawn inside it must still be drawn.
#include <gtest/gtest.h>

#include <vector>

#include "gdi_fixture.h"
#include "platform/gdi/handle_table.h"

namespace {

using gdi_test::Window;

win::HFONT HelvFont() { return win::CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv"); }

// One paint the way the dashboard makes it: a filled, outlined box, a pie with a brush of
// its own, a text, and a picture blitted from a memory DC, every object made and deleted.
void PaintOnce(win::HDC dc) {
  const win::HBRUSH fill = win::CreateSolidBrush(win::RGB(255, 255, 128));
  const win::HPEN outline = win::CreatePen(win::PS_SOLID, 0, win::RGB(0, 0, 128));
  win::HGDIOBJ oldBrush = win::SelectObject(dc, fill);
  win::HGDIOBJ oldPen = win::SelectObject(dc, outline);
  win::Rectangle(dc, 2, 2, 60, 20);
  win::SelectObject(dc, oldPen);
  win::SelectObject(dc, oldBrush);
  win::DeleteObject(outline);
  win::DeleteObject(fill);

  const win::HBRUSH blue = win::CreateSolidBrush(win::RGB(0, 0, 255));
  oldBrush = win::SelectObject(dc, blue);
  win::Pie(dc, 5, 25, 45, 65, 40, 40, 5, 44);
  win::SelectObject(dc, oldBrush);
  win::DeleteObject(blue);

  const win::HFONT font = HelvFont();
  const win::HGDIOBJ oldFont = win::SelectObject(dc, font);
  win::SetBkMode(dc, win::TRANSPARENT);
  win::SetTextColor(dc, win::RGB(0, 0, 128));
  win::TextOut(dc, 4, 6, "Time - 1:05:09", 14);
  win::SelectObject(dc, oldFont);
  win::DeleteObject(font);

  const win::HDC mem = win::CreateCompatibleDC(dc);
  const win::HBITMAP picture = win::CreateCompatibleBitmap(dc, 8, 8);
  const win::HGDIOBJ oldBitmap = win::SelectObject(mem, picture);
  win::PatBlt(mem, 0, 0, 8, 8, win::BLACKNESS);
  win::PatBlt(mem, 2, 2, 4, 4, win::WHITENESS);
  win::BitBlt(dc, 50, 40, 8, 8, mem, 0, 0, win::SRCCOPY);
  win::SelectObject(mem, oldBitmap);
  win::DeleteObject(picture);
  win::DeleteDC(mem);
}

// Objects of every kind that leave state behind in their records, deleted again.
void LeaveStateBehind() {
  std::vector<uint32_t> checks(64);
  for (int i = 0; i < 64; ++i) checks[static_cast<size_t>(i)] = (i / 8 + i) % 2 ? 0xFFFFFF : 0;
  const win::HBITMAP mono = test::BitmapOf(8, 8, checks, true);
  win::DeleteObject(win::CreatePatternBrush(mono));
  win::DeleteObject(mono);
  win::DeleteObject(win::CreatePen(win::PS_NULL, 3, win::RGB(9, 9, 9)));
  const win::HDC mem = win::CreateCompatibleDC(0);
  win::SetTextColor(mem, win::RGB(1, 2, 3));
  win::SetBkMode(mem, win::TRANSPARENT);
  win::SetViewportOrg(mem, 7, 7);
  win::SaveDC(mem);
  win::DeleteDC(mem);
  gdi::Surface small(4, 4);
  const win::HDC clipped = gdi::CreateSurfaceDC(&small, {}, gdi::Region(win::RECT{0, 0, 1, 1}));
  gdi::DestroySurfaceDC(clipped);
}

TEST(ObjectReuse, APaintMadeAgainAndAgainGivesTheSamePixels) {
  Window first(80, 70, 0xC0C0C0);
  PaintOnce(first.hdc);
  const gdi::ObjectCounts live = gdi::LiveObjects();
  for (int round = 0; round < 5; ++round) {
    LeaveStateBehind();
    Window again(80, 70, 0xC0C0C0);
    PaintOnce(again.hdc);
    ASSERT_EQ(again.surface.pixels, first.surface.pixels) << "round " << round;
  }
  EXPECT_EQ(gdi::LiveObjects(), live);
}

TEST(ObjectReuse, AReusedRecordStartsAsANewOne) {
  LeaveStateBehind();
  // A solid brush drawn where a pattern brush's record was: no pattern in it.
  Window w(16, 16, 0xFFFFFF);
  const win::HBRUSH red = win::CreateSolidBrush(win::RGB(255, 0, 0));
  const win::RECT all{0, 0, 16, 16};
  win::FillRect(w.hdc, &all, red);
  win::DeleteObject(red);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(w.At(x, y), 0xFF0000u) << x << "," << y;

  // A memory DC where one with a changed state and a small clip was: the defaults, and
  // drawing reaches its whole bitmap.
  const win::HDC mem = win::CreateCompatibleDC(0);
  EXPECT_EQ(win::GetTextColor(mem), win::RGB(0, 0, 0));
  EXPECT_EQ(win::SetBkMode(mem, win::OPAQUE), win::OPAQUE);
  EXPECT_EQ(win::GetViewportOrg(mem), 0u);
  EXPECT_EQ(win::RestoreDC(mem, -1), win::FALSE);  // no saved state
  const win::HBITMAP bitmap = win::CreateCompatibleBitmap(w.hdc, 4, 4);
  const win::HGDIOBJ old = win::SelectObject(mem, bitmap);
  win::PatBlt(mem, 0, 0, 4, 4, win::WHITENESS);
  EXPECT_EQ(gdi::BitmapSurface(bitmap)->At(3, 3), 0xFFFFFFu);
  win::SelectObject(mem, old);
  win::DeleteObject(bitmap);
  win::DeleteDC(mem);
}

TEST(ObjectReuse, ATextCutByTheClipDrawsWhatFallsInside) {
  // The text drawn whole, then again with only a box of it allowed: inside the box the
  // pixels must be the same, wherever the box lies against the text.
  const char* text = "Free Mem: 4000000 Kb";
  auto draw = [&](Window& w) {
    const win::HFONT font = HelvFont();
    const win::HGDIOBJ old = win::SelectObject(w.hdc, font);
    win::SetBkMode(w.hdc, win::TRANSPARENT);
    win::SetTextAlign(w.hdc, win::TA_CENTER | win::TA_TOP);
    win::TextOut(w.hdc, 60, 10, text, 20);
    win::SelectObject(w.hdc, old);
    win::DeleteObject(font);
  };
  Window whole(120, 30, 0xFFFFFF);
  draw(whole);
  const win::RECT boxes[] = {
      {0, 0, 120, 30},   // everything
      {0, 0, 12, 30},    // the text's first letters only
      {100, 0, 120, 30}, // its last ones
      {0, 16, 120, 17},  // one row through it
      {59, 12, 61, 14},  // a few pixels in its middle
      {0, 0, 120, 9},    // just above it
      {0, 22, 120, 30},  // below it, with its descenders
  };
  for (const win::RECT& box : boxes) {
    Window cut(120, 30, 0xFFFFFF);
    gdi::SetSurfaceDCClip(cut.hdc, {}, gdi::Region(box));
    draw(cut);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 120; ++x) {
        const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        ASSERT_EQ(cut.At(x, y), inside ? whole.At(x, y) : 0xFFFFFFu)
            << "box " << box.left << "," << box.top << " at " << x << "," << y;
      }
  }
}

}  // namespace
