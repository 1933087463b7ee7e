// The desktop's XSETTINGS as the settings manager's property holds them: any bytes give
// the string settings read before the first damage, and settings made back into a
// property read back as they were.
#include <map>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/host/x11/xsettings.h"

namespace {

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
void PutPadded(std::string& out, const std::string& s) {
  out += s;
  out.append((4 - s.size() % 4) % 4, '\0');
}

// The property of string settings, least significant byte first.
std::string Property(const std::map<std::string, std::string>& settings) {
  std::string out("\0\0\0\0", 4);
  Put32(out, 7);  // serial
  Put32(out, static_cast<uint32_t>(settings.size()));
  for (const auto& [name, value] : settings) {
    out.push_back(1);  // a string
    out.push_back(0);
    out.push_back(static_cast<char>(name.size() & 0xFF));
    out.push_back(static_cast<char>(name.size() >> 8));
    PutPadded(out, name);
    Put32(out, 0);  // last change serial
    Put32(out, static_cast<uint32_t>(value.size()));
    PutPadded(out, value);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::map<std::string, std::string> settings = host::ParseXSettings(fuzz::Text(data, size));
  size_t bytes = 0;
  for (const auto& [name, value] : settings) bytes += name.size() + value.size();
  FUZZ_EXPECT(bytes <= size);
  bool shortNames = true;
  for (const auto& [name, value] : settings) shortNames = shortNames && name.size() <= 0xFFFF;
  if (shortNames) FUZZ_EXPECT(host::ParseXSettings(Property(settings)) == settings);
  return 0;
}
