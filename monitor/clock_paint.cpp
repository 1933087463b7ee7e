// The clock half of the dashboard's paint.
#include "monitor/clock.h"

namespace {
constexpr win::COLORREF kLightYellow = 0x0080FFFF;
constexpr win::COLORREF kNavy = 0x00800000;
constexpr int kTextInset = 3;
}  // namespace

void PaintClock(win::HDC dc, win::HFONT smallFont, const win::RECT& clockRect,
                const TimeFormat& format) {
  const win::HBRUSH fill = win::CreateSolidBrush(kLightYellow);
  const win::HPEN outline = win::CreatePen(win::PS_SOLID, 0, kNavy);
  const win::HGDIOBJ oldBrush = win::SelectObject(dc, fill);
  const win::HGDIOBJ oldPen = win::SelectObject(dc, outline);
  win::Rectangle(dc, clockRect.left, clockRect.top, clockRect.right, clockRect.bottom);
  win::SelectObject(dc, oldBrush);
  win::SelectObject(dc, oldPen);
  win::DeleteObject(fill);
  win::DeleteObject(outline);

  const win::HGDIOBJ oldFont = win::SelectObject(dc, smallFont);
  win::SetTextAlign(dc, win::TA_LEFT | win::TA_TOP);
  win::SetTextColor(dc, kNavy);
  win::SetBkMode(dc, win::TRANSPARENT);
  const win::TimeOfDay now = win::GetTimeOfDay();
  const std::string text = "Time - " + FormatTime(now.hour, now.minute, now.second, false, format);
  win::TextOut(dc, clockRect.left + kTextInset, clockRect.top + kTextInset, text.c_str(),
               static_cast<int>(text.size()));
  win::SelectObject(dc, oldFont);
}
