// The mapping from a locale's time strings to WIN.INI's clock settings, and where a read
// of WIN.INI's [intl] meets it.
#include "platform/kernel/time_locale.h"

#include <atomic>
#include <cstring>

#include "platform/kernel/ini_document.h"
#include "platform/kernel/profile_rules.h"

namespace kernel {
namespace {

// One piece of a strftime format: a conversion with its last padding flag, or one
// character of plain text ("%%" is the text "%").
struct Piece {
  bool conversion = false;
  char flag = 0;
  char letter = 0;  // the conversion character, or the text character
  size_t end = 0;  // where the next piece starts
};

Piece PieceAt(std::string_view format, size_t at) {
  Piece piece;
  if (format[at] != '%' || at + 1 >= format.size()) {
    piece.letter = format[at];
    piece.end = at + 1;
    return piece;
  }
  size_t i = at + 1;
  for (; i < format.size() && std::strchr("-_0^#", format[i]) != nullptr; ++i) {
    if (format[i] == '-' || format[i] == '_' || format[i] == '0') piece.flag = format[i];
  }
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
  while (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
  if (i >= format.size()) {  // a format cut short: the rest is text
    piece.letter = format[at];
    piece.end = at + 1;
    return piece;
  }
  piece.letter = format[i];
  piece.end = i + 1;
  piece.conversion = piece.letter != '%';
  return piece;
}

// The format with %T, %R and (when amPm is given) %r written out.
std::string Expanded(std::string_view format, const std::string_view* amPm) {
  std::string out;
  for (size_t at = 0; at < format.size();) {
    const Piece piece = PieceAt(format, at);
    if (piece.conversion && piece.letter == 'T') {
      out += "%H:%M:%S";
    } else if (piece.conversion && piece.letter == 'R') {
      out += "%H:%M";
    } else if (piece.conversion && piece.letter == 'r' && amPm != nullptr) {
      out += Expanded(amPm->empty() ? "%I:%M:%S %p" : *amPm, nullptr);
    } else {
      out.append(format.substr(at, piece.end - at));
    }
    at = piece.end;
  }
  return out;
}

bool IsHour(const Piece& p) {
  return p.conversion && (p.letter == 'H' || p.letter == 'k' || p.letter == 'I' || p.letter == 'l');
}

std::atomic<TimeLocale (*)()> g_source{nullptr};

}  // namespace

TimeLocale MapTimeLocale(std::string_view timeFormat, std::string_view amPmFormat,
                         std::string_view am, std::string_view pm) {
  TimeLocale result;
  if (!am.empty()) result.s1159 = std::string(am);
  if (!pm.empty()) result.s2359 = std::string(pm);
  const std::string format = Expanded(timeFormat, &amPmFormat);
  for (size_t at = 0; at < format.size();) {
    const Piece hour = PieceAt(format, at);
    at = hour.end;
    if (!IsHour(hour)) continue;
    const bool clock24 = hour.letter == 'H' || hour.letter == 'k';
    const bool padded = hour.letter == 'H' || hour.letter == 'I';
    result.iTime = clock24 ? "1" : "0";
    result.iTLZero = hour.flag == '0' || (padded && hour.flag == 0) ? "1" : "0";
    // The separator: plain text up to the minutes, when they come next.
    std::string between;
    while (at < format.size()) {
      const Piece next = PieceAt(format, at);
      at = next.end;
      if (!next.conversion) {
        between += next.letter;
        continue;
      }
      if (next.letter == 'M') result.sTime = between;
      break;
    }
    break;
  }
  return result;
}

TimeLocale UserTimeLocale() {
  if (auto* source = g_source.load()) return source();
  static const TimeLocale user = ReadTimeLocale("");
  return user;
}

void SetTimeLocaleSource(TimeLocale (*source)()) { g_source.store(source); }

std::optional<std::string> WinIniLocaleDefault(const char* file, const char* section,
                                               const char* key) {
  if (section == nullptr || key == nullptr || !SameProfileName(section, "intl")) {
    return std::nullopt;
  }
  std::optional<std::string> TimeLocale::*member = nullptr;
  if (SameProfileName(key, "s1159")) member = &TimeLocale::s1159;
  if (SameProfileName(key, "s2359")) member = &TimeLocale::s2359;
  if (SameProfileName(key, "sTime")) member = &TimeLocale::sTime;
  if (SameProfileName(key, "iTime")) member = &TimeLocale::iTime;
  if (SameProfileName(key, "iTLZero")) member = &TimeLocale::iTLZero;
  if (member == nullptr || !NamesWinIni(file)) return std::nullopt;
  return UserTimeLocale().*member;
}

}  // namespace kernel
