// Editing of the desktop's "run" line: the blank-separated list of programs started when
// the desktop starts. Pure text work, so it can be checked without any window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Lower-cases the letters A to Z only; every other byte stays as it is.
std::string LowerAscii(std::string_view text);

// The file-name part of a path: what follows the last '/' or '\'.
std::string_view ProgramName(std::string_view programPath);

// Brings the run line in line with the "Load with Windows" box. Entries are separated by
// blanks, a double-quoted run staying inside its entry; an entry is the program's when the
// last component of its path (quotes removed) is the program's file name, A to Z folded.
// Box on and no such entry: the path is appended after one blank (none on an empty line),
// quoted when it holds a blank. Box off and such an entry: the first one is cut out with
// one neighbouring blank. Returns no value when the line must not be written; otherwise
// the whole new line, every other byte as it was. Lines of any length are handled whole.
std::optional<std::string> EditRunLine(std::string_view runLine, std::string_view programPath,
                                       bool boxOn);
