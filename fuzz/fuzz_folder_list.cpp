// What the file dialogs read: the mount table, paths typed or stored, and names against
// the patterns of a filter ("*.sh;*.py"). The input is split at its first newline into a
// pattern list and a name.
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/kernel/folder_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  for (const std::string& mount : kernel::MountsFromTable(text)) FUZZ_EXPECT(!mount.empty());

  const std::string path = kernel::NormalizePath(std::string(text), "/home/u");
  FUZZ_EXPECT(!path.empty() && path.front() == '/');
  FUZZ_EXPECT(path.find("//") == std::string::npos);
  FUZZ_EXPECT(path.find("/./") == std::string::npos && path.find("/../") == std::string::npos);

  const size_t newline = text.find('\n');
  const std::string_view patterns = text.substr(0, newline);
  const std::string_view name =
      newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
  (void)kernel::MatchesPatternList(name, patterns);
  // A plain name (letters, digits, '-', '_', dots, not hidden) matches "*.*" and itself.
  bool plain = !name.empty() && name.front() != '.';
  for (char c : name) {
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.');
  }
  if (plain) {
    FUZZ_EXPECT(kernel::MatchesPatternList(name, "*.*"));
    FUZZ_EXPECT(kernel::MatchesPatternList(name, name));
  }
  return 0;
}
