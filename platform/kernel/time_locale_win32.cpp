// The user's time locale on Windows: the regional settings hold WIN.INI's own keys
// (s1159, s2359, sTime, iTime, iTLZero), so they are read as they are, in the ANSI code
// page the program's text uses.
#include <cstring>

#include "platform/kernel/time_locale.h"
#include "platform/kernel/win32_api.h"

namespace kernel {
namespace {

std::optional<std::string> Info(const std::wstring& locale, LCTYPE type) {
  // The ANSI form of the value, through its UTF-16 one: the A function takes no names.
  wchar_t wide[128];
  const int n = GetLocaleInfoEx(locale.empty() ? LOCALE_NAME_USER_DEFAULT : locale.c_str(),
                                type, wide, 128);
  if (n <= 1) return std::nullopt;
  const std::wstring value(wide, static_cast<size_t>(n - 1));
  BOOL lossy = FALSE;
  char narrow[256];
  const int m = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, value.data(),
                                    static_cast<int>(value.size()), narrow, sizeof narrow,
                                    nullptr, &lossy);
  if (m <= 0 || lossy) return std::nullopt;  // characters the program cannot show
  return std::string(narrow, static_cast<size_t>(m));
}

}  // namespace

TimeLocale ReadTimeLocale(const char* name) {
  std::string text = name ? name : "";
  if (text == "C" || text == "POSIX" || text.rfind("C.", 0) == 0) return {};
  // A POSIX name ("de_DE.UTF-8") as Windows spells it ("de-DE").
  text = text.substr(0, text.find_first_of(".@"));
  for (char& c : text)
    if (c == '_') c = '-';
  const std::wstring locale(text.begin(), text.end());
  if (!locale.empty() && !IsValidLocaleName(locale.c_str())) return {};
  TimeLocale result;
  result.s1159 = Info(locale, LOCALE_S1159);
  result.s2359 = Info(locale, LOCALE_S2359);
  result.sTime = Info(locale, LOCALE_STIME);
  result.iTime = Info(locale, LOCALE_ITIME);
  result.iTLZero = Info(locale, LOCALE_ITLZERO);
  return result;
}

}  // namespace kernel
