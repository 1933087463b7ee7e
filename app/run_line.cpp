#include "app/run_line.h"

#include "platform/run_line_entries.h"

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string_view ProgramName(std::string_view programPath) {
  const size_t slash = programPath.find_last_of("/\\");
  return slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
}

namespace {

// An entry is the program's when the last component of the path it names is the
// program's file name, whatever the case of A to Z.
bool IsProgramEntry(std::string_view entry, std::string_view lowerName) {
  const std::string path = UnquotedRunEntry(entry);
  return LowerAscii(ProgramName(path)) == lowerName;
}

}  // namespace

std::optional<std::string> EditRunLine(std::string_view runLine, std::string_view programPath,
                                       bool boxOn) {
  const std::string name = LowerAscii(ProgramName(programPath));
  const RunLineEntry* mine = nullptr;
  const std::vector<RunLineEntry> entries = RunLineEntries(runLine);
  if (!name.empty()) {
    for (const RunLineEntry& e : entries) {
      if (IsProgramEntry(runLine.substr(e.begin, e.end - e.begin), name)) {
        mine = &e;
        break;
      }
    }
  }

  std::string line(runLine);
  if (boxOn) {
    if (mine) return std::nullopt;
    const bool blank = programPath.find(' ') != std::string_view::npos;
    std::string entry = blank ? "\"" + std::string(programPath) + "\"" : std::string(programPath);
    return line.empty() ? entry : line + " " + entry;
  }
  if (!mine) return std::nullopt;

  size_t begin = mine->begin;
  size_t end = mine->end;
  if (begin > 0) {
    --begin;  // with the blank before it
  } else if (end < line.size()) {
    ++end;  // opening the line: with the blank after it instead
  }
  line.erase(begin, end - begin);
  return line;
}
