// The clock half of the dashboard's paint.
#include "monitor/clock.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {
// A COLORREF holds blue, green and red from the high byte down, so this is full red and green with
// half blue.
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
  // The old brush and pen go back first, because an object still selected into a device context
  // must not be deleted.
  win::SelectObject(dc, oldBrush);
  win::SelectObject(dc, oldPen);
  win::DeleteObject(fill);
  win::DeleteObject(outline);

  const win::HGDIOBJ oldFont = win::SelectObject(dc, smallFont);
  win::SetTextAlign(dc, win::TA_LEFT | win::TA_TOP);
  win::SetTextColor(dc, kNavy);
  // Keeps the yellow fill visible behind the letters.
  win::SetBkMode(dc, win::TRANSPARENT);
  const win::TimeOfDay now = win::GetTimeOfDay();
  const std::string time = FormatTime(now.hour, now.minute, now.second, false, format);
  // Put together in a buffer, by hand: this runs every second.
  constexpr std::string_view kPrefix = "Time - ";
  char text[64];
  // The prefix takes 7 of the 64 bytes and one is held back, leaving 56 for the time; "9:05:07 AM"
  // gives 7 + 10 = 17. A longer time is cut.
  const size_t length = kPrefix.size() + std::min(time.size(), sizeof text - 1 - kPrefix.size());
  std::memcpy(text, kPrefix.data(), kPrefix.size());
  std::memcpy(text + kPrefix.size(), time.data(), length - kPrefix.size());
  // The length is passed along, so text needs no terminator.
  win::TextOut(dc, clockRect.left + kTextInset, clockRect.top + kTextInset, text,
               static_cast<int>(length));
  win::SelectObject(dc, oldFont);
}
