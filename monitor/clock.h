// The clock box of the dashboard: the time of day in the user's international format.
#pragma once

#include <string>

#include "platform/settings_store.h"
#include "platform/win.h"

// The time text for hour (0-23), minute and second, as the "intl" settings of intl ask:
// 12- or 24-hour clock (iTime), separator (sTime), leading zero of the hour (iTLZero) and
// the morning and afternoon strings (s1159, s2359), read afresh on every call in that
// order. Minutes and seconds always have two digits; one blank always precedes the suffix,
// even an empty one. omitSeconds leaves out the seconds and their separator.
std::string FormatTime(int hour, int minute, int second, bool omitSeconds,
                       SettingsStore& intl);

// Draws the light-yellow box with its navy outline over clockRect and "Time - <time>" at
// its top left, inset by 3 pixels, with the current local time. Deletes what it makes.
void PaintClock(win::HDC dc, win::HFONT smallFont, const win::RECT& clockRect,
                SettingsStore& intl);
