// The clock box of the dashboard: the time of day in the user's international format.
#pragma once

#include <cstdint>
#include <string>

#include "platform/settings_store.h"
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
// The same with the settings read afresh from intl.
std::string FormatTime(int hour, int minute, int second, bool omitSeconds,
                       SettingsStore& intl);

// The settings as last read, read again only when the store reports a change, so a
// second's paint costs no profile reads while an edit of the file still shows at once.
class ClockSettings {
 public:
  const TimeFormat& From(SettingsStore& intl);

 private:
  TimeFormat format_;
  uint64_t revision_ = 0;
  bool read_ = false;
};

// Draws the light-yellow box with its navy outline over clockRect and "Time - <time>" at
// its top left, inset by 3 pixels, with the current local time. Deletes what it makes.
void PaintClock(win::HDC dc, win::HFONT smallFont, const win::RECT& clockRect,
                const TimeFormat& format);
