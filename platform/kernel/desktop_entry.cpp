/*
 * Reads a desktop entry line by line, keeps the first Type, Exec and Path of its main group, and
 * turns Exec into an argument list. Escapes are undone in two layers whose order matters: first
 * those of the string value, then those inside Exec quotes. The first layer therefore passes
 * unknown escapes on with their backslash.
 */
#include "platform/kernel/desktop_entry.h"

namespace kernel {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The carriage return goes too, so files with CRLF line ends parse alike.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// The string escapes every desktop-entry value may hold: \s \n \t \r \\.
std::string UnescapeValue(std::string_view v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    // A lone backslash at the end of the value is kept as it is.
    if (v[i] != '\\' || i + 1 == v.size()) {
      out.push_back(v[i]);
      continue;
    }
    const char c = v[++i];
    switch (c) {
      case 's': out.push_back(' '); break;
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case 'r': out.push_back('\r'); break;
      case '\\': out.push_back('\\'); break;
      default:  // left for the Exec quoting rules
        out.push_back('\\');
        out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::optional<std::vector<std::string>> SplitExecLine(std::string_view exec) {
  std::vector<std::string> args;
  std::string current;
  bool inArgument = false;  // something, even "", has been seen
  bool hadText = false;     // more than field codes
  bool quoted = false;
  auto finish = [&] {
    // The two flags tell "" from %f: the quotes give an empty argument, while the field code alone
    // gives none.
    if (inArgument && (hadText || !current.empty())) args.push_back(current);
    current.clear();
    inArgument = hadText = false;
  };
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted) {
      if (c == '"') {
        // A closing quote does not end the argument: a"b c"d is the one argument ab cd.
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size()) {
        // Whatever follows the backslash is taken literally, so an escaped quote does not close
        // the group.
        current.push_back(exec[++i]);
      } else {
        current.push_back(c);
      }
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\n') {
      finish();
    } else if (c == '"') {
      quoted = true;
      inArgument = hadText = true;
    } else if (c == '%' && i + 1 < exec.size()) {
      inArgument = true;
      // The character after the percent sign is consumed in either case: --file=%f leaves --file=
      // and 50%% gives 50%. A percent sign at the very end is kept as text by the last branch.
      if (exec[++i] == '%') {
        current.push_back('%');
        hadText = true;
      }
    } else {
      current.push_back(c);
      inArgument = hadText = true;
    }
  }
  if (quoted) return std::nullopt;
  finish();
  // A quoted "" first argument names no program; running it would fail at exec time.
  if (args.empty() || args.front().empty()) return std::nullopt;
  return args;
}

std::optional<DesktopCommand> ParseDesktopEntry(std::string_view text) {
  bool inEntry = false;
  bool sawEntry = false;
  std::optional<std::string> type, exec, path;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack a newline; pos then passes the end of the text and the loop stops.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any other group header switches this off, so an Exec in a later group is not taken for the
      // main one.
      inEntry = line == "[Desktop Entry]";
      sawEntry = sawEntry || inEntry;
      continue;
    }
    if (!inEntry) continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, eq));
    // Only the first equals sign splits the line, so a value such as env A=1 prog stays whole.
    const std::string value = UnescapeValue(Trim(line.substr(eq + 1)));
    // The first of a repeated key counts.
    if (key == "Type" && !type) type = value;
    if (key == "Exec" && !exec) exec = value;
    if (key == "Path" && !path) path = value;
  }
  if (!sawEntry || !exec || type.value_or("") != "Application") return std::nullopt;
  std::optional<std::vector<std::string>> argv = SplitExecLine(*exec);
  if (!argv) return std::nullopt;
  return DesktopCommand{std::move(*argv), path.value_or("")};
}

}  // namespace kernel
