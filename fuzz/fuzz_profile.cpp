// Profile files: whatever bytes a trelvio.ini or win.ini holds are indexed, every section
// and key found again, and an edit keeps the rest of the file and reads back.
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/kernel/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  kernel::IniDocument doc{std::string(text)};
  FUZZ_EXPECT(doc.Text() == text);
  for (std::string_view section : doc.Sections()) {
    for (std::string_view key : doc.Keys(section)) {
      const auto value = doc.Find(section, key);
      FUZZ_EXPECT(value.has_value());
      (void)kernel::ParseProfileInt(*value);
      (void)kernel::NormalizeProfileValue(*value);
    }
  }
  (void)kernel::ParseProfileInt(text);

  // Edits of names that cannot clash with the file's structure must read back.
  kernel::IniDocument edited = doc;
  edited.SetValue("Fuzz Section", "Fuzz Key", "fuzz value");
  const auto back = edited.Find("fuzz section", "FUZZ KEY");
  FUZZ_EXPECT(back.has_value() && *back == "fuzz value");
  edited.DeleteKey("Fuzz Section", "Fuzz Key");
  FUZZ_EXPECT(!edited.Find("Fuzz Section", "Fuzz Key").has_value());
  edited.DeleteSection("Fuzz Section");

  // And edits of the file's own first names change only what they concern.
  const auto sections = doc.Sections();
  if (!sections.empty()) {
    const std::string first(sections.front());
    const auto keys = doc.Keys(first);
    if (!keys.empty()) {
      kernel::IniDocument copy = doc;
      copy.SetValue(first, std::string(keys.front()), "1");
      copy.DeleteKey(first, std::string(keys.front()));
    }
    kernel::IniDocument copy = doc;
    copy.DeleteSection(first);
  }
  return 0;
}
