// Icon themes' index.theme files: the folders and sizes they declare and the themes they
// inherit from; and GTK's settings.ini, which names the user's theme.
#include "fuzz/fuzz_input.h"
#include "platform/shell/icon_theme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const shell::ThemeFolder& f : shell::ParseThemeIndex(fuzz::Text(data, size))) {
    FUZZ_EXPECT(!f.path.empty());
    FUZZ_EXPECT(f.size > 0 && f.scale >= 1);
  }
  for (const std::string& parent : shell::ParseThemeInherits(fuzz::Text(data, size)))
    FUZZ_EXPECT(!parent.empty());
  (void)shell::ParseGtkIconTheme(fuzz::Text(data, size));
  return 0;
}
