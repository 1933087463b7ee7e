// The command of a desktop entry file (".desktop"): its Exec line, split into arguments
// by the desktop-entry quoting rules, with the field codes removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kernel {

struct DesktopCommand {
  std::vector<std::string> argv;  // argv[0] is the program as written
  std::string workingDirectory;   // the entry's Path, or empty
};

// Splits an Exec value: blanks separate arguments, double quotes group them (inside
// them a backslash escapes '"', '`', '$' and '\'), "%%" is '%' and every other field
// code (%f, %U, %i, ...) is dropped, an argument that was only a field code with it.
// Nothing for an unterminated quote, an empty command or an empty program name.
std::optional<std::vector<std::string>> SplitExecLine(std::string_view exec);

// The command of an application entry; nothing when the text has no [Desktop Entry]
// group, is not of Type Application, or has no usable Exec.
std::optional<DesktopCommand> ParseDesktopEntry(std::string_view text);

}  // namespace kernel
