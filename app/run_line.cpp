#include "app/run_line.h"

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

std::optional<std::string> EditRunLine(std::string_view runLine, std::string_view programPath,
                                       bool boxOn) {
  std::string line = LowerAscii(runLine);
  const std::string path = LowerAscii(programPath);
  const std::string name = LowerAscii(ProgramName(path));
  const size_t hit = name.empty() ? std::string::npos : line.find(name);
  const bool present = hit != std::string::npos;

  if (boxOn) {
    if (present) return std::nullopt;
    return line.empty() ? path : line + " " + path;
  }
  if (!present) return std::nullopt;

  // The entry is the run of non-blank characters around the first occurrence.
  size_t begin = line.rfind(' ', hit);
  begin = (begin == std::string::npos) ? 0 : begin + 1;
  size_t end = line.find(' ', hit);
  if (end == std::string::npos) end = line.size();

  if (begin > 0) {
    --begin;  // with the blank before it
  } else if (end < line.size()) {
    ++end;  // opening the line: with the blank after it instead
  }
  line.erase(begin, end - begin);
  return line;
}
