// The user's time locale through the C library: setlocale resolves LC_ALL, LC_TIME and
// LANG as every program does; the strings come from a locale object of that name, so the
// process's own locale stays as it was.
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string>

#include "platform/kernel/time_locale.h"

namespace kernel {
namespace {

bool IsPlainC(const char* name) {
  return std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
         std::strncmp(name, "C.", 2) == 0;
}

// Text of the locale's character set in Latin-1; nothing when it holds a character Latin-1
// lacks or the set is unknown.
std::optional<std::string> ToLatin1(const std::string& text, const char* codeset) {
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) return text;
  if (codeset == nullptr || *codeset == '\0') return std::nullopt;
  const iconv_t cd = iconv_open("ISO-8859-1", codeset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in = text;
  std::string out(text.size(), '\0');  // never longer than its source
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

void Convert(std::optional<std::string>& value, const char* codeset) {
  if (value) value = ToLatin1(*value, codeset);
}

}  // namespace

TimeLocale ReadTimeLocale(const char* name) {
  const char* current = setlocale(LC_TIME, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  const char* picked = setlocale(LC_TIME, name);
  const std::string chosen = picked != nullptr ? picked : "C";
  setlocale(LC_TIME, saved.c_str());
  if (IsPlainC(chosen.c_str())) return {};
  // The character set goes with the time strings' own locale, not the process's.
  const locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, chosen.c_str(), nullptr);
  if (locale == nullptr) return {};
  TimeLocale result = MapTimeLocale(nl_langinfo_l(T_FMT, locale), nl_langinfo_l(T_FMT_AMPM, locale),
                                    nl_langinfo_l(AM_STR, locale), nl_langinfo_l(PM_STR, locale));
  const std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  Convert(result.s1159, codeset.c_str());
  Convert(result.s2359, codeset.c_str());
  Convert(result.sTime, codeset.c_str());
  return result;
}

}  // namespace kernel
