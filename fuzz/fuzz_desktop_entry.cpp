// Desktop entries: the command of an application entry, its Exec line on its own, and the
// Icon key.
#include "fuzz/fuzz_input.h"
#include "platform/kernel/desktop_entry.h"
#include "platform/shell/icon_theme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  if (auto command = kernel::ParseDesktopEntry(text)) {
    FUZZ_EXPECT(!command->argv.empty() && !command->argv.front().empty());
  }
  if (auto argv = kernel::SplitExecLine(text)) {
    FUZZ_EXPECT(!argv->empty());
  }
  (void)shell::DesktopEntryIcon(text);
  return 0;
}
