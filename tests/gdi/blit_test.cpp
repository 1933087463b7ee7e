// BitBlt's raster operations, StretchBlt's halving, icons, pattern brushes and the
// module's pictures.
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/resources.h"

namespace {

using gdi_test::Selected;
using gdi_test::Window;

// A memory DC holding a colour bitmap of w x h pixels, filled with `fill`.
class MemoryBitmap {
 public:
  MemoryBitmap(int w, int h, uint32_t fill = 0) {
    Window ref(1, 1);
    hdc = win::CreateCompatibleDC(ref.hdc);
    bitmap = win::CreateCompatibleBitmap(ref.hdc, w, h);
    old_ = win::SelectObject(hdc, bitmap);
    pixels = gdi::BitmapSurface(bitmap);
    for (auto& p : pixels->pixels) p = fill;
  }
  ~MemoryBitmap() {
    win::SelectObject(hdc, old_);
    win::DeleteObject(bitmap);
    win::DeleteDC(hdc);
  }
  win::HDC hdc = 0;
  win::HBITMAP bitmap = 0;
  gdi::Surface* pixels = nullptr;

 private:
  win::HGDIOBJ old_ = 0;
};

struct RopCase {
  const char* name;
  win::DWORD rop;
  uint32_t expected;  // for source 0x33CC0F, destination 0x5A5A5A, pattern 0x0F0F0F
};

class BitBltRops : public ::testing::TestWithParam<RopCase> {};

TEST_P(BitBltRops, CombineSourceDestinationAndPattern) {
  MemoryBitmap src(1, 1, 0x33CC0F);
  Window w(1, 1, 0x5A5A5A);
  Selected brush(w.hdc, win::CreateSolidBrush(gdi::ToColorRef(0x0F0F0F)));
  ASSERT_TRUE(win::BitBlt(w.hdc, 0, 0, 1, 1, src.hdc, 0, 0, GetParam().rop));
  EXPECT_EQ(w.At(0, 0), GetParam().expected);
}

constexpr uint32_t S = 0x33CC0F, D = 0x5A5A5A, P = 0x0F0F0F;
INSTANTIATE_TEST_SUITE_P(
    Operations, BitBltRops,
    ::testing::Values(RopCase{"SRCCOPY", win::SRCCOPY, S}, RopCase{"SRCAND", win::SRCAND, S & D},
                      RopCase{"SRCPAINT", win::SRCPAINT, S | D},
                      RopCase{"SRCINVERT", win::SRCINVERT, S ^ D},
                      RopCase{"NOTSRCCOPY", win::NOTSRCCOPY, ~S & 0xFFFFFF},
                      RopCase{"PATCOPY", win::PATCOPY, P},
                      RopCase{"DSTINVERT", win::DSTINVERT, ~D & 0xFFFFFF},
                      RopCase{"BLACKNESS", win::BLACKNESS, 0},
                      RopCase{"WHITENESS", win::WHITENESS, 0xFFFFFF},
                      // Any other code works too: MERGECOPY is pattern AND source,
                      // SRCERASE source AND NOT destination.
                      RopCase{"MERGECOPY", 0x00C000CA, P & S},
                      RopCase{"SRCERASE", 0x00440328, S & ~D & 0xFFFFFF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitBlt, CopiesFromTheSourceOffsetAndStopsAtItsEdge) {
  MemoryBitmap src(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.pixels->At(x, y) = static_cast<uint32_t>(y * 16 + x);
  Window w(8, 8, 0xFFFFFF);
  win::BitBlt(w.hdc, 1, 2, 6, 6, src.hdc, 2, 1, win::SRCCOPY);
  EXPECT_EQ(w.At(1, 2), 0x12u);  // source (2, 1)
  EXPECT_EQ(w.At(2, 4), 0x33u);  // source (3, 3)
  EXPECT_EQ(w.At(3, 2), 0xFFFFFFu);  // past the source's right edge: left alone
  EXPECT_EQ(w.At(0, 2), 0xFFFFFFu);
}

TEST(BitBlt, MonochromeSourceTakesTheTextAndBackgroundColours) {
  win::HBITMAP mono = test::BitmapOf(4, 1, {0xFFFFFF, 0, 0xFFFFFF, 0}, true);
  win::HDC mem = win::CreateCompatibleDC(0);
  win::HGDIOBJ old = win::SelectObject(mem, mono);
  Window w(4, 1);
  win::SetTextColor(w.hdc, win::RGB(255, 0, 0));
  win::BitBlt(w.hdc, 0, 0, 4, 1, mem, 0, 0, win::SRCCOPY);
  EXPECT_EQ(w.At(0, 0), 0xFFFFFFu);  // set bits are white: the background colour
  EXPECT_EQ(w.At(1, 0), 0xFF0000u);  // clear bits black: the text colour
  win::SelectObject(mem, old);
  win::DeleteObject(mono);
  win::DeleteDC(mem);
}

// A 4 x 2 source halved to 2 x 1: each destination pixel has four source pixels, and
// the dropped ones combine as BLACKONWHITE does, by AND.
TEST(StretchBlt, HalvingKeepsTheDarkOfTheDroppedPixels) {
  MemoryBitmap src(4, 2, 0xFFFFFF);
  src.pixels->At(1, 1) = 0x000000;  // a dark pixel that halving drops
  src.pixels->At(2, 0) = 0x00FF00;  // a kept pixel of the right half
  src.pixels->At(3, 1) = 0xFF00FF;
  MemoryBitmap dst(2, 1, 0x123456);
  win::StretchBlt(dst.hdc, 0, 0, 2, 1, src.hdc, 0, 0, 4, 2, win::SRCCOPY);
  EXPECT_EQ(dst.pixels->At(0, 0), 0x000000u);
  EXPECT_EQ(dst.pixels->At(1, 0), 0x00FF00u & 0xFF00FFu);
}

TEST(StretchBlt, EnlargingRepeatsPixelsAndNegativeWidthMirrors) {
  MemoryBitmap src(2, 1);
  src.pixels->At(0, 0) = 0x111111;
  src.pixels->At(1, 0) = 0x222222;
  Window w(4, 2, 0xFFFFFF);
  win::StretchBlt(w.hdc, 0, 0, 4, 1, src.hdc, 0, 0, 2, 1, win::SRCCOPY);
  EXPECT_EQ(w.At(0, 0), 0x111111u);
  EXPECT_EQ(w.At(1, 0), 0x111111u);
  EXPECT_EQ(w.At(2, 0), 0x222222u);
  EXPECT_EQ(w.At(3, 0), 0x222222u);
  win::StretchBlt(w.hdc, 2, 1, -2, 1, src.hdc, 0, 0, 2, 1, win::SRCCOPY);
  EXPECT_EQ(w.At(0, 1), 0x222222u);
  EXPECT_EQ(w.At(1, 1), 0x111111u);
  EXPECT_EQ(w.At(2, 1), 0xFFFFFFu);
}

TEST(DrawIcon, MaskKeepsTheBackgroundImageShowsElsewhere) {
  gdi::IconImage icon;
  icon.image = gdi::Surface(3, 1, 0);
  icon.mask = gdi::Surface(3, 1, 0);
  icon.image.At(0, 0) = 0xFF0000;  // opaque red
  icon.mask.At(1, 0) = 0xFFFFFF;   // transparent
  icon.mask.At(2, 0) = 0xFFFFFF;   // transparent with image set: inverts the screen
  icon.image.At(2, 0) = 0xFFFFFF;
  win::HICON h = gdi::CreateIconFromImage(icon);
  Window w(5, 2, 0x00FFFF, win::POINT{1, 1}, 7, 4);
  ASSERT_TRUE(win::DrawIcon(w.hdc, 1, 1, h));
  EXPECT_EQ(w.At(1, 1), 0xFF0000u);
  EXPECT_EQ(w.At(2, 1), 0x00FFFFu);
  EXPECT_EQ(w.At(3, 1), 0xFF0000u);
  EXPECT_EQ(w.At(0, 1), 0x00FFFFu);
  EXPECT_FALSE(win::DrawIcon(w.hdc, 0, 0, 0));
  win::DestroyIcon(h);
}

TEST(Thumbnail, IconOnBackgroundHalvedDarkWins) {
  // The launcher's thumbnail: fill 32 x 32 with the panel brush, draw the icon, halve.
  Window ref(1, 1);
  const gdi::ObjectCounts before = gdi::LiveObjects();
  win::HDC small = win::CreateCompatibleDC(ref.hdc), large = win::CreateCompatibleDC(ref.hdc);
  win::HBITMAP thumb = win::CreateCompatibleBitmap(ref.hdc, 16, 16);
  win::HBITMAP big = win::CreateCompatibleBitmap(ref.hdc, 32, 32);
  win::HGDIOBJ oldSmall = win::SelectObject(small, thumb), oldLarge = win::SelectObject(large, big);
  win::HBRUSH cyan = win::CreateSolidBrush(win::RGB(0, 255, 255));
  win::HGDIOBJ oldBrush = win::SelectObject(large, cyan);
  win::Rectangle(large, -1, -1, 33, 33);
  gdi::IconImage icon{gdi::Surface(32, 32, 0), gdi::Surface(32, 32, 0xFFFFFF)};
  icon.image.At(5, 5) = 0x000080;  // one opaque navy pixel at an odd position
  icon.mask.At(5, 5) = 0;
  win::HICON h = gdi::CreateIconFromImage(icon);
  win::DrawIcon(large, 0, 0, h);
  win::StretchBlt(small, 0, 0, 16, 16, large, 0, 0, 32, 32, win::SRCCOPY);
  const gdi::Surface* s = gdi::BitmapSurface(thumb);
  EXPECT_EQ(s->At(2, 2), 0x000080u & 0x00FFFFu);  // ANDed with the cyan it sat among
  EXPECT_EQ(s->At(3, 3), 0x00FFFFu);
  win::SelectObject(large, oldBrush);
  win::SelectObject(small, oldSmall);
  win::SelectObject(large, oldLarge);
  win::DeleteObject(cyan);
  win::DeleteObject(big);
  win::DeleteDC(small);
  win::DeleteDC(large);
  win::DestroyIcon(h);
  win::DeleteObject(thumb);
  EXPECT_EQ(gdi::LiveObjects(), before);
}

// An 8 x 8 pattern whose pixel (0, 0) alone is black.
win::HBRUSH MarkedPatternBrush() {
  Window ref(1, 1);
  win::HBITMAP b = win::CreateCompatibleBitmap(ref.hdc, 8, 8);
  for (auto& p : gdi::BitmapSurface(b)->pixels) p = 0xFFFFFF;
  gdi::BitmapSurface(b)->At(0, 0) = 0;
  win::HBRUSH brush = win::CreatePatternBrush(b);
  win::DeleteObject(b);  // the brush keeps its own copy
  return brush;
}

TEST(PatternBrush, TilesFromTheDeviceOriginOfTheWindow) {
  // The client area starts at (3, 2) on the surface: the pattern follows the client.
  Window w(20, 20, 0x808080, win::POINT{3, 2}, 30, 30);
  win::HBRUSH brush = MarkedPatternBrush();
  win::RECT all{0, 0, 20, 20};
  win::FillRect(w.hdc, &all, brush);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(w.At(x, y), (x % 8 == 0 && y % 8 == 0) ? 0u : 0xFFFFFFu) << x << "," << y;
  // Logical origins move the drawing, not the pattern.
  win::SetViewportOrg(w.hdc, 5, 5);
  win::FillRect(w.hdc, &all, brush);
  EXPECT_EQ(w.At(8, 8), 0u);
  EXPECT_EQ(w.At(5, 5), 0xFFFFFFu);
  win::DeleteObject(brush);
}

// A tiny module directory of this suite's own.
const res::Picture kBitmap{3, 2, {1, 2, 3, 4, 5, 6}, {}, 0, 0};
const res::Picture kIcon{2, 1, {0xFF0000, 0x000000}, {0, 1}, 0, 0};
const res::Picture kCursor{1, 1, {0}, {1}, 5, 0};
const res::Entry kEntries[] = {
    {res::Kind::Bitmap, "GDITESTBMP", -1, &kBitmap, nullptr},
    {res::Kind::Icon, "GDITESTICON", -1, &kIcon, nullptr},
    {res::Kind::Cursor, nullptr, 31004, &kCursor, nullptr},
};
const bool registered = [] {
  res::RegisterModule(kEntries, 3);
  return true;
}();

TEST(Resources, BitmapsAreNewObjectsIconsAndCursorsShared) {
  ASSERT_TRUE(registered);
  const gdi::ObjectCounts before = gdi::LiveObjects();
  win::HBITMAP b = win::LoadBitmap(win::kProgramInstance, "gditestbmp");
  ASSERT_NE(b, 0);
  const gdi::Surface* s = gdi::BitmapSurface(b);
  EXPECT_EQ(s->width, 3);
  EXPECT_EQ(s->At(2, 1), 6u);
  EXPECT_EQ(gdi::LiveObjects().bitmaps, before.bitmaps + 1);
  EXPECT_TRUE(win::DeleteObject(b));

  win::HICON icon = win::LoadIcon(win::kProgramInstance, "GDITESTICON");
  ASSERT_NE(icon, 0);
  EXPECT_EQ(win::LoadIcon(win::kProgramInstance, "GDITESTICON"), icon);
  const gdi::IconImage* image = gdi::GetIconImage(icon);
  EXPECT_EQ(image->mask.At(0, 0), 0x000000u);
  EXPECT_EQ(image->mask.At(1, 0), 0xFFFFFFu);
  EXPECT_TRUE(win::DestroyIcon(icon));  // harmless on a shared icon
  EXPECT_NE(gdi::GetIconImage(icon), nullptr);

  win::HCURSOR cursor = win::LoadCursor(win::kProgramInstance, win::MAKEINTRESOURCE(31004));
  ASSERT_NE(cursor, 0);
  EXPECT_EQ(gdi::GetIconImage(cursor)->hotX, 5);
  EXPECT_TRUE(win::DestroyCursor(cursor));
  EXPECT_EQ(gdi::LiveObjects(), before);

  EXPECT_EQ(win::LoadBitmap(win::kProgramInstance, "NOSUCHBITMAP"), 0);
  EXPECT_EQ(win::LoadIcon(win::kProgramInstance, "I2"), 0);
  EXPECT_EQ(win::LoadCursor(win::kProgramInstance, win::MAKEINTRESOURCE(31005)), 0);
  EXPECT_EQ(win::LoadBitmap(0, "GDITESTBMP"), 0);  // another module has none of ours
}

TEST(Resources, EachLoadedBitmapIsItsOwnCopyOfThePicture) {
  ASSERT_TRUE(registered);
  const gdi::ObjectCounts before = gdi::LiveObjects();
  win::HBITMAP first = win::LoadBitmap(win::kProgramInstance, "GDITESTBMP");
  win::HBITMAP second = win::LoadBitmap(win::kProgramInstance, "GDITESTBMP");
  ASSERT_NE(first, 0);
  ASSERT_NE(second, 0);
  EXPECT_NE(first, second);
  win::BITMAP bm{};
  ASSERT_EQ(win::GetObject(second, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 3);
  EXPECT_EQ(bm.bmHeight, 2);
  // Drawing on one leaves the other, and every later load, as the picture is.
  win::HDC mem = win::CreateCompatibleDC(0);
  win::HGDIOBJ old = win::SelectObject(mem, first);
  win::PatBlt(mem, 0, 0, 1, 1, win::WHITENESS);
  win::SelectObject(mem, old);
  win::DeleteDC(mem);
  EXPECT_EQ(gdi::BitmapSurface(first)->At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(gdi::BitmapSurface(second)->At(0, 0), 1u);
  EXPECT_TRUE(win::DeleteObject(first));
  win::HBITMAP third = win::LoadBitmap(win::kProgramInstance, "GDITESTBMP");
  ASSERT_NE(third, 0);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(gdi::BitmapSurface(third)->At(i % 3, i / 3), static_cast<uint32_t>(i + 1));
  EXPECT_EQ(gdi::BitmapSurface(second)->At(0, 0), 1u);  // the first one's deletion took nothing
  // A fresh load blitted onto itself, one pixel to the right: 1 2 3 / 4 5 6 becomes
  // 1 1 2 / 4 4 5, and the picture stays as it was for the others.
  win::HDC self = win::CreateCompatibleDC(0);
  old = win::SelectObject(self, third);
  EXPECT_TRUE(win::BitBlt(self, 1, 0, 2, 2, self, 0, 0, win::SRCCOPY));
  win::SelectObject(self, old);
  win::DeleteDC(self);
  const uint32_t moved[] = {1, 1, 2, 4, 4, 5};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(gdi::BitmapSurface(third)->At(i % 3, i / 3), moved[i]);
  EXPECT_EQ(gdi::BitmapSurface(second)->At(1, 0), 2u);
  EXPECT_TRUE(win::DeleteObject(second));
  EXPECT_TRUE(win::DeleteObject(third));
  EXPECT_EQ(gdi::LiveObjects(), before);
}

}  // namespace

namespace {

TEST(Monochrome, DrawingOnAMonochromeBitmapGivesBlackOrWhite) {
  win::HDC mem = win::CreateCompatibleDC(0);
  win::HBITMAP mono = win::CreateCompatibleBitmap(mem, 4, 1);  // monochrome, as Windows
  win::HGDIOBJ old = win::SelectObject(mem, mono);
  auto fill = [&](int x, win::COLORREF colour) {
    const win::RECT dot{static_cast<int16_t>(x), 0, static_cast<int16_t>(x + 1), 1};
    const win::HBRUSH brush = win::CreateSolidBrush(colour);
    win::FillRect(mem, &dot, brush);
    win::DeleteObject(brush);
  };
  fill(0, win::RGB(200, 200, 200));  // light: white
  fill(1, win::RGB(0, 0, 255));      // dark: black
  const gdi::Surface* s = gdi::BitmapSurface(mono);
  EXPECT_EQ(s->At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(s->At(1, 0), 0x000000u);
  // Colour reaching it by BitBlt is white where it equals the source's background.
  MemoryBitmap colour(4, 1, 0x00FF00);
  colour.pixels->At(3, 0) = 0xFFFFFF;
  win::BitBlt(mem, 0, 0, 4, 1, colour.hdc, 0, 0, win::SRCCOPY);
  EXPECT_EQ(s->At(2, 0), 0x000000u);
  EXPECT_EQ(s->At(3, 0), 0xFFFFFFu);
  win::SelectObject(mem, old);
  win::DeleteObject(mono);
  win::DeleteDC(mem);
}

}  // namespace
