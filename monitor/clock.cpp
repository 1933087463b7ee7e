#include "monitor/clock.h"

namespace {

constexpr const char* kSection = "intl";
// Each string setting is read into four characters with the terminator.
constexpr int kSettingBuffer = 4;

std::string ReadSetting(SettingsStore& intl, const char* key, const char* def) {
  return intl.ReadString(kSection, key, def, kSettingBuffer).substr(0, kSettingBuffer - 1);
}

std::string TwoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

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

std::string FormatTime(int hour, int minute, int second, bool omitSeconds,
                       const TimeFormat& format) {
  std::string suffix;
  if (!format.clock24) {
    suffix = hour < 12 ? format.morning : format.afternoon;
    if (hour == 0) hour = 12;
    if (hour > 12) hour -= 12;
  }
  const std::string hourText =
      format.leadingZero ? TwoDigits(hour) : std::to_string(hour);

  std::string text = hourText + format.separator + TwoDigits(minute);
  if (!omitSeconds) text += format.separator + TwoDigits(second);
  return text + " " + suffix;
}

std::string FormatTime(int hour, int minute, int second, bool omitSeconds,
                       SettingsStore& intl) {
  return FormatTime(hour, minute, second, omitSeconds, ReadTimeFormat(intl));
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
  return 1000 - millisecond + kTickAfterTurnMs;
}
