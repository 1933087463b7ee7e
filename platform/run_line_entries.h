// The entries of a "run" line: blanks separate them, and a double-quoted run belongs to
// the entry it is in, blanks and quotes included, so a path with a blank stays one entry.
// Shared by the line's editor and by the mirror that turns entries into autostart files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct RunLineEntry {
  size_t begin;  // first byte of the entry in the line
  size_t end;    // one past its last byte
};

// Every entry of the line, in order. An unterminated quote runs to the end of the line.
inline std::vector<RunLineEntry> RunLineEntries(std::string_view line) {
  std::vector<RunLineEntry> entries;
  size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == ' ') {
      ++pos;
      continue;
    }
    const size_t begin = pos;
    bool quoted = false;
    for (; pos < line.size() && (quoted || line[pos] != ' '); ++pos)
      if (line[pos] == '"') quoted = !quoted;
    entries.push_back({begin, pos});
  }
  return entries;
}

// The entry as a path: its double quotes removed.
inline std::string UnquotedRunEntry(std::string_view entry) {
  std::string path;
  for (char c : entry)
    if (c != '"') path += c;
  return path;
}
