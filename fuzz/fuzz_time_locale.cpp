// A locale's time formats as the system's locale data gives them (T_FMT, T_FMT_AMPM, the
// morning and afternoon strings): any text maps onto the clock's settings.
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/kernel/time_locale.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::string_view parts[4];
  size_t at = 0;
  for (std::string_view& part : parts) {
    const size_t end = std::min(text.find('\n', at), text.size());
    part = at <= text.size() ? text.substr(at, end - at) : std::string_view();
    at = end + 1;
  }
  (void)kernel::MapTimeLocale(parts[0], parts[1], parts[2], parts[3]);
  return 0;
}
