// The clock settings of WIN.INI's [intl] as Setup would have written them for the user's
// country: taken from the time locale (LC_ALL, LC_TIME, LANG) instead of a Setup run.
// Nothing is ever written: a value in win.ini wins, a later change of locale shows at the
// next start, and the C and POSIX locales give nothing, so the built-in defaults stand.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kernel {

// Values of the keys s1159, s2359, sTime, iTime and iTLZero; each absent where the
// locale says nothing about it. Integers are kept as the text a file would hold.
struct TimeLocale {
  std::optional<std::string> s1159, s2359, sTime, iTime, iTLZero;
  friend bool operator==(const TimeLocale&, const TimeLocale&) = default;
};

// The pure mapping from a locale's time strings. timeFormat is T_FMT; %T, %R and %r in it
// stand for "%H:%M:%S", "%H:%M" and amPmFormat (T_FMT_AMPM; "%I:%M:%S %p" when empty).
// The first hour in the format decides the clock (%H, %k: 24-hour; %I, %l: 12-hour) and
// its padding (%H, %I and the 0 flag: leading zero; %k, %l and the - or _ flags: none);
// the text between that hour and the minutes right after it is the separator. The
// morning and afternoon strings are taken when not empty. Strings are kept whole.
TimeLocale MapTimeLocale(std::string_view timeFormat, std::string_view amPmFormat,
                         std::string_view am, std::string_view pm);

// Reads the named locale's time strings ("" is the user's, chosen as setlocale does) and
// maps them, with the strings turned into the single-byte Latin-1 text the program uses
// (a string with characters beyond it is left out). Nothing for C, POSIX, C.UTF-8 or a
// locale that is not installed. The process's own locale is left as it was.
TimeLocale ReadTimeLocale(const char* name);

// The user's time locale, read once, on first use.
TimeLocale UserTimeLocale();
// The value a read of WIN.INI's [intl] gets for `key` when the file has none, or nothing
// (then the caller's default stands). file is the name the profile function was given.
std::optional<std::string> WinIniLocaleDefault(const char* file, const char* section,
                                               const char* key);

// Seam for tests: replaces the user's time locale; null goes back to it.
void SetTimeLocaleSource(TimeLocale (*source)());

}  // namespace kernel
