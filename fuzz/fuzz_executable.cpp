// Windows programs and libraries: any bytes starting with "MZ" are read as a DOS, NE or PE
// program, down to the resource tables and the icon group's images.
#include "fuzz/fuzz_input.h"
#include "platform/shell/icon_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const shell::IconResult r = shell::ReadExecutableIcon(fuzz::Bytes(data, size));
  if (r.search == shell::IconSearch::Found) {
    FUZZ_EXPECT(r.pixels.width == shell::kIconSide && r.pixels.height == shell::kIconSide);
    FUZZ_EXPECT(r.pixels.rgb.size() == 32u * 32u && r.pixels.mask.size() == 32u * 32u);
  }
  return 0;
}
