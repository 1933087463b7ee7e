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

std::string FormatTime(int hour, int minute, int second, bool omitSeconds,
                       SettingsStore& intl) {
  const std::string morning = ReadSetting(intl, "s1159", "AM");
  const std::string afternoon = ReadSetting(intl, "s2359", "PM");
  const std::string separator = ReadSetting(intl, "sTime", ":");
  const bool clock24 = intl.ReadInt(kSection, "iTime", 0) != 0;
  const bool leadingZero = intl.ReadInt(kSection, "iTLZero", 0) == 1;

  std::string suffix;
  if (!clock24) {
    suffix = hour < 12 ? morning : afternoon;
    if (hour == 0) hour = 12;
    if (hour > 12) hour -= 12;
  }
  const std::string hourText =
      leadingZero ? TwoDigits(hour) : std::to_string(hour);

  std::string text = hourText + separator + TwoDigits(minute);
  if (!omitSeconds) text += separator + TwoDigits(second);
  return text + " " + suffix;
}
