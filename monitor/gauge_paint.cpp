// The gauge half of the dashboard's paint: the two figures, then the dial and its sector,
// which cover whatever of the texts reaches into them.
#include "monitor/gauge.h"

#include <algorithm>

#include "platform/gdi/text_change.h"

namespace {

constexpr win::COLORREF kNavy = 0x00800000;
constexpr win::COLORREF kSectorBlue = 0x00FF0000;
constexpr int kTextCentreX = 52;
constexpr int kTextMinLeft = 1;
constexpr int kMemoryTextTop = 24;
constexpr int kResourcesTextTop = 80;
constexpr win::RECT kSectorBox{25, 45, 78, 98};
constexpr win::POINT kSectorEnd{25, 71};
constexpr int kMeterX = 20, kMeterY = 40, kMeterW = 64, kMeterH = 36;
// Every pixel the dial's bitmap and the sector (with its outline) may set.
constexpr win::RECT kDialAndSector{std::min<int16_t>(kMeterX, kSectorBox.left),
                                   std::min<int16_t>(kMeterY, kSectorBox.top),
                                   std::max<int16_t>(kMeterX + kMeterW, kSectorBox.right),
                                   std::max<int16_t>(kMeterY + kMeterH, kSectorBox.bottom)};

// Centred on the dial. A figure too wide for that (today's memory sizes run to eight
// digits and more) moves right just enough to start one pixel inside the window instead of
// losing its first letters at the edge.
int Centre(win::HDC dc, const FigureText& figure) {
  const int width = win::LOWORD(win::GetTextExtent(dc, figure.text, figure.length));
  return std::max(kTextCentreX, kTextMinLeft + (width + 1) / 2);
}

void DrawText(win::HDC dc, int y, const FigureText& figure) {
  const int centre = Centre(dc, figure);
  win::SetTextAlign(dc, win::TA_CENTER | win::TA_TOP);
  win::TextOut(dc, centre, y, figure.text, figure.length);
}

void DrawDial(win::HDC dc) {
  // Loaded afresh each time: the dial costs one small blit and holds nothing between paints.
  const win::HBITMAP meter = win::LoadBitmap(win::kProgramInstance, "METER");
  const win::HDC mem = win::CreateCompatibleDC(dc);
  const win::HGDIOBJ old = win::SelectObject(mem, meter);
  win::BitBlt(dc, kMeterX, kMeterY, kMeterW, kMeterH, mem, 0, 0, win::SRCCOPY);
  win::SelectObject(mem, old);
  win::DeleteDC(mem);
  win::DeleteObject(meter);
}

void DrawSector(win::HDC dc, win::POINT needle) {
  const win::HBRUSH blue = win::CreateSolidBrush(kSectorBlue);
  const win::HGDIOBJ old = win::SelectObject(dc, blue);
  win::Pie(dc, kSectorBox.left, kSectorBox.top, kSectorBox.right, kSectorBox.bottom,
           needle.x, needle.y, kSectorEnd.x, kSectorEnd.y);
  win::SelectObject(dc, old);
  win::DeleteObject(blue);
}

}  // namespace

void PaintGauge(win::HDC dc, win::HFONT smallFont, int64_t freeMem, int32_t freeRes) {
  const win::POINT needle = NeedlePoint(static_cast<int16_t>(freeRes));

  const win::HGDIOBJ oldFont = win::SelectObject(dc, smallFont);
  win::SetTextColor(dc, kNavy);
  win::SetBkMode(dc, win::TRANSPARENT);
  DrawText(dc, kMemoryTextTop, MemoryFigure(freeMem));
  DrawText(dc, kResourcesTextTop, ResourcesFigure(freeRes));
  win::SelectObject(dc, oldFont);

  // The dial and its sector are drawn only where the paint reaches them: a tick that
  // repaints only a changed figure's digits would draw them wholly clipped away.
  if (win::RectVisible(dc, &kDialAndSector)) {
    DrawDial(dc);
    DrawSector(dc, needle);
  }
}

win::RECT GaugeChange(win::HDC dc, win::HFONT smallFont, const win::RECT& gaugeRect,
                      int64_t memBefore, int32_t resBefore, int64_t memAfter,
                      int32_t resAfter) {
  if (resBefore != resAfter) return gaugeRect;
  if (memBefore == memAfter) return win::RECT{};
  const FigureText before = MemoryFigure(memBefore), after = MemoryFigure(memAfter);
  const win::HGDIOBJ oldFont = win::SelectObject(dc, smallFont);
  win::SetTextAlign(dc, win::TA_CENTER | win::TA_TOP);
  win::RECT change = gdi::TextChange(
      dc, kMemoryTextTop, Centre(dc, before), std::string_view(before.text, before.length),
      Centre(dc, after), std::string_view(after.text, after.length));
  win::SelectObject(dc, oldFont);
  if (!win::IntersectRect(&change, &change, &gaugeRect)) return win::RECT{};
  return change;
}
