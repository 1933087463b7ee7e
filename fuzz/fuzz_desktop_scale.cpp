// What the desktop says of its pixel density (GDK_SCALE, the X resource Xft.dpi) and the
// --scale option: any text gives a whole scale within the bounds, or none.
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/host/host_scale.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const size_t newline = text.find('\n');
  const std::string first(text.substr(0, newline));
  const std::string second(newline == std::string_view::npos ? "" : text.substr(newline + 1));
  const int parsed = host::ParseScale(first.c_str());
  FUZZ_EXPECT(parsed >= 0 && parsed <= host::kMaxScale);
  const int scale = host::DesktopScale(first.c_str(), second.c_str());
  FUZZ_EXPECT(scale >= 1 && scale <= host::kMaxScale);
  FUZZ_EXPECT(host::DesktopScale(nullptr, first.c_str()) >= 1);
  return 0;
}
