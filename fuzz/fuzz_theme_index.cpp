// Icon themes' index.theme files: the folders and sizes they declare.
#include "fuzz/fuzz_input.h"
#include "platform/shell/icon_theme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const shell::ThemeFolder& f : shell::ParseThemeIndex(fuzz::Text(data, size))) {
    FUZZ_EXPECT(!f.path.empty());
  }
  return 0;
}
