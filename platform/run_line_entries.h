// The entries of a "run" line: blanks separate them, and a double-quoted run belongs to
// the entry it is in, blanks and quotes included, so a path with a blank stays one entry.
// Shared by the line's editor and by the mirrors that turn entries into autostart files
// (Linux) or Run values (Windows).
#pragma once

#include <cstdint>
#include <cstdio>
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

// The line's entries as written, quotes and all.
inline std::vector<std::string> RunLineEntryTexts(const std::string& line) {
  std::vector<std::string> texts;
  for (const RunLineEntry& e : RunLineEntries(line)) texts.push_back(line.substr(e.begin, e.end - e.begin));
  return texts;
}

// Whether the entry holds a control character: no autostart entry is made for it.
inline bool HasControlCharacter(std::string_view entry) {
  for (unsigned char c : entry)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// A stable, safe name for the mirror's entry of a run-line entry, so a changed line finds
// the entries it made before: FNV-1a of the entry, 16 hex digits after the prefix.
inline std::string RunEntryName(const char* prefix, std::string_view entry) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : entry) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::string(prefix) + hex;
}
