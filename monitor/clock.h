// The clock box of the dashboard: the time of day in the user's international format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kernel/settings_store.h"
#include "platform/win.h"

// The five "intl" settings the time text is made from.
struct TimeFormat {
  std::string morning = "AM";   // s1159, at most 3 characters
  std::string afternoon = "PM"; // s2359
  std::string separator = ":";  // sTime
  bool clock24 = false;         // iTime not 0
  bool leadingZero = false;     // iTLZero exactly 1
};

// Reads s1159, s2359, sTime, iTime and iTLZero from section "intl", in that order, with
// their defaults; the strings through a buffer of four characters.
TimeFormat ReadTimeFormat(SettingsStore& intl);

// The time text for hour (0-23), minute and second. Minutes and seconds always have two
// digits; one blank always precedes the suffix, even an empty one. omitSeconds leaves out
// the seconds and their separator.
std::string FormatTime(int hour, int minute, int second, bool omitSeconds,
                       const TimeFormat& format);
// The same into out (room characters at most, no terminator), for the paint of every
// second; gives the length. kTimeTextRoom holds any time text.
constexpr size_t kTimeTextRoom = 32;
size_t FormatTimeInto(char* out, size_t room, int hour, int minute, int second,
                      bool omitSeconds, const TimeFormat& format);
// The same with the settings read afresh from intl.
std::string FormatTime(int hour, int minute, int second, bool omitSeconds,
                       SettingsStore& intl);

// The settings as last read, read again only when the store reports a change, so a
// second's paint costs no profile reads while an edit of the file still shows at once.
class ClockSettings {
 public:
  const TimeFormat& From(SettingsStore& intl);
  // The same, asked at the millisecond `now` (GetTickCount): a second question within the
  // same millisecond (the paint right after the tick that measured the clock's line) takes
  // the answer of the first.
  const TimeFormat& From(SettingsStore& intl, uint32_t now);

 private:
  TimeFormat format_;
  uint64_t revision_ = 0;
  bool read_ = false;
  uint32_t askedAt_ = 0;
};

// The clock shows each second as it turns when the timer that repaints it ticks just after
// the wall clock's second does: kTickAfterTurnMs after it. Given how far into its second
// (0-999) the wall clock is at a tick, the period that brings the next tick there, or 0
// when this tick came within kOnTheSecondMs of the turn and the timer's beat is kept.
constexpr int kTickAfterTurnMs = 2;
constexpr int kOnTheSecondMs = 5;
int PeriodToTheSecond(int millisecond);

// The clock box's line, "Time - <time>", in a buffer of its own: it is made every second.
struct ClockText {
  char text[64] = {};
  int length = 0;
  std::string_view View() const { return std::string_view(text, static_cast<size_t>(length)); }
  friend bool operator==(const ClockText& a, const ClockText& b) { return a.View() == b.View(); }
};
ClockText ClockLine(const win::TimeOfDay& now, const TimeFormat& format);

// Draws the light-yellow box with its navy outline over clockRect and "Time - <time>" at
// its top left, inset by 3 pixels, with the current local time. Deletes what it makes, and
// gives the line it drew.
ClockText PaintClock(win::HDC dc, win::HFONT smallFont, const win::RECT& clockRect,
                     const TimeFormat& format);

// The part of the clock box (client coordinates) that looks different when its line goes
// from `before` to `after`: the glyphs that differ or moved, within clockRect, which is all
// a paint of the box changes. Empty when the box looks the same. dc is a DC to measure
// with (its font and text alignment are set here).
win::RECT ClockChange(win::HDC dc, win::HFONT smallFont, const win::RECT& clockRect,
                      const ClockText& before, const ClockText& after);
