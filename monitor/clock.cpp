/*
 * Turns a time of day into text in the user's international format and works out when the next
 * clock tick should come. ReadTimeFormat loads a TimeFormat from the settings store;
 * FormatTimeInto writes from it through Line into the caller's buffer, and the FormatTime
 * overloads wrap the result in a string. ClockSettings keeps the last TimeFormat and reloads it
 * when the store's revision has changed.
 */
#include "monitor/clock.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kSection = "intl";
// Each string setting is read into four characters with the terminator.
constexpr int kSettingBuffer = 4;

std::string ReadSetting(SettingsStore& intl, const char* key, const char* def) {
  return intl.ReadString(kSection, key, def, kSettingBuffer).substr(0, kSettingBuffer - 1);
}

// The text is put together in the caller's buffer, by hand: the clock makes it every
// second. Numbers are written in decimal, with a 0 put before those below 10 when asked.
struct Line {
  char* out;
  size_t room, length = 0;
  // Text that does not fit is cut off silently. length never passes room, so the unsigned
  // subtraction cannot wrap.
  void Add(std::string_view s) {
    const size_t n = std::min(s.size(), room - length);
    if (n) std::memcpy(out + length, s.data(), n);
    length += n;
  }
  void Number(int value, bool twoDigits) {
    char digits[12];
    char* end = digits + sizeof digits;
    char* p = end;
    // Negating as unsigned gives even the lowest int a magnitude.
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // Digits are stored backwards from the end of the array; testing after the first pass makes 0
    // come out as "0".
    do {
      *--p = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude);
    if (value < 0) *--p = '-';
    if (twoDigits && value < 10) *--p = '0';
    Add(std::string_view(p, static_cast<size_t>(end - p)));
  }
};

}  // namespace

TimeFormat ReadTimeFormat(SettingsStore& intl) {
  TimeFormat f;
  f.morning = ReadSetting(intl, "s1159", "AM");
  f.afternoon = ReadSetting(intl, "s2359", "PM");
  f.separator = ReadSetting(intl, "sTime", ":");
  f.clock24 = intl.ReadInt(kSection, "iTime", 0) != 0;
  f.leadingZero = intl.ReadInt(kSection, "iTLZero", 0) == 1;
  return f;
}

size_t FormatTimeInto(char* out, size_t room, int hour, int minute, int second,
                      bool omitSeconds, const TimeFormat& format) {
  std::string_view suffix;
  if (!format.clock24) {
    // The suffix is chosen before hour is folded to 12-hour form: 0 gives 12 with morning, 12
    // stays 12 with afternoon, 13 gives 1 with afternoon.
    suffix = hour < 12 ? format.morning : format.afternoon;
    if (hour == 0) hour = 12;
    if (hour > 12) hour -= 12;
  }
  Line line{out, room};
  line.Number(hour, format.leadingZero);
  line.Add(format.separator);
  line.Number(minute, true);
  if (!omitSeconds) {
    line.Add(format.separator);
    line.Number(second, true);
  }
  line.Add(" ");
  line.Add(suffix);
  return line.length;
}

std::string FormatTime(int hour, int minute, int second, bool omitSeconds,
                       const TimeFormat& format) {
  char text[kTimeTextRoom];
  return std::string(text, FormatTimeInto(text, sizeof text, hour, minute, second, omitSeconds,
                                          format));
}

std::string FormatTime(int hour, int minute, int second, bool omitSeconds,
                       SettingsStore& intl) {
  return FormatTime(hour, minute, second, omitSeconds, ReadTimeFormat(intl));
}

const TimeFormat& ClockSettings::From(SettingsStore& intl, uint32_t now) {
  // read_ is tested too because askedAt_ starts at 0, which a first call at millisecond 0 would
  // match with nothing read yet.
  if (read_ && now == askedAt_) return format_;
  askedAt_ = now;
  return From(intl);
}

const TimeFormat& ClockSettings::From(SettingsStore& intl) {
  // Taken before the reads, so a change made while they run shows at the next paint.
  const uint64_t revision = intl.Revision();
  if (!read_ || revision != revision_) {
    format_ = ReadTimeFormat(intl);
    revision_ = revision;
    read_ = true;
  }
  return format_;
}

int PeriodToTheSecond(int millisecond) {
  if (millisecond < kOnTheSecondMs) return 0;
  // At 400 ms the period is 602, which lands 2 ms into the next second.
  return 1000 - millisecond + kTickAfterTurnMs;
}
