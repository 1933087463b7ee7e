// The clock half of the dashboard's paint.
#include "monitor/clock.h"

#include <algorithm>
#include <cstdio>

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
  // Formatted into a buffer: the whole line is longer than a string keeps in place, and
  // this runs every second.
  const std::string time = FormatTime(now.hour, now.minute, now.second, false, format);
  char text[64];
  const int length = std::snprintf(text, sizeof text, "Time - %s", time.c_str());
  win::TextOut(dc, clockRect.left + kTextInset, clockRect.top + kTextInset, text,
               std::min(length, static_cast<int>(sizeof text) - 1));
  win::SelectObject(dc, oldFont);
}
