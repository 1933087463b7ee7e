// Icon images as files carry them: a device-independent bitmap with its AND mask, or PNG.
#include "fuzz/fuzz_input.h"
#include "platform/shell/icon_decode.h"

namespace {

void CheckPicture(const shell::IconPixels& p) {
  FUZZ_EXPECT(p.width > 0 && p.height > 0);
  FUZZ_EXPECT(p.width <= shell::kMaxIconSide && p.height <= shell::kMaxIconSide);
  // Both sides are widened first so the product is not formed in int.
  const size_t n = static_cast<size_t>(p.width) * static_cast<size_t>(p.height);
  FUZZ_EXPECT(p.rgb.size() == n && p.mask.size() == n);
  // Runs after the checks above, so ScaleIcon gets arrays matching the stated size.
  const shell::IconPixels small = shell::ScaleIcon(p, 32);
  FUZZ_EXPECT(small.rgb.size() == 32u * 32u && small.mask.size() == 32u * 32u);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const shell::ByteView bytes = fuzz::Bytes(data, size);
  // Both decoders get the same bytes; either may refuse them, and only a decoded picture is
  // checked.
  if (auto dib = shell::DecodeIconImage(bytes)) CheckPicture(*dib);
  if (auto png = shell::DecodePng(bytes)) CheckPicture(*png);
  return 0;
}
