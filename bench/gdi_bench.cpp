// The cost of one dashboard paint on the software raster, and of cached text.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_services.h"
#include "platform/kernel/kernel.h"

namespace {

// The DC draws into the surface by address, so the surface is declared first and the destructor
// gives up the DC while the surface still exists.
struct Client {
  gdi::Surface surface{320, 100, 0xC0C0C0};
  win::HDC hdc = gdi::CreateSurfaceDC(&surface, {0, 0}, gdi::Region(win::RECT{0, 0, 320, 100}));
  ~Client() { gdi::DestroySurfaceDC(hdc); }
};

// Puts the previous font back, so the caller may delete its own font straight afterwards.
// Alignment, colour and background mode stay set in the DC.
void Text(win::HDC hdc, win::HFONT font, int align, int x, int y, const char* s) {
  win::HGDIOBJ old = win::SelectObject(hdc, font);
  win::SetTextAlign(hdc, align);
  win::SetTextColor(hdc, 0x00800000);
  win::SetBkMode(hdc, win::TRANSPARENT);
  win::TextOut(hdc, x, y, s, static_cast<int>(std::strlen(s)));
  win::SelectObject(hdc, old);
}

// The caption's lines, rectangle and title, the gauge's texts, dial and pie, and the
// clock box, with every object made and deleted as the paint does.
void PaintDashboard(win::HDC hdc, win::HFONT small) {
  win::HPEN grey = win::CreatePen(win::PS_SOLID, 1, win::RGB(128, 128, 128));
  win::HGDIOBJ oldPen = win::SelectObject(hdc, grey);
  win::MoveTo(hdc, 319, -1);
  win::LineTo(hdc, 319, 19);
  // LineTo leaves out its end point, so going from -1 to 320 covers columns 0 to 319, the
  // surface's full width; column -1 is clipped.
  win::MoveTo(hdc, -1, 20);
  win::LineTo(hdc, 320, 20);
  // The old pen goes back before the delete, since GDI objects must not be deleted while selected;
  // the brushes and the bitmap below follow the same order.
  win::SelectObject(hdc, oldPen);
  win::DeleteObject(grey);
  win::HBRUSH caption = win::CreateSolidBrush(win::RGB(0, 0, 128));
  win::HGDIOBJ oldBrush = win::SelectObject(hdc, caption);
  win::Rectangle(hdc, 1, 1, 318, 19);
  win::SelectObject(hdc, oldBrush);
  win::DeleteObject(caption);
  win::HFONT title = win::CreateFont(12, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  Text(hdc, title, 6, 161, 3, "Trelvio 3.10");
  win::DeleteObject(title);

  Text(hdc, small, 6, 52, 24, "Free Mem: 12345678 Kb");
  Text(hdc, small, 6, 52, 80, "Free Res: 57%");
  win::HBITMAP meter = win::LoadBitmap(win::kProgramInstance, "METER");
  // Without the resource, a bitmap of the same 64 x 36 size keeps the copy's cost in the
  // measurement.
  if (!meter) meter = win::CreateCompatibleBitmap(hdc, 64, 36);
  win::HDC mem = win::CreateCompatibleDC(hdc);
  win::HGDIOBJ oldBitmap = win::SelectObject(mem, meter);
  win::BitBlt(hdc, 20, 40, 64, 36, mem, 0, 0, win::SRCCOPY);
  win::SelectObject(mem, oldBitmap);
  win::DeleteDC(mem);
  win::DeleteObject(meter);
  win::HBRUSH blue = win::CreateSolidBrush(0x00FF0000);
  oldBrush = win::SelectObject(hdc, blue);
  // The slice runs anticlockwise from the ray through (43, 47) to the one through (25, 71), about
  // 70 degrees at the upper left. It lies over the meter picture, so it must come after the
  // BitBlt.
  win::Pie(hdc, 25, 45, 78, 98, 43, 47, 25, 71);
  win::SelectObject(hdc, oldBrush);
  win::DeleteObject(blue);

  win::HBRUSH yellow = win::CreateSolidBrush(0x0080FFFF);
  win::HPEN navy = win::CreatePen(win::PS_SOLID, 0, 0x00800000);
  oldBrush = win::SelectObject(hdc, yellow);
  oldPen = win::SelectObject(hdc, navy);
  win::Rectangle(hdc, 120, 50, 240, 70);
  win::SelectObject(hdc, oldBrush);
  win::SelectObject(hdc, oldPen);
  win::DeleteObject(yellow);
  win::DeleteObject(navy);
  // Drawn after the rectangle, whose fill would cover it; the text starts 3 pixels inside the
  // box's corner.
  Text(hdc, small, 0, 123, 53, "Time - 12:00:00 AM");
}

void BM_DashboardPaint(benchmark::State& state) {
  Client client;
  win::HFONT small = win::CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  PaintDashboard(client.hdc, small);  // the glyphs are rendered once, here
  for (auto _ : state) {
    PaintDashboard(client.hdc, small);
    // Painted areas would otherwise add up from one iteration to the next. The pixels stay, so
    // each paint goes over the last.
    client.surface.dirty.Clear();
    benchmark::ClobberMemory();
  }
  win::DeleteObject(small);
}
BENCHMARK(BM_DashboardPaint)->Unit(benchmark::kMicrosecond);

void BM_CachedText(benchmark::State& state) {
  Client client;
  win::HFONT small = win::CreateFont(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  win::SelectObject(client.hdc, small);
  const char* text = "Free Mem: 12345678 Kb";
  // Draws once before the timing, so the loop finds its glyphs already rendered. The 21 is the
  // text's length and must change with it.
  win::TextOut(client.hdc, 0, 30, text, 21);
  for (auto _ : state) {
    win::TextOut(client.hdc, 0, 30, text, 21);
    client.surface.dirty.Clear();
    benchmark::ClobberMemory();
  }
  // The font is still selected here, unlike in BM_DashboardPaint, so a stock font takes its place
  // before the delete.
  win::SelectObject(client.hdc, win::GetStockObject(win::SYSTEM_FONT));
  win::DeleteObject(small);
}
BENCHMARK(BM_CachedText)->Unit(benchmark::kMicrosecond);

// No text is drawn, so glyph rendering is left out; the arguments are those of the title font that
// PaintDashboard makes on each paint.
void BM_CreateFont(benchmark::State& state) {
  for (auto _ : state) {
    win::HFONT f = win::CreateFont(12, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    win::DeleteObject(f);
  }
}
BENCHMARK(BM_CreateFont)->Unit(benchmark::kMicrosecond);

}  // namespace
