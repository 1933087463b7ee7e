// The handle table and DC state: counts, refusing to delete what is selected, stock
// objects, saved states and the screen DC.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "gdi_fixture.h"
#include "platform/gdi/handle_table.h"

namespace {

using gdi_test::Window;

// The tests create objects through the Windows calls, select them into DCs and check what the
// handle table then allows and counts. The table is shared by the whole process, so counts are
// compared with a snapshot taken in the same test, not with fixed numbers. An object can be
// deleted only once no DC, and no saved state of a DC, holds it, which is why the cleanup first
// selects the previous object back or deletes the DC. Later tests cover the state a DC starts
// with, saves and restores, and the screen DC.
win::HFONT HelvFont() { return win::CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv"); }

TEST(Objects, EachKindIsCountedUntilDeleted) {
  const gdi::ObjectCounts before = gdi::LiveObjects();
  win::HDC mem = win::CreateCompatibleDC(0);
  win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, win::RGB(1, 2, 3));
  win::HBRUSH brush = win::CreateSolidBrush(win::RGB(4, 5, 6));
  win::HFONT font = HelvFont();
  win::HBITMAP bitmap = win::CreateCompatibleBitmap(mem, 4, 4);
  gdi::IconImage image{gdi::Surface(2, 2), gdi::Surface(2, 2)};
  win::HICON icon = gdi::CreateIconFromImage(image);
  for (win::HANDLE h : {mem, pen, brush, font, bitmap, icon}) EXPECT_NE(h, 0);

  gdi::ObjectCounts expected = before;
  // The memory DC adds one to the DCs only: the bitmap it starts with does not show in the count,
  // so bitmaps rise by one for the one created here.
  ++expected.dcs, ++expected.pens, ++expected.brushes, ++expected.fonts, ++expected.bitmaps,
      ++expected.icons;
  EXPECT_EQ(gdi::LiveObjects(), expected);

  // Nothing here was ever selected, so each deletion succeeds at once and the counts return to the
  // snapshot.
  EXPECT_TRUE(win::DeleteObject(pen));
  EXPECT_TRUE(win::DeleteObject(brush));
  EXPECT_TRUE(win::DeleteObject(font));
  EXPECT_TRUE(win::DeleteObject(bitmap));
  EXPECT_TRUE(win::DestroyIcon(icon));
  EXPECT_TRUE(win::DeleteDC(mem));
  EXPECT_EQ(gdi::LiveObjects(), before);
  // A handle that was freed names nothing any more.
  EXPECT_FALSE(win::DeleteObject(pen));
  EXPECT_FALSE(win::DestroyIcon(icon));
}

// If the number came back at once, a stale handle kept by a caller would silently name the new
// pen.
TEST(Objects, FreedNumbersAreNotHandedOutAgainAtOnce) {
  win::HPEN first = win::CreatePen(win::PS_SOLID, 1, 0);
  ASSERT_TRUE(win::DeleteObject(first));
  win::HPEN second = win::CreatePen(win::PS_SOLID, 1, 0);
  EXPECT_NE(first, second);
  win::DeleteObject(second);
}

TEST(Objects, HandleOneIsNeverHandedOut) {
  // ExtractIcon answers 1 for "not a program", so no object may ever carry that number:
  // not the first one a process makes, and not after the numbers run out and wrap.
  win::HPEN first = win::CreatePen(win::PS_SOLID, 1, 0);
  ASSERT_NE(first, 0);
  EXPECT_EQ(gdi::FindObject(1), nullptr);
  // Keeps every handle so the pens stay alive while the loop below creates more; it ends when
  // CreatePen returns 0 because no number is left.
  std::vector<win::HPEN> all{first};
  while (win::HPEN h = win::CreatePen(win::PS_SOLID, 1, 0)) all.push_back(h);
  EXPECT_EQ(std::count(all.begin(), all.end(), 1), 0);
  // Empties the table again, both for the reuse check that follows and for tests that run later in
  // the same process.
  for (win::HPEN h : all) win::DeleteObject(h);
  // Once freed numbers are handed out again, 1 is still not among them.
  win::HPEN reused = win::CreatePen(win::PS_SOLID, 1, 0);
  EXPECT_NE(reused, 0);
  EXPECT_NE(reused, 1);
  win::DeleteObject(reused);
}

TEST(Objects, WrongKindsAreRefused) {
  Window w(4, 4);
  win::HDC mem = win::CreateCompatibleDC(w.hdc);
  EXPECT_FALSE(win::DeleteObject(mem));  // a DC is no drawing object
  EXPECT_FALSE(win::DeleteDC(w.hdc));    // a window DC goes back through ReleaseDC
  win::HBITMAP bitmap = win::CreateCompatibleBitmap(w.hdc, 2, 2);
  EXPECT_EQ(win::SelectObject(w.hdc, bitmap), 0);  // bitmaps go into memory DCs only
  EXPECT_EQ(win::SelectObject(w.hdc, 0), 0);
  // Succeeds only because the refused SelectObject above left the bitmap unselected.
  EXPECT_TRUE(win::DeleteObject(bitmap));
  EXPECT_TRUE(win::DeleteDC(mem));
}

// One kind of object for the test below; make receives the memory DC, which only the bitmap case
// needs.
struct SelectedCase {
  const char* name;
  std::function<win::HGDIOBJ(win::HDC)> make;
};

class DeletingSelected : public ::testing::TestWithParam<SelectedCase> {};

// Deletes an object while a DC holds it, expects a refusal that leaves the counts alone, then
// deselects it and deletes it for real.
TEST_P(DeletingSelected, IsRefusedAndTheObjectStaysUsable) {
  win::HDC mem = win::CreateCompatibleDC(0);
  win::HGDIOBJ object = GetParam().make(mem);
  ASSERT_NE(object, 0);
  win::HGDIOBJ previous = win::SelectObject(mem, object);
  // A fresh DC already holds an object of each kind, so the previous handle is never 0; a 0 would
  // mean the selection was refused.
  ASSERT_NE(previous, 0);
  const gdi::ObjectCounts selected = gdi::LiveObjects();
  EXPECT_FALSE(win::DeleteObject(object));
  EXPECT_EQ(gdi::LiveObjects(), selected);
  // Still there: selecting the previous object back gives it.
  EXPECT_EQ(win::SelectObject(mem, previous), object);
  EXPECT_TRUE(win::DeleteObject(object));
  win::DeleteDC(mem);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeletingSelected,
    ::testing::Values(
        SelectedCase{"pen", [](win::HDC) { return win::CreatePen(win::PS_SOLID, 1, 0xFF); }},
        SelectedCase{"brush", [](win::HDC) { return win::CreateSolidBrush(0xFF); }},
        SelectedCase{"font", [](win::HDC) { return HelvFont(); }},
        SelectedCase{"bitmap",
                     [](win::HDC dc) { return win::CreateCompatibleBitmap(dc, 3, 3); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The pen is still selected when the DC goes, so deleting the DC has to drop its hold; otherwise
// the pen could never be deleted.
TEST(Objects, DeletingADcReleasesWhatWasSelectedInIt) {
  win::HDC mem = win::CreateCompatibleDC(0);
  win::HPEN pen = win::CreatePen(win::PS_SOLID, 1, 0);
  win::SelectObject(mem, pen);
  EXPECT_FALSE(win::DeleteObject(pen));
  win::DeleteDC(mem);
  EXPECT_TRUE(win::DeleteObject(pen));
}

TEST(Objects, ABitmapGoesIntoOneMemoryDcAtATime) {
  win::HDC a = win::CreateCompatibleDC(0), b = win::CreateCompatibleDC(0);
  Window w(2, 2);
  win::HBITMAP bitmap = win::CreateCompatibleBitmap(w.hdc, 2, 2);
  win::HGDIOBJ old = win::SelectObject(a, bitmap);
  EXPECT_NE(old, 0);
  // Refused while the first DC holds the bitmap; the same call succeeds once that DC has its old
  // bitmap back.
  EXPECT_EQ(win::SelectObject(b, bitmap), 0);
  win::SelectObject(a, old);
  EXPECT_NE(win::SelectObject(b, bitmap), 0);
  // The bitmap is still selected here, and deleting the DC is what frees it for DeleteObject.
  win::DeleteDC(b);
  win::DeleteDC(a);
  EXPECT_TRUE(win::DeleteObject(bitmap));
}

TEST(Objects, StockObjectsAreNeitherCountedNorFreed) {
  const gdi::ObjectCounts before = gdi::LiveObjects();
  win::HGDIOBJ black = win::GetStockObject(win::BLACK_PEN);
  win::HGDIOBJ font = win::GetStockObject(win::SYSTEM_FONT);
  ASSERT_NE(black, 0);
  ASSERT_NE(font, 0);
  EXPECT_EQ(win::GetStockObject(win::BLACK_PEN), black);
  // Deleting a stock object reports success but does nothing: the count stays the same and the pen
  // still draws below.
  EXPECT_TRUE(win::DeleteObject(black));
  EXPECT_EQ(gdi::LiveObjects(), before);
  Window w(4, 1, 0xFFFFFF);
  win::SelectObject(w.hdc, black);
  win::MoveTo(w.hdc, 0, 0);
  // LineTo leaves out its end point, so the line to x = 4 covers pixels 0 to 3 and fills the row.
  win::LineTo(w.hdc, 4, 0);
  EXPECT_EQ(w.At(3, 0), 0x000000u);
  // An index that names no stock object gives 0.
  EXPECT_EQ(win::GetStockObject(99), 0);
}

TEST(Objects, MemoryDcStartsWithAOneByOneMonochromeBitmap) {
  Window w(2, 2);
  win::HDC mem = win::CreateCompatibleDC(w.hdc);
  win::HBITMAP colour = win::CreateCompatibleBitmap(w.hdc, 5, 3);
  // Selecting another bitmap is how the test gets hold of the initial one, since SelectObject
  // returns what was there before.
  win::HBITMAP stock = win::SelectObject(mem, colour);
  win::BITMAP bm;
  ASSERT_EQ(win::GetObject(stock, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // A bitmap compatible with a window is colour and starts black.
  ASSERT_EQ(win::GetObject(colour, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(gdi::BitmapSurface(colour)->At(4, 2), 0x000000u);
  // Must come before the next creation: the new bitmap takes its format from the one now selected,
  // and with the colour bitmap still in place it would not be monochrome.
  win::SelectObject(mem, stock);
  // One compatible with the fresh memory DC is monochrome, as in Windows.
  win::HBITMAP mono = win::CreateCompatibleBitmap(mem, 4, 4);
  ASSERT_EQ(win::GetObject(mono, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  win::DeleteObject(mono);
  win::DeleteObject(colour);
  win::DeleteDC(mem);
}

// Each setter returns the value it replaces, so the first call shows the default and a second call
// or a getter shows that the new value was kept.
TEST(DcState, DefaultsAndPreviousValues) {
  Window w(2, 2);
  EXPECT_EQ(win::GetTextColor(w.hdc), win::RGB(0, 0, 0));
  EXPECT_EQ(win::SetTextColor(w.hdc, 0x123456), win::RGB(0, 0, 0));
  EXPECT_EQ(win::GetTextColor(w.hdc), 0x123456u);
  EXPECT_EQ(win::SetBkMode(w.hdc, win::TRANSPARENT), win::OPAQUE);
  EXPECT_EQ(win::SetTextAlign(w.hdc, 6), win::TA_LEFT | win::TA_TOP);
  EXPECT_EQ(win::SetMapMode(w.hdc, win::MM_TEXT), win::MM_TEXT);
  EXPECT_EQ(win::MoveTo(w.hdc, 7, -3), static_cast<win::DWORD>(win::MAKELONG(0, 0)));
  // The position comes back packed, x in the low word and y in the high one as 16-bit values: (7,
  // -3) is 0xFFFD0007.
  EXPECT_EQ(win::MoveTo(w.hdc, 1, 1), static_cast<win::DWORD>(win::MAKELONG(7, -3)));
  EXPECT_EQ(win::SetViewportOrg(w.hdc, 5, 6), 0u);
  EXPECT_EQ(win::GetViewportOrg(w.hdc), static_cast<win::DWORD>(win::MAKELONG(5, 6)));
}

TEST(DcState, RestoreDcBringsBackTheSavedStateAndItsObjects) {
  Window w(4, 4);
  // Colours passed to the calls keep red in the low byte, so this is 0x0000FF here but reads back
  // from the surface as 0xFF0000.
  win::HPEN red = win::CreatePen(win::PS_SOLID, 1, win::RGB(255, 0, 0));
  win::HGDIOBJ stockPen = win::SelectObject(w.hdc, red);
  win::SetTextColor(w.hdc, 0x0000FF);
  const int level = win::SaveDC(w.hdc);
  ASSERT_EQ(level, 1);
  win::SelectObject(w.hdc, stockPen);
  win::SetTextColor(w.hdc, 0x00FF00);
  // Had this origin survived the restore, the line drawn below would start at pixel (3, 3) and
  // leave (0, 0) white.
  win::SetViewportOrg(w.hdc, 3, 3);
  // The saved state still holds the red pen.
  EXPECT_FALSE(win::DeleteObject(red));
  // A level of -1 means the most recently saved state, and restoring it also removes it, so a
  // second restore fails.
  ASSERT_TRUE(win::RestoreDC(w.hdc, -1));
  EXPECT_EQ(win::GetTextColor(w.hdc), 0x0000FFu);
  win::MoveTo(w.hdc, 0, 0);
  win::LineTo(w.hdc, 2, 0);
  EXPECT_EQ(w.At(0, 0), 0xFF0000u);  // red pen, viewport origin back at (0, 0)
  EXPECT_FALSE(win::RestoreDC(w.hdc, -1));  // nothing saved any more
  // The restore selected the red pen again, so it has to leave the DC before it can be deleted.
  win::SelectObject(w.hdc, stockPen);
  EXPECT_TRUE(win::DeleteObject(red));
}

TEST(ScreenDc, ReportsTheScreenSizeAndServesAsACompatibilitySource) {
  gdi::SetScreenSize(1024, 768);
  win::HDC screen = gdi::CreateScreenDC();
  EXPECT_EQ(win::GetDeviceCaps(screen, win::HORZRES), 1024);
  EXPECT_EQ(win::GetDeviceCaps(screen, win::VERTRES), 768);
  win::HDC mem = win::CreateCompatibleDC(screen);
  EXPECT_NE(mem, 0);
  // Drawing on the desktop changes nothing of ours and does not fail.
  EXPECT_TRUE(win::Rectangle(screen, 0, 0, 10, 10));
  win::DeleteDC(mem);
  gdi::DestroySurfaceDC(screen);
  // The size is set before a new DC is created, which must report the new width and not the one
  // from the first half.
  gdi::SetScreenSize(640, 480);
  win::HDC again = gdi::CreateScreenDC();
  EXPECT_EQ(win::GetDeviceCaps(again, win::HORZRES), 640);
  gdi::DestroySurfaceDC(again);
}

}  // namespace
