// Icon files (.ico): any bytes are looked at as an icon directory with its images.
#include "fuzz/fuzz_input.h"
#include "platform/shell/icon_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const shell::ByteView file = fuzz::Bytes(data, size);
  if (!shell::LooksLikeIcoFile(file)) return 0;
  const shell::IconResult r = shell::ReadIcoFile(file);
  if (r.search == shell::IconSearch::Found) {
    FUZZ_EXPECT(r.pixels.width == shell::kIconSide && r.pixels.height == shell::kIconSide);
    FUZZ_EXPECT(r.pixels.rgb.size() == 32u * 32u && r.pixels.mask.size() == 32u * 32u);
  }
  return 0;
}
