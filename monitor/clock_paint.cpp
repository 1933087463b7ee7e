// The clock half of the dashboard's paint.
#include "monitor/clock.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/gdi/text_change.h"

namespace {
constexpr win::COLORREF kLightYellow = 0x0080FFFF;
constexpr win::COLORREF kNavy = 0x00800000;
constexpr int kTextInset = 3;

// Clips change to box, giving an all-zero rectangle when the two do not overlap.
win::RECT Within(win::RECT change, const win::RECT& box) {
  if (!win::IntersectRect(&change, &change, &box)) return win::RECT{};
  return change;
}
}  // namespace

ClockText ClockLine(const win::TimeOfDay& now, const TimeFormat& format) {
  // Put together in a buffer, by hand: this runs every second.
  constexpr std::string_view kPrefix = "Time - ";
  ClockText line;
  std::memcpy(line.text, kPrefix.data(), kPrefix.size());
  // The room is 64 - 1 - 7 = 56 characters, more than kTimeTextRoom. The byte held back keeps the
  // zero it was initialised with, so the text stays terminated.
  const size_t time = FormatTimeInto(line.text + kPrefix.size(),
                                     sizeof line.text - 1 - kPrefix.size(), now.hour,
                                     now.minute, now.second, false, format);
  line.length = static_cast<int>(kPrefix.size() + time);
  return line;
}

ClockText PaintClock(win::HDC dc, win::HFONT smallFont, const win::RECT& clockRect,
                     const TimeFormat& format) {
  // The box is drawn only where the paint reaches it (its text, which may run past it, is
  // drawn in any case).
  if (win::RectVisible(dc, &clockRect)) {
    // The colour is laid out as 0x00BBGGRR, so kLightYellow is full red and green with half blue.
    const win::HBRUSH fill = win::CreateSolidBrush(kLightYellow);
    const win::HPEN outline = win::CreatePen(win::PS_SOLID, 0, kNavy);
    const win::HGDIOBJ oldBrush = win::SelectObject(dc, fill);
    const win::HGDIOBJ oldPen = win::SelectObject(dc, outline);
    win::Rectangle(dc, clockRect.left, clockRect.top, clockRect.right, clockRect.bottom);
    // The old brush and pen go back first, because GDI objects must not be deleted while selected
    // into a device context.
    win::SelectObject(dc, oldBrush);
    win::SelectObject(dc, oldPen);
    win::DeleteObject(fill);
    win::DeleteObject(outline);
  }

  const win::HGDIOBJ oldFont = win::SelectObject(dc, smallFont);
  win::SetTextAlign(dc, win::TA_LEFT | win::TA_TOP);
  win::SetTextColor(dc, kNavy);
  // Keeps the yellow fill visible between the glyphs.
  win::SetBkMode(dc, win::TRANSPARENT);
  // The time is read here, at the moment of painting, and the line is returned so that the caller
  // knows exactly what was drawn and can hand it to ClockChange as before.
  const ClockText line = ClockLine(win::GetTimeOfDay(), format);
  win::TextOut(dc, clockRect.left + kTextInset, clockRect.top + kTextInset, line.text,
               line.length);
  win::SelectObject(dc, oldFont);
  return line;
}

win::RECT ClockChange(win::HDC dc, win::HFONT smallFont, const win::RECT& clockRect,
                      const ClockText& before, const ClockText& after) {
  if (before == after) return win::RECT{};
  const win::HGDIOBJ oldFont = win::SelectObject(dc, smallFont);
  // Font, alignment and inset must match those in PaintClock, or the measured rectangle would miss
  // the glyphs on screen.
  win::SetTextAlign(dc, win::TA_LEFT | win::TA_TOP);
  const int x = clockRect.left + kTextInset;
  // Both lines start at the same x because the text is left-aligned, so an unchanged beginning
  // stays in place.
  const win::RECT change =
      gdi::TextChange(dc, clockRect.top + kTextInset, x, before.View(), x, after.View());
  win::SelectObject(dc, oldFont);
  // The text may run past the box, so the change is cut to clockRect.
  return Within(change, clockRect);
}
